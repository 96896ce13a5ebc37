#include "engine/web/WebServices.h"

#include <SDL.h>

#include <cstdio>

#include "engine/web/WebUrl.h"

namespace engine {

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
  if (opener_) return opener_(address);
  if (SDL_OpenURL(address.c_str()) != 0) {
    std::fprintf(stderr, "web: cannot open the browser: %s\n", SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace engine
