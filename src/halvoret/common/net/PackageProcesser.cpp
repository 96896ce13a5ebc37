/*
 * Carries messages between the codec and the socket. An outgoing message passes from sendObj
 * through the codec to sendData, where finishFrame fills in the size before the socket gets the
 * frame. An incoming body reaches receveData through the frame handler set in startUp, is looked
 * up in the registry by its id and leaves as an event. A type has to be registered before its
 * messages arrive, or listeners get the raw body instead.
 */
#include "halvoret/common/net/PackageProcesser.h"

#include <cstdio>
#include <utility>

#include "halvoret/common/net/NetEvent.h"

namespace dorvane {

PackageProcesser& PackageProcesser::getInstance() {
  static PackageProcesser instance;
  return instance;
}

// Keeps only the address, so the declaration must outlive the registry, as the function-local
// statics of the message classes do.
void PackageProcesser::registerMsg(const MessageType& type) { registry_[type.id] = &type; }

const MessageType* PackageProcesser::registeredType(int id) const {
  auto it = registry_.find(id);
  return it == registry_.end() ? nullptr : it->second;
}

void PackageProcesser::startUp(const std::string& host, int port) {
  if (!socket_) {
    QLTSocket::Handlers handlers;
    handlers.connected = [this](bool byRetry) { raise(byRetry ? NetEvent::RE_CONECT_SERVER : NetEvent::CONECT_SERVER); };
    handlers.disconnected = [this] { raise(NetEvent::DISCONECT); };
    handlers.frame = [this](const PackageHead& head, CppData& body) { receveData(head, body); };
    socket_ = std::make_unique<QLTSocket>(std::move(handlers));
  }
  started_ = true;
  socket_->startUp(host, port);
}

bool PackageProcesser::sendObj(const IMessage& msg) {
  auto frame = codec_.writeMsg(msg);
  if (!frame) {
    std::fprintf(stderr, "[chat socket] message not sent: %s\n", codec_.lastError().c_str());
    return false;
  }
  sendData(std::move(*frame));
  return true;
}

void PackageProcesser::sendData(CppData frame) {
  // shutDown leaves socket_ in place, so started_ is what stops a send here; the socket would
  // otherwise queue the frame for the next session.
  if (!socket_ || !started_) return;
  finishFrame(frame);
  socket_->sendData(frame);
}

void PackageProcesser::finishFrame(CppData& frame) {
  // A frame of 50 bytes gets 42 here; the receiving side adds the 8 back for its size check.
  frame.putInt(PackageHead::kBodySizeOffset, static_cast<std::int32_t>(frame.length() - 8));
}

bool PackageProcesser::receveData(const PackageHead&, CppData& body) {
  body.setPosition(0);
  const int id = body.readShort();
  if (body.failed()) return true;
  if (const MessageType* type = registeredType(id)) {
    auto msg = codec_.readMsg(body, *type);
    if (!msg) {
      std::fprintf(stderr, "[chat socket] message %d dropped: %s\n", id, codec_.lastError().c_str());
      return true;
    }
    NetEvent e(NetEvent::RECEIVE_MESSAGE, std::move(msg), nullptr, id);
    dispatchEvent(e);
    return true;
  }
  // Without a declaration the body itself is moved into the event, so the caller must not read it
  // afterwards.
  NetEvent e(NetEvent::RECEIVE_MESSAGE, nullptr, std::make_shared<CppData>(std::move(body)), id);
  dispatchEvent(e);
  return true;
}

void PackageProcesser::shutDown() {
  started_ = false;
  if (socket_) socket_->close();
}

void PackageProcesser::raise(const char* type) {
  NetEvent e(type);
  dispatchEvent(e);
}

}  // namespace dorvane
