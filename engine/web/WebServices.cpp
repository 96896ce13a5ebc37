/*
 * Carries out the web view's page fetches and browser openings through functions held by one
 * shared instance. A fetch with no function set is answered inside the call itself, so callers
 * must be ready for done before fetch() returns. An address for the browser is parsed and rebuilt
 * by WebUrl first, then goes to the replacement opener if one is set, else to SDL.
 */
#include "engine/web/WebServices.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#if defined(__unix__) && !defined(__ANDROID__)
#include <unistd.h>
#endif

#include "engine/web/WebUrl.h"

namespace engine {

namespace {

// On a Unix desktop SDL hands the address to xdg-open and reports success whether or not that
// program exists, so a machine without it would open nothing and say nothing.
bool browserLauncherFound() {
#if defined(__unix__) && !defined(__ANDROID__)
  const char* path = std::getenv("PATH");
  if (!path) return false;
  const std::string dirs = path;
  // The <= counts a trailing colon: in "/bin:" the second round starts at 5, the length, and finds
  // an empty entry, which stands for the current directory.
  for (std::size_t start = 0; start <= dirs.size();) {
    std::size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    const std::string dir = end > start ? dirs.substr(start, end - start) : ".";
    if (access((dir + "/xdg-open").c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
#else
  return true;
#endif
}

}  // namespace

WebServices& WebServices::getInstance() {
  static WebServices instance;
  return instance;
}

void WebServices::fetch(const std::string& url, Done done) {
  if (!done) return;
  if (!fetcher_) {
    WebResponse r;
    r.error = "no network";
    done(r);
    return;
  }
  fetcher_(url, std::move(done));
}

bool WebServices::openInBrowser(const std::string& url) {
  const auto parsed = WebUrl::parse(url);
  if (!parsed) {
    std::fprintf(stderr, "web: not opening a non-web address in the browser\n");
    return false;
  }
  const std::string address = parsed->str();
  // A replacement opener comes before the xdg-open check, so it also works on machines without
  // that program.
  if (opener_) return opener_(address);
  if (!browserLauncherFound()) {
    std::fprintf(stderr, "web: no browser to open the address in (xdg-open is not installed)\n");
    return false;
  }
  if (SDL_OpenURL(address.c_str()) != 0) {
    std::fprintf(stderr, "web: cannot open the browser: %s\n", SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace engine
