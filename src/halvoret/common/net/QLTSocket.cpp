/*
 * Runs one connection from the signals of its socket and timer. connect() starts an attempt,
 * onConnect allows writes and empties the queue, onData cuts the input into frames, and an error
 * or a peer close leads through retryCheck and the timer back to connect(). A handler may call
 * startUp or close while it runs, so generation_ and life_ are noted before each handler call, and
 * the code after it goes on only if changedSince finds both unchanged.
 */
#include "halvoret/common/net/QLTSocket.h"

#include <cstdio>
#include <utility>

namespace dorvane {

QLTSocket::QLTSocket(Handlers handlers) : handlers_(std::move(handlers)) {
  connectConn_ = socket_.connectSignal.add([this] { onConnect(); });
  dataConn_ = socket_.dataSignal.add([this](std::size_t) { onData(); });
  errorConn_ = socket_.ioErrorSignal.add([this](const engine::SocketError& e) { onIoError(e.message); });
  closeConn_ = socket_.closeSignal.add([this] { onPeerClose(); });
  retryConn_ = retryTimer_.timerSignal.add([this] { retry(); });
}

// Members are destroyed in reverse order: life_ expires first, then the signal connections go, and
// only later the timer and the socket they listen to.
QLTSocket::~QLTSocket() = default;

bool QLTSocket::changedSince(std::uint64_t generation, const std::weak_ptr<char>& life) const {
  // The expired test comes first, so generation_ is not read once the object is gone.
  return life.expired() || generation_ != generation;
}

void QLTSocket::startUp(const std::string& host, int port) {
  // A retry left pending would later replace the new connection, and its flag would make onConnect
  // report this start as a retry.
  cancelRetry();
  reConnectTime_ = 0;
  needReconnect_ = true;
  host_ = host;
  port_ = port;
  connect();
}

void QLTSocket::connect() {
  ++generation_;
  socketEnable_ = false;
  head_.reset();
  ++reConnectTime_;
  // Closes whatever connection is open, silently, and starts the new one.
  socket_.connect(host_, port_, kConnectTimeoutMs);
}

void QLTSocket::close() {
  ++generation_;
  cancelRetry();
  socket_.close();
  socketEnable_ = false;
  head_.reset();
  cacheDatas_.clear();
}

void QLTSocket::sendData(const CppData& frame) {
  if (socketEnable_) {
    socket_.write(frame);
    socket_.flush();
    return;
  }
  if (cacheDatas_.size() >= kMaxQueuedFrames) {
    std::fprintf(stderr, "[chat socket] send queue full: the oldest waiting frame is dropped\n");
    cacheDatas_.pop_front();
  }
  cacheDatas_.push_back(frame);
}

void QLTSocket::onConnect() {
  socketEnable_ = true;
  reConnectTime_ = 0;
  needReconnect_ = true;
  // Read before it is cleared: retry() leaves the flag set, so it still tells here whether a retry
  // brought the connection.
  const bool byRetry = isReconnecting_;
  isReconnecting_ = false;
  const std::uint64_t generation = generation_;
  std::weak_ptr<char> life = life_;
  if (handlers_.connected) handlers_.connected(byRetry);
  if (changedSince(generation, life) || !socketEnable_) return;
  // Only now the frames that waited: whatever the listeners sent (the login) is already out.
  for (const auto& frame : cacheDatas_) socket_.write(frame);
  cacheDatas_.clear();
  socket_.flush();
}

void QLTSocket::onData() {
  engine::ByteArray& in = socket_.input();
  const std::uint64_t generation = generation_;
  std::weak_ptr<char> life = life_;
  while (true) {
    // The head is already taken out of the input when its body is still incomplete, so head_ keeps
    // it until a later call finds enough bytes.
    if (!head_) {
      if (in.bytesAvailable() < headLen) return;
      PackageHead head;
      head.parse(in);
      if (!PackageHead::checkFlag(head.flag)) return dropConnection("a frame head with a wrong flag");
      // The body must hold the 2-byte id; the frame (bodySize + 8 bytes) must stay within 1 MiB.
      const long long frameBytes = static_cast<long long>(head.bodySize) + 8;
      if (head.bodyLength() < 2) return dropConnection("a frame too short to hold a message id");
      if (frameBytes > static_cast<long long>(kMaxFrameBytes))
        return dropConnection("a frame of " + std::to_string(frameBytes) + " bytes, over 1 MiB");
      head_ = head;
    }
    const auto need = static_cast<std::size_t>(head_->bodyLength());
    if (in.bytesAvailable() < need) return;
    CppData body;
    in.readBytes(body, need);
    // Copied and cleared before the handler runs: the handler gets a reference that stays valid,
    // and the next pass starts with a new head.
    const PackageHead head = *head_;
    head_.reset();
    if (handlers_.frame) handlers_.frame(head, body);
    if (changedSince(generation, life)) return;
  }
}

void QLTSocket::dropConnection(const std::string& reason) {
  std::fprintf(stderr, "[chat socket] %s; the connection is dropped\n", reason.c_str());
  ++generation_;
  socket_.close();
  onIoError(reason);
}

void QLTSocket::onPeerClose() {
  ++generation_;
  std::fprintf(stderr, "[chat socket] %s:%d: the server closed the connection\n", host_.c_str(), port_);
  socketEnable_ = false;
  head_.reset();
  reConnectTime_ = 0;
  // Reported like a broken connection, so the chat shows that it has lost the server.
  const std::uint64_t generation = generation_;
  std::weak_ptr<char> life = life_;
  if (handlers_.disconnected) handlers_.disconnected();
  if (changedSince(generation, life)) return;
  retryCheck();
}

void QLTSocket::onIoError(const std::string& reason) {
  ++generation_;
  std::fprintf(stderr, "[chat socket] %s:%d: %s\n", host_.c_str(), port_, reason.c_str());
  // Cleared so that retryCheck can arm the timer again after a failed retry. reConnectTime_ is
  // left alone, so failures in a row use up the allowance.
  isReconnecting_ = false;
  socketEnable_ = false;
  head_.reset();
  const std::uint64_t generation = generation_;
  std::weak_ptr<char> life = life_;
  if (handlers_.disconnected) handlers_.disconnected();
  // A listener that started the socket anew owns what happens next.
  if (changedSince(generation, life)) return;
  retryCheck();
}

void QLTSocket::retryCheck() {
  // After startUp a failed first attempt leaves the counter at 1 and each retry adds 2, giving 3,
  // 5 and so on; the 50th retry makes it 101 and its failure ends here. After a loss it runs 2, 4,
  // up to 102.
  if (reConnectTime_ > MAX_RECONNECT_TRY) {
    needReconnect_ = false;
    return;
  }
  if (needReconnect_ && !isReconnecting_) {
    isReconnecting_ = true;
    retryTimer_.reset();
    retryTimer_.start();
  }
}

void QLTSocket::retry() {
  retryTimer_.stop();
  ++reConnectTime_;
  connect();
}

void QLTSocket::cancelRetry() {
  retryTimer_.stop();
  isReconnecting_ = false;
}

}  // namespace dorvane
