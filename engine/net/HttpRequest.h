#pragma once
// The caller's handle on one HTTP exchange. Destroying or reassigning it cancels the exchange, so a
// request kept as a member can never call back into an owner that has gone. A handle whose client
// is gone is inert.

#include <cstdint>
#include <memory>

namespace engine {

class HttpCore;

class [[nodiscard]] HttpRequest {
 public:
  HttpRequest() = default;
  HttpRequest(std::weak_ptr<HttpCore> core, std::uint64_t id) : core_(std::move(core)), id_(id) {}
  HttpRequest(const HttpRequest&) = delete;
  HttpRequest& operator=(const HttpRequest&) = delete;
  HttpRequest(HttpRequest&& o) noexcept;
  HttpRequest& operator=(HttpRequest&& o) noexcept;
  ~HttpRequest() { cancel(); }

  // Ends the exchange without any further callback. Safe at any moment, also from inside one of
  // its own callbacks.
  void cancel();
  // True until the exchange has ended (or was cancelled).
  bool pending() const;

 private:
  std::weak_ptr<HttpCore> core_;
  std::uint64_t id_ = 0;
};

}  // namespace engine
