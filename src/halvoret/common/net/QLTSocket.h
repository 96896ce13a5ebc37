#pragma once
// The one TCP connection of the chat socket. It connects to a host and port, cuts the incoming
// stream into frames (head, then body) for the front, writes frames at once while open and queues
// them otherwise, and retries lost or failed connections every 10 000 ms on the engine clock.
//
// Retries: a counter goes up by 1 at every connection attempt and by 1 more when a retry starts
// one; when it passes 100 the retries stop. It starts again at 0 whenever a connection opens or the
// peer closes, and at every startUp, so every session gets the same allowance: 51 retries after a
// loss, 50 after a first attempt that failed.
//
// A frame the reader cannot trust (a wrong flag, a length too short to hold an id, or a frame over
// 1 MiB) closes the connection as an I/O error does: nothing is allocated from such a length and the
// retry rule brings a fresh connection.
//
// Sends while not open wait in a queue of at most 100 frames (the oldest make room) and go out, in
// order, right after the connection event of the next opened connection, so the listeners' login
// goes first.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/net/Socket.h"
#include "engine/signal/Connection.h"
#include "engine/time/Timer.h"
#include "halvoret/common/net/CppData.h"
#include "halvoret/common/net/PackageHead.h"

namespace dorvane {

class QLTSocket {
 public:
  static constexpr int RECONNECT_TIME_INTERVAL = 10000;
  static constexpr int MAX_RECONNECT_TRY = 100;
  static constexpr std::size_t headLen = PackageHead::headLen;
  static constexpr std::size_t myLen = PackageHead::myLen;
  // The longest frame taken, head included.
  static constexpr std::size_t kMaxFrameBytes = 1u << 20;
  static constexpr std::size_t kMaxQueuedFrames = 100;
  // A connection attempt that has not opened by then counts as failed.
  static constexpr int kConnectTimeoutMs = 10000;

  // What the connection reports to its front.
  struct Handlers {
    // A connection opened; true when a retry brought it.
    std::function<void(bool byRetry)> connected;
    // A connection attempt failed, an open connection broke or the peer closed it.
    std::function<void()> disconnected;
    // One complete frame: its head and its body (the id and the fields), position 0.
    std::function<void(const PackageHead& head, CppData& body)> frame;
  };

  explicit QLTSocket(Handlers handlers);
  ~QLTSocket();
  QLTSocket(const QLTSocket&) = delete;
  QLTSocket& operator=(const QLTSocket&) = delete;

  // A fresh start: closes any connection (silently), cancels a pending retry, starts the retry
  // allowance again and connects to the endpoint. The send queue stays.
  void startUp(const std::string& host, int port);
  // Writes the frame now while open, else queues it.
  void sendData(const CppData& frame);
  // Closes the connection silently, cancels a pending retry and empties the send queue; nothing
  // happens until the next startUp.
  void close();

  bool isOpen() const { return socketEnable_; }
  bool connecting() const { return socket_.connecting(); }
  bool retryPending() const { return isReconnecting_; }
  bool needReconnect() const { return needReconnect_; }
  int reConnectTime() const { return reConnectTime_; }
  std::size_t queuedFrames() const { return cacheDatas_.size(); }
  // Received bytes not yet taken as a whole frame (a head held counts as taken).
  std::size_t bufferedBytes() const { return socket_.bytesAvailable(); }
  const std::string& host() const { return host_; }
  int port() const { return port_; }

 private:
  void connect();
  void onConnect();
  void onData();
  void onPeerClose();
  void onIoError(const std::string& reason);
  void dropConnection(const std::string& reason);
  void retryCheck();
  void retry();
  void cancelRetry();
  // Bumped whenever the connection is replaced or closed, so a handler that did so stops the
  // caller's loop.
  bool changedSince(std::uint64_t generation, const std::weak_ptr<char>& life) const;

  Handlers handlers_;
  engine::Socket socket_;
  std::string host_;
  int port_ = 0;
  bool socketEnable_ = false;
  std::optional<PackageHead> head_;
  std::deque<CppData> cacheDatas_;
  bool needReconnect_ = true;
  int reConnectTime_ = 0;
  bool isReconnecting_ = false;
  engine::Timer retryTimer_{RECONNECT_TIME_INTERVAL, 1};
  std::uint64_t generation_ = 0;
  engine::Connection connectConn_;
  engine::Connection dataConn_;
  engine::Connection errorConn_;
  engine::Connection closeConn_;
  engine::Connection retryConn_;
  std::shared_ptr<char> life_ = std::make_shared<char>('\0');
};

}  // namespace dorvane
