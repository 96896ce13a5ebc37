#pragma once
// A handle to one listener. It disconnects the listener when it is destroyed, so a screen that
// keeps its handles as members is unhooked when it goes.

#include <cstdint>
#include <memory>
#include <utility>

namespace engine {

// Implemented by anything that hands out connections (signals, event dispatchers).
class ConnectionSource {
 public:
  virtual ~ConnectionSource() = default;
  virtual void disconnect(std::uint64_t id) = 0;
  virtual bool connected(std::uint64_t id) const = 0;
};

class [[nodiscard]] Connection {
 public:
  Connection() = default;
  Connection(std::weak_ptr<ConnectionSource> source, std::uint64_t id) : source_(std::move(source)), id_(id) {}
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  Connection(Connection&& o) noexcept : source_(std::move(o.source_)), id_(std::exchange(o.id_, 0)) {}
  Connection& operator=(Connection&& o) noexcept {
    if (this != &o) {
      disconnect();
      source_ = std::move(o.source_);
      id_ = std::exchange(o.id_, 0);
    }
    return *this;
  }
  ~Connection() { disconnect(); }

  void disconnect() {
    if (id_ == 0) return;
    if (auto s = source_.lock()) s->disconnect(id_);
    source_.reset();
    id_ = 0;
  }
  // Keeps the listener for the life of its source; the handle no longer controls it.
  void release() {
    source_.reset();
    id_ = 0;
  }
  bool connected() const {
    auto s = source_.lock();
    return s && id_ != 0 && s->connected(id_);
  }
  std::uint64_t id() const { return id_; }

 private:
  std::weak_ptr<ConnectionSource> source_;
  std::uint64_t id_ = 0;
};

}  // namespace engine
