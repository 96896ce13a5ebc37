/*
 * Turns the URL loader's signals into one set of handlers per request. load() wires four
 * connections; whichever of completion, error or time-out fires takes the handlers out and calls
 * the matching one, a time-out being reported as an error.
 */
#include "application/controller/resources/HttpBytesLoader.h"

namespace dorvane {

void HttpBytesLoader::load(const std::string& url, Handlers handlers) {
  // Drops the previous request with its connections and handlers, calling none of them. It has to
  // run before the new handlers are stored, because it empties handlers_.
  cancel();
  handlers_ = std::move(handlers);
  progress_ = loader_.progressSignal.add([this](std::uint64_t loaded, std::optional<std::uint64_t> total) {
    if (handlers_.progress) handlers_.progress(loaded, total.value_or(0));
  });
  // Each end hands the handlers over before it calls them: the store starts its next file from
  // inside the call.
  complete_ = loader_.completeSignal.add([this](const std::vector<std::uint8_t>& bytes) {
    Handlers h = std::move(handlers_);
    handlers_ = {};
    if (h.complete) h.complete(std::string(bytes.begin(), bytes.end()));
  });
  error_ = loader_.errorSignal.add([this](const std::string& reason) {
    Handlers h = std::move(handlers_);
    handlers_ = {};
    if (h.error) h.error(reason);
  });
  timeout_ = loader_.timeoutSignal.add([this] {
    Handlers h = std::move(handlers_);
    handlers_ = {};
    if (h.error) h.error("no answer in time");
  });
  loader_.load(url, kTimeoutMs);
}

void HttpBytesLoader::cancel() {
  progress_.disconnect();
  complete_.disconnect();
  error_.disconnect();
  timeout_.disconnect();
  handlers_ = {};
  loader_.close();
}

}  // namespace dorvane
