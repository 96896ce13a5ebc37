/*
 * Runs a non-blocking TCP client connection from the frame poll: it looks up the host, tries its
 * addresses in turn, then sends and receives. connect() starts it and the polls move the state
 * from Resolving to Connecting to Connected, while write() only buffers. Failures met outside the
 * poll are queued and raised by the next one. epoch_ goes up with each connect, close and failure,
 * and life_ ends with the socket, so code that has just raised a signal can tell whether it may go
 * on. Only a name lookup runs on another thread.
 */
#include "engine/net/Socket.h"

#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>

#include "engine/time/Time.h"

namespace engine {

namespace {

// Read at most this much per frame, so a flood cannot stall the frame.
constexpr std::size_t kReadPerPoll = 4u << 20;
constexpr std::size_t kReadChunk = 64u << 10;

std::string errnoText(int err) { return std::error_code(err, std::system_category()).message(); }

bool loopback(const sockaddr_storage& a) {
  if (a.ss_family == AF_INET)
    return (ntohl(reinterpret_cast<const sockaddr_in&>(a).sin_addr.s_addr) >> 24) == 127;
  if (a.ss_family == AF_INET6) return IN6_IS_ADDR_LOOPBACK(&reinterpret_cast<const sockaddr_in6&>(a).sin6_addr);
  return false;
}

struct AddrInfoFree {
  void operator()(addrinfo* a) const { freeaddrinfo(a); }
};

}  // namespace

// The lookup's result, shared between the socket and the resolver thread. resolve() gathers the
// addresses locally and takes the lock only to publish them, with done set last; after that the
// thread does not touch them again.
struct Socket::Resolution {
  struct Address {
    sockaddr_storage storage{};
    socklen_t length = 0;
    int family = AF_UNSPEC;
  };

  std::mutex mutex;
  bool done = false;
  std::string error;
  std::vector<Address> addresses;

  // getaddrinfo into this; returns the getaddrinfo code.
  int resolve(const std::string& host, const std::string& port, int flags) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = flags | AI_NUMERICSERV;
    addrinfo* raw = nullptr;
    const int rc = getaddrinfo(host.c_str(), port.c_str(), &hints, &raw);
    std::unique_ptr<addrinfo, AddrInfoFree> list(raw);
    std::vector<Address> found;
    if (rc == 0) {
      for (addrinfo* a = list.get(); a; a = a->ai_next) {
        if (a->ai_addrlen > sizeof(sockaddr_storage)) continue;
        Address addr;
        std::memcpy(&addr.storage, a->ai_addr, a->ai_addrlen);
        addr.length = a->ai_addrlen;
        addr.family = a->ai_family;
        found.push_back(addr);
      }
    }
    std::lock_guard<std::mutex> lock(mutex);
    addresses = std::move(found);
    error = rc == 0 ? (addresses.empty() ? "no address" : "") : gai_strerror(rc);
    if (rc == EAI_SYSTEM) error = errnoText(errno);
    done = true;
    return rc;
  }
};

Socket::~Socket() { shutDown(); }

void Socket::closeFd() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  connectWait_.reset();
}

// Drops the connection without raising a signal. input_ is left alone, so bytes received before
// the end can still be read; connect() is what clears them.
void Socket::shutDown() {
  closeFd();
  // A resolver thread still running keeps its own reference and finishes unseen.
  resolution_.reset();
  state_ = State::Idle;
  queuedError_.reset();
  out_.clear();
  outSent_ = 0;
  poll_.disconnect();
  pump_.disconnect();
}

void Socket::close() {
  epoch_++;
  shutDown();
}

void Socket::connect(const std::string& host, int port, int timeoutMs) {
  epoch_++;
  shutDown();
  input_.clear();
  lastConnectError_.clear();
  nextAddress_ = 0;
  deadline_ = timeoutMs > 0 ? Time::getInstance().now() + timeoutMs / 1000.0 : -1.0;
  state_ = State::Resolving;
  poll_ = Time::getInstance().pollSignal.add([this](double now) { poll(now); });
  pump_ = NetActivity::getInstance().pumpSignal.add([this] { pumpConnect(); });

  if (port < 1 || port > 65535 || host.empty()) {
    queuedError_ = SocketError{SocketErrorKind::Resolve, "bad address " + host + ":" + std::to_string(port)};
    return;
  }
  auto res = std::make_shared<Resolution>();
  resolution_ = res;
  const std::string service = std::to_string(port);
  // A numeric address needs no lookup; resolve it here and start connecting at once.
  if (res->resolve(host, service, AI_NUMERICHOST) == 0) {
    state_ = State::Connecting;
    if (auto err = tryNextAddress()) queuedError_ = err;
    return;
  }
  {
    std::lock_guard<std::mutex> lock(res->mutex);
    // The numeric attempt has set done; left so, the next poll would take its failure for the
    // result of the name lookup.
    res->done = false;
  }
  // A name may take a DNS round trip; look it up off the frame thread.
  try {
    std::thread([res, host, service] { res->resolve(host, service, 0); }).detach();
  } catch (const std::system_error& e) {
    queuedError_ = SocketError{SocketErrorKind::Resolve, std::string("cannot resolve: ") + e.what()};
  }
}

// Starts on the next address that gets as far as connecting and returns nothing, or returns an
// error once the list is used up. nextAddress_ moves on before each try, so a failed address is
// not tried again. The list is read without the lock, which holds because the lookup has already
// finished by then.
std::optional<SocketError> Socket::tryNextAddress() {
  closeFd();
  while (nextAddress_ < resolution_->addresses.size()) {
    const auto& addr = resolution_->addresses[nextAddress_++];
    fd_ = ::socket(addr.family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd_ < 0) {
      lastConnectError_ = errnoText(errno);
      continue;
    }
    if (::connect(fd_, reinterpret_cast<const sockaddr*>(&addr.storage), addr.length) == 0 || errno == EINPROGRESS) {
      connectWait_.emplace(loopback(addr.storage));
      return std::nullopt;  // the poll sees it complete
    }
    lastConnectError_ = errnoText(errno);
    closeFd();
  }
  return SocketError{SocketErrorKind::Connect,
                     lastConnectError_.empty() ? std::string("no address to connect to") : lastConnectError_};
}

// Accepts bytes from connect() on, also before the connection stands, and keeps them for the poll
// or flush() to send. When a block would pass the limit none of it is taken and an error is
// queued, which ends the connection at the next poll.
bool Socket::write(const std::uint8_t* bytes, std::size_t n) {
  if (state_ == State::Idle) return false;
  if (bytes == nullptr || n == 0) return true;
  if (pendingOutput() + n > kMaxPendingOutput) {
    if (!queuedError_) queuedError_ = SocketError{SocketErrorKind::Io, "send buffer full"};
    return false;
  }
  out_.insert(out_.end(), bytes, bytes + n);
  return true;
}

void Socket::flush() {
  if (state_ != State::Connected || queuedError_) return;
  std::string error;
  if (!sendPending(error)) queuedError_ = SocketError{SocketErrorKind::Io, error};
}

bool Socket::sendPending(std::string& error) {
  while (outSent_ < out_.size()) {
    const ssize_t n = ::send(fd_, out_.data() + outSent_, out_.size() - outSent_, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n > 0) {
      outSent_ += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
    error = errnoText(n < 0 ? errno : EPIPE);
    return false;
  }
  if (outSent_ == out_.size()) {
    out_.clear();
    outSent_ = 0;
  } else if (outSent_ > (1u << 16) && outSent_ > out_.size() / 2) {
    // Sent bytes are removed only when they are over 64 KiB and more than half the buffer, so each
    // move is smaller than what was sent: 100000 sent of 150000 moves 50000 bytes, while 100000 of
    // 300000 waits.
    out_.erase(out_.begin(), out_.begin() + static_cast<std::ptrdiff_t>(outSent_));
    outSent_ = 0;
  }
  return true;
}

// Shuts down before raising the signal, so a handler finds the socket idle and may call connect()
// at once. Callers return straight after it, since the handler may also have destroyed the socket.
void Socket::fail(SocketError error) {
  epoch_++;
  shutDown();
  ioErrorSignal.dispatch(error);
}

void Socket::poll(double now) {
  if (queuedError_) {
    SocketError err = std::move(*queuedError_);
    queuedError_.reset();
    fail(std::move(err));
    return;
  }
  if (state_ == State::Resolving || state_ == State::Connecting) {
    std::weak_ptr<char> life = life_;
    const std::uint64_t epoch = epoch_;
    pollConnecting(now);
    // A handler may have destroyed, closed or reconnected the socket. If not, and the connection
    // now stands, buffered output goes out in this same poll.
    if (life.expired() || epoch_ != epoch) return;
  }
  if (state_ == State::Connected) pollConnected();
}

void Socket::pollConnecting(double now) {
  if (state_ == State::Resolving) {
    bool done = false;
    std::string error;
    {
      std::lock_guard<std::mutex> lock(resolution_->mutex);
      done = resolution_->done;
      error = resolution_->error;
    }
    if (done && !error.empty()) return fail({SocketErrorKind::Resolve, "cannot resolve: " + error});
    if (done) {
      state_ = State::Connecting;
      if (auto err = tryNextAddress()) return fail(std::move(*err));
    }
  }
  if (state_ == State::Connecting) {
    pollfd p{fd_, POLLOUT, 0};
    if (::poll(&p, 1, 0) > 0) {
      // Being ready does not mean connected: a refused attempt wakes the poll too, and SO_ERROR
      // tells the two apart.
      int soError = 0;
      socklen_t len = sizeof soError;
      if (::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &soError, &len) != 0) soError = errno;
      if (soError == 0 && (p.revents & POLLOUT)) {
        state_ = State::Connected;
        connectWait_.reset();
        // Small frames should not wait for Nagle.
        int one = 1;
        ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        connectSignal.dispatch();
        return;
      }
      lastConnectError_ = errnoText(soError != 0 ? soError : ECONNREFUSED);
      if (auto err = tryNextAddress()) return fail(std::move(*err));
    }
  }
  // One deadline covers the lookup and every address tried; it is not restarted for the next
  // address. An attempt that succeeds in this poll has returned already.
  if (deadline_ >= 0.0 && now >= deadline_) fail({SocketErrorKind::Timeout, "connect timed out"});
}

// Ends the token's wait once the attempt has succeeded or failed. State and signals are left to
// the next poll, which asks the socket again.
void Socket::pumpConnect() {
  if (state_ != State::Connecting || !connectWait_ || fd_ < 0) return;
  pollfd p{fd_, POLLOUT, 0};
  if (::poll(&p, 1, 0) > 0) connectWait_.reset();
}

void Socket::pollConnected() {
  std::string error;
  if (!sendPending(error)) return fail({SocketErrorKind::Io, error});

  bool peerClosed = false;
  std::size_t received = 0;
  if (input_.position() > 0) input_.discardRead();
  std::uint8_t chunk[kReadChunk];
  // Stops after 4 MiB in a frame, passing it by less than one 64 KiB chunk. Input the owner leaves
  // unread also stops it: further bytes then stay in the kernel and TCP slows the peer down.
  while (received < kReadPerPoll && input_.bytesAvailable() < kMaxUnreadInput) {
    const ssize_t n = ::recv(fd_, chunk, sizeof chunk, MSG_DONTWAIT);
    if (n > 0) {
      input_.append(chunk, static_cast<std::size_t>(n));
      received += static_cast<std::size_t>(n);
      continue;
    }
    if (n == 0) {
      peerClosed = true;
      break;
    }
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) error = errnoText(errno);
    break;
  }

  // Bytes first: whatever the peer sent before it closed or broke is still delivered.
  if (received > 0) {
    std::weak_ptr<char> life = life_;
    const std::uint64_t epoch = epoch_;
    dataSignal.dispatch(input_.bytesAvailable());
    if (life.expired() || epoch_ != epoch) return;
  }
  if (!error.empty()) return fail({SocketErrorKind::Io, error});
  if (peerClosed) {
    epoch_++;
    shutDown();
    closeSignal.dispatch();
  }
}

}  // namespace engine
