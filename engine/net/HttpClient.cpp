/*
 * Turns the public calls into options and handlers and passes them to one shared core, which does
 * the transfers. get() and post() only fill in the options and go through send(), so each exchange
 * starts the same way. The returned handle holds the core weakly and names its exchange by id.
 */
#include "engine/net/HttpClient.h"

#include <utility>

#include "engine/net/HttpCore.h"

namespace engine {

HttpClient::HttpClient() : core_(std::make_shared<HttpCore>()) {}

HttpClient::~HttpClient() {
  // The core may outlive this by the rest of a poll that is delivering; shut it so it stays silent.
  core_->shutDown();
}

HttpRequest HttpClient::send(HttpRequestOptions options, HttpHandlers handlers) {
  // The id is 0 once the core is shut down, and the handle then does nothing.
  const std::uint64_t id = core_->start(std::move(options), std::move(handlers));
  return HttpRequest(core_, id);
}

HttpRequest HttpClient::get(std::string url, HttpHandlers handlers, int timeoutMs) {
  HttpRequestOptions o;
  o.method = HttpMethod::Get;
  o.url = std::move(url);
  o.timeoutMs = timeoutMs;
  return send(std::move(o), std::move(handlers));
}

HttpRequest HttpClient::post(std::string url, std::string body, std::string contentType, HttpHandlers handlers,
                             int timeoutMs) {
  HttpRequestOptions o;
  o.method = HttpMethod::Post;
  o.url = std::move(url);
  o.body = std::move(body);
  o.contentType = std::move(contentType);
  o.timeoutMs = timeoutMs;
  return send(std::move(o), std::move(handlers));
}

std::size_t HttpClient::pendingCount() const { return core_->pendingCount(); }

void HttpClient::cancelAll() {
  core_->cancelAll();
}

}  // namespace engine
