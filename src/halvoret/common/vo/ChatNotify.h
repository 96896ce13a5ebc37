#pragma once
// A chat line to show (server to client), with the fields of ChatRequest in the same order;
// chatType 1 system, 2 world, 3 private. The chat proxy also makes these for its own system lines.

#include <string>

#include "halvoret/common/net/IMessage.h"
#include "halvoret/common/net/MessageType.h"

namespace dorvane {

class ChatNotify : public IMessage {
 public:
  static constexpr int kId = 30978;
  static const MessageType& type();
  const MessageType& clazz() const override { return type(); }

  // The sender's player id.
  int userID = 0;
  // The sender's role name.
  std::string username;
  // Private lines: the addressee's player id and name; 0 and empty otherwise.
  int forUserId = 0;
  std::string forUserName;
  int chatType = 0;
  // The sender's VIP level and head icon id.
  int itemType = 0;
  int itemId = 0;
  std::string message;
};

}  // namespace dorvane
