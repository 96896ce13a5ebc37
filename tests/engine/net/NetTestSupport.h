#pragma once
// Loopback servers started by the tests, and the frame pump that drives the engine clock and the
// network poll. Every wait is capped in real time, so a fault fails the test instead of hanging it.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/time/Clock.h"
#include "engine/time/Time.h"

namespace engine::nettest {

using namespace std::chrono_literals;

constexpr auto kCap = 5s;

// Installs the fixed 1/60 s clock and runs frames: each frame advances the engine clock one step and
// fires the network poll, as the main loop does.
class FramePump {
 public:
  FramePump() { Time::getInstance().setClock(std::make_unique<FixedStepClock>()); }

  void frame() {
    auto& t = Time::getInstance();
    t.beginFrame();
    t.pollSignal.dispatch(t.now());
    frames_++;
  }
  // Runs frames until done() holds; false when the real-time cap passes first.
  bool until(const std::function<bool()>& done, std::chrono::milliseconds cap = kCap) {
    const auto end = std::chrono::steady_clock::now() + cap;
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      frame();
      std::this_thread::yield();
    }
    return true;
  }
  // Runs frames for a stretch of real time, for checking that nothing more arrives.
  void runFor(std::chrono::milliseconds span) {
    const auto end = std::chrono::steady_clock::now() + span;
    while (std::chrono::steady_clock::now() < end) {
      frame();
      std::this_thread::yield();
    }
  }
  long frames() const { return frames_; }

 private:
  long frames_ = 0;
};

// A released gate lets every waiter through; a waiter gives up after the cap.
class Gate {
 public:
  void open() {
    std::lock_guard<std::mutex> l(m_);
    open_ = true;
    cv_.notify_all();
  }
  bool wait(std::chrono::milliseconds cap = kCap) {
    std::unique_lock<std::mutex> l(m_);
    return cv_.wait_for(l, cap, [this] { return open_; });
  }

 private:
  std::mutex m_;
  std::condition_variable cv_;
  bool open_ = false;
};

// A port on 127.0.0.1 where nothing listens.
inline int closedPort() {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t len = sizeof a;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  ::close(fd);
  return ntohs(a.sin_port);
}

// cpp-httplib on 127.0.0.1, a free port, in its own thread. Handlers run on that thread.
class HttpServer {
 public:
  HttpServer() {
    port_ = server.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server.listen_after_bind(); });
  }
  ~HttpServer() {
    release.open();
    // stop() only takes once the listen loop runs.
    const auto end = std::chrono::steady_clock::now() + kCap;
    while (!server.is_running() && std::chrono::steady_clock::now() < end) std::this_thread::yield();
    server.stop();
    thread_.join();
  }
  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  int port() const { return port_; }

  httplib::Server server;
  // Opened by the destructor; a slow handler waits on it so the server can always stop.
  Gate release;

 private:
  int port_ = 0;
  std::thread thread_;
};

inline bool sendAll(int fd, const std::vector<std::uint8_t>& bytes) {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return false;
    sent += static_cast<std::size_t>(n);
  }
  return true;
}

// Reads exactly n bytes, waiting at most the cap; fewer when the peer closes or time runs out.
inline std::vector<std::uint8_t> recvExactly(int fd, std::size_t n) {
  std::vector<std::uint8_t> out;
  const auto end = std::chrono::steady_clock::now() + kCap;
  while (out.size() < n && std::chrono::steady_clock::now() < end) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 50) <= 0) continue;
    std::uint8_t buf[4096];
    ssize_t got = ::recv(fd, buf, std::min(sizeof buf, n - out.size()), 0);
    if (got <= 0) break;
    out.insert(out.end(), buf, buf + got);
  }
  return out;
}

// A POSIX TCP server on 127.0.0.1 that accepts one connection and runs a script on it in its own
// thread; the connection is closed when the script returns.
class TcpServer {
 public:
  using Script = std::function<void(int fd)>;

  explicit TcpServer(Script script, int backlog = 4) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(fd_, backlog);
    socklen_t len = sizeof a;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    if (script) {
      thread_ = std::thread([this, script = std::move(script)] {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(std::chrono::milliseconds(kCap).count())) <= 0) return;
        int c = ::accept(fd_, nullptr, nullptr);
        if (c < 0) return;
        script(c);
        ::close(c);
      });
    }
  }
  ~TcpServer() {
    if (thread_.joinable()) thread_.join();
    ::close(fd_);
  }
  int port() const { return port_; }

 private:
  int fd_ = -1;
  int port_ = 0;
  std::thread thread_;
};

}  // namespace engine::nettest
