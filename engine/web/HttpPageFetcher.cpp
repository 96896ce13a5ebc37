#include "engine/web/HttpPageFetcher.h"

#include "engine/web/WebView.h"

namespace engine {

WebServices::Fetcher HttpPageFetcher::fetcher() {
  std::weak_ptr<HttpPageFetcher> weak = weak_from_this();
  return [weak](const std::string& url, WebServices::Done done) {
    if (auto self = weak.lock()) {
      self->fetch(url, std::move(done));
      return;
    }
    WebResponse r;
    r.error = "no network";
    if (done) done(r);
  };
}

void HttpPageFetcher::fetch(const std::string& url, WebServices::Done done) {
  const std::uint64_t id = nextId_++;
  std::weak_ptr<HttpPageFetcher> weak = weak_from_this();
  auto end = [weak, id](const WebResponse& r) {
    if (auto self = weak.lock()) self->finish(id, r);
  };
  HttpRequestOptions options;
  options.method = HttpMethod::Get;
  options.url = url;
  options.timeoutMs = timeoutMs_;
  options.followRedirects = true;
  // One byte more than the view shows, so that it can tell the page is too large.
  options.maxBodyBytes = WebView::kMaxPageBytes + 1;
  HttpHandlers handlers;
  handlers.onComplete = [end](const HttpResponse& res) {
    WebResponse r;
    r.ok = true;
    r.status = res.status;
    r.body = res.body;
    r.contentType = res.contentType;
    end(r);
  };
  handlers.onError = [end](const HttpError& e) {
    WebResponse r;
    r.error = e.kind == HttpErrorKind::TooLarge ? "page too large" : e.message.empty() ? "network error" : e.message;
    end(r);
  };
  handlers.onTimeout = [end] {
    WebResponse r;
    r.error = "timed out";
    end(r);
  };
  // Recorded before the send: an exchange refused at once still ends through finish().
  inFlight_[id].done = std::move(done);
  HttpRequest request = client_.send(std::move(options), std::move(handlers));
  if (auto it = inFlight_.find(id); it != inFlight_.end()) it->second.request = std::move(request);
}

void HttpPageFetcher::finish(std::uint64_t id, const WebResponse& response) {
  auto it = inFlight_.find(id);
  if (it == inFlight_.end()) return;
  WebServices::Done done = std::move(it->second.done);
  // The exchange has ended; dropping its handle cancels nothing.
  inFlight_.erase(it);
  if (done) done(response);
}

}  // namespace engine
