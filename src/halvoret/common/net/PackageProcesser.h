#pragma once
// The socket front: the one object the chat proxy talks to. It holds the message registry (wire
// id -> declaration), the codec and the connection, frames outgoing messages, decodes incoming
// bodies and raises the NetEvents on itself; listeners register here by event type.
//
// Before the first startUp there is no connection and sends are dropped; shutDown (logout) puts
// the front back in that state until the next startUp, so nothing one player typed can go out on
// the next player's connection.

#include <map>
#include <memory>
#include <string>

#include "engine/event/EventDispatcher.h"
#include "halvoret/common/net/CppData.h"
#include "halvoret/common/net/IMessage.h"
#include "halvoret/common/net/MessageType.h"
#include "halvoret/common/net/MessgUtil.h"
#include "halvoret/common/net/PackageHead.h"
#include "halvoret/common/net/QLTSocket.h"

namespace dorvane {

class PackageProcesser : public engine::EventDispatcher {
 public:
  static PackageProcesser& getInstance();
  PackageProcesser(const PackageProcesser&) = delete;
  PackageProcesser& operator=(const PackageProcesser&) = delete;

  // A later registration of the same id replaces the earlier one.
  void registerMsg(const MessageType& type);
  const MessageType* registeredType(int id) const;

  // Creates the connection on the first call; closes any open connection and connects anew.
  void startUp(const std::string& host, int port);
  // Encodes and sends; false (nothing sent) when the codec refuses the message.
  bool sendObj(const IMessage& msg);
  // Finishes the frame and hands it to the connection; dropped without notice while there is no
  // connection.
  void sendData(CppData frame);
  // Writes the frame length minus 8 into bytes 4 to 7 (bodySize); the position stays at the end.
  static void finishFrame(CppData& frame);
  // One complete frame from the connection: decodes by the registered type and raises
  // RECEIVE_MESSAGE. A body too short for its id or its type raises nothing.
  bool receveData(const PackageHead& head, CppData& body);
  // Logout: closes the connection, cancels its retries and drops its queue; sends are dropped
  // until the next startUp.
  void shutDown();

  // Null before the first startUp.
  QLTSocket* connection() { return socket_.get(); }
  bool started() const { return started_; }
  MessgUtil& codec() { return codec_; }

 private:
  PackageProcesser() = default;
  void raise(const char* type);

  std::map<int, const MessageType*> registry_;
  MessgUtil codec_;
  std::unique_ptr<QLTSocket> socket_;
  bool started_ = false;
};

}  // namespace dorvane
