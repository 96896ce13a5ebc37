#pragma once
// Fetches pages for the web view over the engine's HTTP client: plain GET, redirects followed, a
// time-out on the engine clock and a cap on the page's size. The application makes one at start
// and keeps it, and hands its fetch function to the web services:
//
//   auto pages = HttpPageFetcher::create();
//   WebServices::getInstance().setFetcher(pages->fetcher());
//
// The fetch function holds the fetcher weakly: once the fetcher is gone it answers "no network".

#include <cstdint>
#include <map>
#include <memory>

#include "engine/net/HttpClient.h"
#include "engine/web/WebServices.h"

namespace engine {

class HttpPageFetcher : public std::enable_shared_from_this<HttpPageFetcher> {
 public:
  static std::shared_ptr<HttpPageFetcher> create(int timeoutMs = 15000) {
    return std::shared_ptr<HttpPageFetcher>(new HttpPageFetcher(timeoutMs));
  }

  WebServices::Fetcher fetcher();
  void fetch(const std::string& url, WebServices::Done done);
  std::size_t pending() const { return inFlight_.size(); }

 private:
  explicit HttpPageFetcher(int timeoutMs) : timeoutMs_(timeoutMs) {}
  void finish(std::uint64_t id, const WebResponse& response);

  struct InFlight {
    HttpRequest request;
    WebServices::Done done;
  };
  HttpClient client_;
  std::map<std::uint64_t, InFlight> inFlight_;
  std::uint64_t nextId_ = 1;
  int timeoutMs_;
};

}  // namespace engine
