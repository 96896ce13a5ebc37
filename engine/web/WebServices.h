#pragma once
// What the web view needs from the platform, in one replaceable place: fetching a page and opening
// an address in the system browser.
//  - The fetch function is set by the application (HttpPageFetcher serves one over the engine's
//    HTTP client); none is set at start, and then every fetch fails at once with "no network".
//  - The browser opener is SDL_OpenURL unless replaced (tests install a recorder, since CI has no
//    browser); on a Unix desktop it opens nothing, and says so, where xdg-open is not on the PATH.
//    Whatever the opener, only http and https addresses reach it.

#include <functional>
#include <string>

namespace engine {

struct WebResponse {
  bool ok = false;  // the exchange completed (whatever the status)
  int status = 0;
  std::string body;
  std::string contentType;
  std::string error;  // why it did not complete
};

class WebServices {
 public:
  using Done = std::function<void(const WebResponse&)>;
  // Must call done exactly once, now or from a later frame.
  using Fetcher = std::function<void(const std::string& url, Done done)>;
  // True when the address was handed over.
  using BrowserOpener = std::function<bool(const std::string& url)>;

  static WebServices& getInstance();

  void setFetcher(Fetcher f) { fetcher_ = std::move(f); }
  bool hasFetcher() const { return static_cast<bool>(fetcher_); }
  void fetch(const std::string& url, Done done);

  // Null puts SDL_OpenURL back.
  void setBrowserOpener(BrowserOpener o) { opener_ = std::move(o); }
  // False for an address that is not http or https, or when the browser could not be started.
  bool openInBrowser(const std::string& url);

 private:
  WebServices() = default;
  Fetcher fetcher_;
  BrowserOpener opener_;
};

}  // namespace engine
