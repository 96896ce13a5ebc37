#pragma once
// The plain records of one HTTP exchange: what to send, what came back, what went wrong, and the
// callbacks that hear about it. All callbacks run from the frame poll, one at a time.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

enum class HttpMethod { Get, Post };

struct HttpRequestOptions {
  HttpMethod method = HttpMethod::Get;
  // scheme://host[:port]/path; only http and https are sent.
  std::string url;
  std::string body;
  // Sent as Content-Type with a POST body when not empty.
  std::string contentType;
  // Further request headers, each "Name: value".
  std::vector<std::string> headers;
  // Counted on the engine clock from the send; 0 waits without limit.
  int timeoutMs = 0;
  bool followRedirects = false;
  // A PEM file of the certificates to trust in place of the system's (a test's own TLS server);
  // empty for the system's.
  std::string caFile;
  // A reply body longer than this ends the exchange with an error instead of filling memory.
  std::size_t maxBodyBytes = 64u << 20;
};

struct HttpResponse {
  int status = 0;
  std::string body;
  std::string contentType;
};

enum class HttpErrorKind {
  Io,        // connection refused, DNS, TLS, a dropped connection
  BadUrl,    // not parseable, or a scheme other than http and https
  TooLarge,  // the reply passed maxBodyBytes
};

struct HttpError {
  HttpErrorKind kind = HttpErrorKind::Io;
  std::string message;
};

// Every exchange ends in exactly one of onComplete, onError and onTimeout, unless it is cancelled
// first; nothing runs after a cancel.
struct HttpHandlers {
  // The status of the final reply, once, before its first progress report.
  std::function<void(int status)> onStatus;
  // Body bytes received so far and the announced total when the reply gave one.
  std::function<void(std::uint64_t loaded, std::optional<std::uint64_t> total)> onProgress;
  // Any HTTP status, 404 and 500 included: the caller decides what a status means.
  std::function<void(const HttpResponse&)> onComplete;
  std::function<void(const HttpError&)> onError;
  std::function<void()> onTimeout;
};

}  // namespace engine
