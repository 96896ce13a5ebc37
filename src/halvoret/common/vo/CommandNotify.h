#pragma once
// A server notice (server to client): cType 8001 to 8005 says what it does.

#include <string>

#include "halvoret/common/net/IMessage.h"
#include "halvoret/common/net/MessageType.h"

namespace dorvane {

class CommandNotify : public IMessage {
 public:
  static constexpr int kId = 30980;
  static const MessageType& type();
  const MessageType& clazz() const override { return type(); }

  int cType = 0;
  // Sub-command; 8001 acts only on 1.
  int commandId = 0;
  // Carried, not used by the client.
  int commandNum = 0;
  // HTML banner text for 8001, the recharge-result text for 8005.
  std::string content;
};

}  // namespace dorvane
