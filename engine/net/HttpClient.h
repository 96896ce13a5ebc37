#pragma once
// HTTP GET and POST over the libcurl multi interface. The client hooks itself onto
// Time::pollSignal while it has exchanges in flight and drives them there without waiting, so no
// call blocks a frame and every callback runs from that poll, never inside the call that started
// the exchange. Time-outs count on the engine clock.
//
//   HttpRequest req = client.post(url, body, "application/json;charset=UTF-8",
//                                 {.onComplete = [](const HttpResponse& r) { ... }}, 30000);
//
// Destroying the client cancels everything it started; its handles then do nothing.

#include <cstddef>
#include <memory>
#include <string>

#include "engine/net/HttpRequest.h"
#include "engine/net/HttpTypes.h"

namespace engine {

class HttpCore;

class HttpClient {
 public:
  HttpClient();
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  HttpRequest send(HttpRequestOptions options, HttpHandlers handlers);
  HttpRequest get(std::string url, HttpHandlers handlers, int timeoutMs = 0);
  HttpRequest post(std::string url, std::string body, std::string contentType, HttpHandlers handlers,
                   int timeoutMs = 0);

  // Exchanges started and not yet ended.
  std::size_t pendingCount() const;
  void cancelAll();

 private:
  std::shared_ptr<HttpCore> core_;
};

}  // namespace engine
