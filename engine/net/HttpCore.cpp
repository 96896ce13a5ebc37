/*
 * Runs HTTP transfers on a libcurl multi handle from the frame poll and reports them through
 * handlers. start() builds a transfer, keeps it in a map under its id and hooks the core onto the
 * poll; from there pumpTransport() moves the bytes and notes endings, and poll() delivers them.
 * Handlers may cancel, start or shut down from inside a callback, so transfers are looked up again
 * by id afterwards. A transfer leaves the map before its final handler runs. shutDown() is final,
 * while cancelAll() leaves the core ready for more.
 */
#include "engine/net/HttpCore.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <utility>

#include "engine/net/CurlGlobal.h"
#include "engine/net/NetActivity.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

struct EasyDeleter {
  void operator()(CURL* e) const { curl_easy_cleanup(e); }
};
struct SlistDeleter {
  void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};
struct UrlDeleter {
  void operator()(CURLU* u) const { curl_url_cleanup(u); }
};
struct CurlFree {
  void operator()(char* p) const { curl_free(p); }
};

std::optional<std::string> urlPart(CURLU* u, CURLUPart part) {
  char* raw = nullptr;
  if (curl_url_get(u, part, &raw, 0) != CURLUE_OK || raw == nullptr) return std::nullopt;
  std::unique_ptr<char, CurlFree> owned(raw);
  return std::string(owned.get());
}

// Whether the address asks for https (its scheme in any case).
bool isHttps(const std::string& url) {
  std::unique_ptr<CURLU, UrlDeleter> u(curl_url());
  if (!u || curl_url_set(u.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return false;
  auto scheme = urlPart(u.get(), CURLUPART_SCHEME);
  if (!scheme) return false;
  std::string s = *scheme;
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s == "https";
}

// Why the address cannot be sent, or nothing when it can. The address itself stays out of the
// text: a query may carry a token.
std::optional<std::string> urlProblem(const std::string& url) {
  std::unique_ptr<CURLU, UrlDeleter> u(curl_url());
  if (!u) return "address parser unavailable";
  if (curl_url_set(u.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return "malformed address";
  auto scheme = urlPart(u.get(), CURLUPART_SCHEME);
  if (!scheme) return "malformed address";
  std::string s = *scheme;
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (s != "http" && s != "https") return "unsupported address scheme \"" + s + "\"";
  auto host = urlPart(u.get(), CURLUPART_HOST);
  if (!host || host->empty()) return "address without a host";
  if (auto port = urlPart(u.get(), CURLUPART_PORT)) {
    long p = 0;
    for (char c : *port) {
      // Checked before the next digit is added, so a long run of digits cannot overflow p: with
      // 655360, p is 65536 when the last digit comes and the loop stops there. Exactly 65536
      // passes the loop and is caught below.
      if (c < '0' || c > '9' || p > 65535) return "address port out of range";
      p = p * 10 + (c - '0');
    }
    if (p < 1 || p > 65535) return "address port out of range";
  }
  return std::nullopt;
}

// A line break inside a value would start a second header line on the wire, so such a header is
// left out while the request still goes.
bool safeHeader(const std::string& h) { return h.find_first_of("\r\n") == std::string::npos; }

// Whether the address names this machine (the servers tests run in-process).
bool loopbackUrl(const std::string& url) {
  std::unique_ptr<CURLU, UrlDeleter> u(curl_url());
  if (!u || curl_url_set(u.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return false;
  auto host = urlPart(u.get(), CURLUPART_HOST);
  if (!host) return false;
  std::string h = *host;
  std::transform(h.begin(), h.end(), h.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return h == "localhost" || h == "[::1]" || h.starts_with("127.");
}

}  // namespace

// One exchange and what libcurl points into while it runs, the write target, error buffer and body
// among them. It lives behind a unique_ptr, so its address stays the same when ownership moves
// between the map and a local.
struct HttpCore::Transfer {
  // Held from the send until libcurl has ended the transfer.
  std::optional<NetActivity::Token> waiting;
  std::uint64_t id = 0;
  HttpHandlers handlers;
  // Declared before the easy handle: libcurl reads both until the handle is cleaned up.
  std::string requestBody;
  std::unique_ptr<curl_slist, SlistDeleter> headers;
  std::unique_ptr<CURL, EasyDeleter> easy;
  bool attached = false;
  HttpResponse response;
  std::size_t maxBody = 0;
  bool tooLarge = false;
  bool bodyStarted = false;
  bool statusReported = false;
  std::uint64_t reportedLoaded = 0;
  bool progressReported = false;
  // Engine-clock second at which the exchange is abandoned; negative for none.
  double deadline = -1.0;
  // Set for a request refused before it was sent; delivered on the next poll.
  std::optional<HttpError> queuedFailure;
  char errorText[CURL_ERROR_SIZE] = {};

  static std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    t->bodyStarted = true;
    // Written as room left, so neither side can wrap: with maxBody 10 and 8 bytes stored, 2 are
    // left and a chunk of 3 is refused. The min keeps the subtraction from going below zero.
    if (n > t->maxBody - std::min(t->maxBody, t->response.body.size())) {
      t->tooLarge = true;
      return 0;  // libcurl ends the transfer with a write error
    }
    t->response.body.append(data, n);
    return n;
  }
};

void HttpCore::MultiDeleter::operator()(void* m) const { curl_multi_cleanup(static_cast<CURLM*>(m)); }

HttpCore::HttpCore() {
  if (CurlGlobal::getInstance().ready()) multi_.reset(curl_multi_init());
}

HttpCore::~HttpCore() { shutDown(); }

// Builds a transfer ready to run or, when a step fails, one that carries a queued error, so a bad
// address reaches onError from the poll like other errors instead of failing inside send().
HttpCore::TransferPtr HttpCore::makeTransfer(HttpRequestOptions& options, HttpHandlers& handlers) {
  auto t = std::make_unique<Transfer>();
  t->id = nextId_++;
  t->handlers = std::move(handlers);
  t->maxBody = options.maxBodyBytes;
  // At engine time 10.0 a timeoutMs of 1500 gives 11.5; with 0 the deadline stays negative and
  // poll() passes over it.
  if (options.timeoutMs > 0) t->deadline = Time::getInstance().now() + options.timeoutMs / 1000.0;

  if (auto problem = urlProblem(options.url)) {
    t->queuedFailure = HttpError{HttpErrorKind::BadUrl, *problem};
    return t;
  }
  if (!multi_) {
    t->queuedFailure = HttpError{HttpErrorKind::Io, "HTTP client unavailable"};
    return t;
  }
  t->easy.reset(curl_easy_init());
  if (!t->easy) {
    t->queuedFailure = HttpError{HttpErrorKind::Io, "HTTP client unavailable"};
    return t;
  }

  CURL* e = t->easy.get();
  curl_easy_setopt(e, CURLOPT_URL, options.url.c_str());
  // Redirects too may only lead to http and https, and a request that asked for https never
  // falls back to plain http on the way.
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, isHttps(options.url) ? "https" : "http,https");
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_PRIVATE, static_cast<void*>(t.get()));
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::onBody);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, static_cast<void*>(t.get()));
  if (!options.caFile.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, options.caFile.c_str());
  if (options.followRedirects) {
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
  }

  curl_slist* list = nullptr;
  auto addHeader = [&list](const std::string& h) {
    // A failed append returns null and leaves the old list as it was, so only that header is lost.
    if (curl_slist* grown = curl_slist_append(list, h.c_str())) list = grown;
  };
  if (options.method == HttpMethod::Post) {
    t->requestBody = std::move(options.body);
    curl_easy_setopt(e, CURLOPT_POST, 1L);
    // libcurl keeps this pointer and does not copy the body, so it must point into the transfer
    // and not into options. The size is given apart, so zero bytes in the body are sent too.
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->requestBody.data());
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->requestBody.size()));
    if (!options.contentType.empty() && safeHeader(options.contentType))
      addHeader("Content-Type: " + options.contentType);
    // Without this libcurl may hold a larger body back for a second waiting for "100 Continue".
    addHeader("Expect:");
  } else {
    curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
  }
  for (const auto& h : options.headers)
    if (safeHeader(h)) addHeader(h);
  t->headers.reset(list);
  if (list) curl_easy_setopt(e, CURLOPT_HTTPHEADER, list);

  if (curl_multi_add_handle(static_cast<CURLM*>(multi_.get()), e) != CURLM_OK) {
    t->queuedFailure = HttpError{HttpErrorKind::Io, "could not start the transfer"};
    return t;
  }
  t->attached = true;
  t->waiting.emplace(loopbackUrl(options.url));
  return t;
}

std::uint64_t HttpCore::start(HttpRequestOptions options, HttpHandlers handlers) {
  if (closed_) return 0;
  TransferPtr t = makeTransfer(options, handlers);
  const std::uint64_t id = t->id;
  transfers_.emplace(id, std::move(t));
  ensurePolling();
  return id;
}

// Hooks the core on only while it has work; poll() and cancelAll() unhook it, and the next start()
// comes back here. The slots hold the core weakly, so a subscription does not keep it alive.
void HttpCore::ensurePolling() {
  if (poll_.connected()) return;
  poll_ = Time::getInstance().pollSignal.add([weak = weak_from_this()](double now) {
    if (auto self = weak.lock()) self->poll(now);
  });
  pump_ = NetActivity::getInstance().pumpSignal.add([weak = weak_from_this()] {
    if (auto self = weak.lock()) self->pumpTransport();
  });
}

// Has to come before the easy handle is freed, as libcurl wants it out of the multi handle first.
// Clearing the flag makes a second call do nothing.
void HttpCore::detach(Transfer& t) {
  if (t.attached && multi_) curl_multi_remove_handle(static_cast<CURLM*>(multi_.get()), t.easy.get());
  t.attached = false;
}

HttpCore::Transfer* HttpCore::find(std::uint64_t id) {
  auto it = transfers_.find(id);
  return it == transfers_.end() ? nullptr : it->second.get();
}

// Moves a transfer out of the map, detached, and gives it to the caller. Its handlers thus outlive
// the callback even if that callback cancels everything or shuts the core down.
HttpCore::TransferPtr HttpCore::take(std::uint64_t id) {
  auto it = transfers_.find(id);
  if (it == transfers_.end()) return nullptr;
  TransferPtr t = std::move(it->second);
  transfers_.erase(it);
  detach(*t);
  return t;
}

void HttpCore::cancel(std::uint64_t id) { take(id); }

bool HttpCore::pending(std::uint64_t id) const { return transfers_.count(id) != 0; }

void HttpCore::cancelAll() {
  for (auto& [id, t] : transfers_) detach(*t);
  transfers_.clear();
  ended_.clear();
  poll_.disconnect();
  pump_.disconnect();
}

// closed_ is set first, so a poll in progress stops after the current callback and a start() from
// here on is refused.
void HttpCore::shutDown() {
  closed_ = true;
  cancelAll();
}

void HttpCore::poll(double now) {
  if (closed_) return;
  // A callback may drop the last outside owner; keep this alive until the poll returns.
  auto self = shared_from_this();

  std::vector<std::uint64_t> queued;
  for (auto& [id, t] : transfers_)
    if (t->queuedFailure) queued.push_back(id);
  deliverQueuedFailures(queued);
  if (closed_) return;

  pumpTransport();
  // Taken out as a whole, so endings noted by a pump during the callbacks wait for the next poll
  // instead of changing this list.
  const auto done = std::exchange(ended_, {});

  // Only transfers present now are served in this frame; one started by a callback below waits for
  // the next poll.
  std::vector<std::uint64_t> running;
  for (auto& [id, t] : transfers_)
    if (t->attached) running.push_back(id);
  for (std::uint64_t id : running) {
    bool ending = std::any_of(done.begin(), done.end(), [id](const auto& d) { return d.first == id; });
    if (!ending) reportProgress(id);
    if (closed_) return;
  }
  for (const auto& [id, code] : done) {
    finish(id, code);
    if (closed_) return;
  }
  // Comes after the endings, so a reply that finished in the same frame as its deadline counts as
  // complete: finish() has removed it and find() gives null.
  for (std::uint64_t id : running) {
    Transfer* t = find(id);
    if (t && t->attached && t->deadline >= 0.0 && now >= t->deadline) expire(id);
    if (closed_) return;
  }
  if (transfers_.empty()) {
    poll_.disconnect();
    pump_.disconnect();
  }
}

// Also runs between polls through the pump signal. libcurl hands out each ending once, so it is
// stored in ended_ right away, and the transfer stays in the map until poll() delivers it.
void HttpCore::pumpTransport() {
  if (closed_ || !multi_) return;
  auto* m = static_cast<CURLM*>(multi_.get());
  int running = 0;
  curl_multi_perform(m, &running);
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(m, &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    char* priv = nullptr;
    curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &priv);
    if (!priv) continue;
    auto* t = reinterpret_cast<Transfer*>(priv);
    t->waiting.reset();
    ended_.emplace_back(t->id, static_cast<int>(msg->data.result));
  }
}

void HttpCore::deliverQueuedFailures(const std::vector<std::uint64_t>& ids) {
  for (std::uint64_t id : ids) {
    TransferPtr t = take(id);
    if (!t) continue;
    if (t->handlers.onError) t->handlers.onError(*t->queuedFailure);
    if (closed_) return;
  }
}

// Reports the status once, then progress when the byte count has changed since the last report.
// Totals of 100, 100 and 250 seen in three frames give two progress calls, 100 and 250.
void HttpCore::reportProgress(std::uint64_t id) {
  Transfer* t = find(id);
  if (!t || !t->bodyStarted) return;
  CURL* e = t->easy.get();
  if (!t->statusReported) {
    t->statusReported = true;
    long code = 0;
    curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &code);
    // Copied: the callback may cancel this very request and free the stored one.
    if (auto fn = t->handlers.onStatus) {
      fn(static_cast<int>(code));
      if (!live(id)) return;
      t = find(id);
    }
  }
  const std::uint64_t loaded = t->response.body.size();
  if (t->progressReported && loaded == t->reportedLoaded) return;
  t->progressReported = true;
  t->reportedLoaded = loaded;
  curl_off_t total = -1;
  curl_easy_getinfo(e, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
  std::optional<std::uint64_t> known;
  if (total >= 0) known = static_cast<std::uint64_t>(total);
  if (auto fn = t->handlers.onProgress) fn(loaded, known);
}

void HttpCore::finish(std::uint64_t id, int curlCode) {
  Transfer* t = find(id);
  if (!t) return;
  // Detaching keeps the easy handle valid, so status and content type can still be read from it;
  // it is freed only with the transfer.
  detach(*t);
  const auto code = static_cast<CURLcode>(curlCode);
  if (code == CURLE_OK) {
    long status = 0;
    curl_easy_getinfo(t->easy.get(), CURLINFO_RESPONSE_CODE, &status);
    char* type = nullptr;
    curl_easy_getinfo(t->easy.get(), CURLINFO_CONTENT_TYPE, &type);
    t->response.status = static_cast<int>(status);
    if (type) t->response.contentType = type;
    // A reply with an empty body still announces its status and a final progress of 0.
    t->bodyStarted = true;
    reportProgress(id);
    if (!live(id)) return;
    // Out of the map before the last handler runs, so inside it pending() is already false and
    // cancel() finds nothing to free.
    TransferPtr owned = take(id);
    if (owned->handlers.onComplete) owned->handlers.onComplete(owned->response);
    return;
  }
  TransferPtr owned = take(id);
  HttpError err;
  // Checked first because libcurl reports the refused chunk only as a write error, which would not
  // name the limit.
  if (owned->tooLarge) {
    err.kind = HttpErrorKind::TooLarge;
    err.message = "reply larger than " + std::to_string(owned->maxBody) + " bytes";
  } else {
    err.kind = HttpErrorKind::Io;
    err.message = owned->errorText[0] ? std::string(owned->errorText) : std::string(curl_easy_strerror(code));
  }
  if (owned->handlers.onError) owned->handlers.onError(err);
}

void HttpCore::expire(std::uint64_t id) {
  // Detached first, so a reply that arrives late is never read.
  TransferPtr t = take(id);
  if (t && t->handlers.onTimeout) t->handlers.onTimeout();
}

}  // namespace engine
