#pragma once
// The events of the chat socket, raised on the socket front (PackageProcesser):
//   CONECT_SERVER     a connection opened that no retry brought (the first after a startUp)
//   RE_CONECT_SERVER  a connection opened by a retry
//   DISCONECT         a connection attempt failed, or an open connection broke, was closed by the
//                     peer or sent a frame the reader cannot trust
//   RECEIVE_MESSAGE   a complete frame arrived: the decoded message, or the raw body (position
//                     after the id) when no type is registered for its id

#include <memory>
#include <string>

#include "engine/event/Event.h"
#include "halvoret/common/net/CppData.h"
#include "halvoret/common/net/IMessage.h"

namespace dorvane {

class NetEvent : public engine::Event {
 public:
  static constexpr const char* CONECT_SERVER = "CONECT_SERVER";
  static constexpr const char* RE_CONECT_SERVER = "RE_CONECT_SERVER";
  static constexpr const char* DISCONECT = "DISCONECT";
  static constexpr const char* RECEIVE_MESSAGE = "RECEIVE_MESSAGE";

  explicit NetEvent(std::string type, std::shared_ptr<IMessage> mesage = nullptr,
                    std::shared_ptr<CppData> rawBody = nullptr, int mesageId = -1);

  // RECEIVE_MESSAGE of a registered id: the decoded message.
  std::shared_ptr<IMessage> mesage;
  // RECEIVE_MESSAGE of an id nobody registered: the body, read up to just after the id.
  std::shared_ptr<CppData> rawBody;
  // RECEIVE_MESSAGE: the message id; -1 otherwise.
  int mesageId = -1;
};

}  // namespace dorvane
