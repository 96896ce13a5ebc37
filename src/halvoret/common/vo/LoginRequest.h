#pragma once
// The chat login, sent at every (re)connection (client to server).

#include <string>

#include "halvoret/common/net/IMessage.h"
#include "halvoret/common/net/MessageType.h"

namespace dorvane {

class LoginRequest : public IMessage {
 public:
  static constexpr int kId = 30979;
  static const MessageType& type();
  const MessageType& clazz() const override { return type(); }

  int userID = 0;
  // Always 1.
  int userType = 1;
};

}  // namespace dorvane
