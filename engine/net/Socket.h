#pragma once
// A non-blocking TCP client polled once per frame from Time::pollSignal. connect() never waits:
// a numeric address is resolved at once, a name on a helper thread, and the connection completes
// in a later frame. Every event is raised from the poll, never inside the call that caused it:
//   connectSignal  the connection opened
//   dataSignal     new bytes were appended to input(); carries input().bytesAvailable()
//   ioErrorSignal  resolving or connecting failed, the connect time-out ran out, or an open
//                  connection broke; the socket is closed afterwards
//   closeSignal    the peer closed the connection, raised once; bytes it sent before are readable
// close() from this side raises nothing. Destroying the socket, or a listener calling close() or
// connect() during an event, stops all further events of that connection.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/ByteArray.h"
#include "engine/net/NetActivity.h"
#include "engine/signal/Signal.h"

namespace engine {

enum class SocketErrorKind {
  Resolve,  // the host name has no address
  Connect,  // refused or unreachable
  Timeout,  // not connected within the connect time-out (engine clock)
  Io,       // an open connection broke, or a send buffer overflowed
};

struct SocketError {
  SocketErrorKind kind = SocketErrorKind::Io;
  std::string message;
};

class Socket {
 public:
  // Received bytes nobody has read; past this the socket stops reading and TCP holds the peer back.
  static constexpr std::size_t kMaxUnreadInput = 8u << 20;
  // Bytes waiting to be sent; past this the connection is dropped with an I/O error.
  static constexpr std::size_t kMaxPendingOutput = 16u << 20;

  Socket() = default;
  ~Socket();
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;

  // Closes any current connection (silently) and starts a new one. timeoutMs counts on the engine
  // clock from this call; 0 waits as long as the system does.
  void connect(const std::string& host, int port, int timeoutMs = 0);
  void close();

  bool connecting() const { return state_ == State::Resolving || state_ == State::Connecting; }
  bool connected() const { return state_ == State::Connected; }

  // Queues bytes for sending; they go out as the connection takes them, those written while
  // connecting once it opens. False (nothing queued) when there is no connection under way.
  bool write(const std::uint8_t* bytes, std::size_t n);
  bool write(const ByteArray& bytes) { return write(bytes.data(), bytes.length()); }
  // Sends what the connection takes now, without waiting. A failure is reported on the next poll.
  void flush();
  std::size_t pendingOutput() const { return out_.size() - outSent_; }

  // Received bytes, read from its position on. Bytes already read may be dropped between frames.
  ByteArray& input() { return input_; }
  std::size_t bytesAvailable() const { return input_.bytesAvailable(); }

  Signal<> connectSignal;
  Signal<std::size_t> dataSignal;
  Signal<const SocketError&> ioErrorSignal;
  Signal<> closeSignal;

 private:
  enum class State { Idle, Resolving, Connecting, Connected };
  struct Resolution;

  void poll(double now);
  void pollConnecting(double now);
  void pollConnected();
  // Notes, without raising anything, that the connect under way has completed or failed.
  void pumpConnect();
  std::optional<SocketError> tryNextAddress();
  bool sendPending(std::string& error);
  void fail(SocketError error);
  void closeFd();
  void shutDown();

  State state_ = State::Idle;
  int fd_ = -1;
  std::shared_ptr<Resolution> resolution_;
  std::size_t nextAddress_ = 0;
  std::string lastConnectError_;
  double deadline_ = -1.0;
  std::optional<SocketError> queuedError_;
  std::vector<std::uint8_t> out_;
  std::size_t outSent_ = 0;
  ByteArray input_;
  Connection poll_;
  Connection pump_;
  // Held while a connect waits on the peer.
  std::optional<NetActivity::Token> connectWait_;
  // Bumped by connect() and close(): a poll that raised an event checks it to see whether a
  // listener moved the socket on.
  std::uint64_t epoch_ = 0;
  std::shared_ptr<char> life_ = std::make_shared<char>('\0');
};

}  // namespace engine
