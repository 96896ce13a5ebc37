#pragma once
// Fetches the raw bytes of an address, for the asset store's download of newer files. The network
// layer supplies the implementation; without one every download reports a failure.

#include <cstdint>
#include <functional>
#include <string>

namespace dorvane {

class UrlBytesLoader {
 public:
  struct Handlers {
    // Bytes received so far and the total, 0 when the total is not known.
    std::function<void(std::uint64_t received, std::uint64_t total)> progress;
    std::function<void(std::string bytes)> complete;
    std::function<void(const std::string& reason)> error;
  };

  virtual ~UrlBytesLoader() = default;
  // Starts one fetch; exactly one of complete and error follows it.
  virtual void load(const std::string& url, Handlers handlers) = 0;
  // Drops the fetch under way; none of its handlers runs afterwards.
  virtual void cancel() = 0;
};

}  // namespace dorvane
