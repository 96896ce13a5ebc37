/*
 * Declares the fields of a chat line for the codec by tying each name and type label to a member.
 */
#include "halvoret/common/vo/ChatNotify.h"

namespace dorvane {

const MessageType& ChatNotify::type() {
  // Built on the first call and kept until the program ends, so the registry can hold its address.
  // The eight fields match ChatRequest in name and order.
  static const MessageType t = MessageType::of<ChatNotify>(kId, "ChatNotify", {
      MessageType::prop("userID", {"int"}, &ChatNotify::userID),
      MessageType::prop("username", {"String"}, &ChatNotify::username),
      MessageType::prop("forUserId", {"int"}, &ChatNotify::forUserId),
      MessageType::prop("forUserName", {"String"}, &ChatNotify::forUserName),
      MessageType::prop("chatType", {"int"}, &ChatNotify::chatType),
      MessageType::prop("itemType", {"int"}, &ChatNotify::itemType),
      MessageType::prop("itemId", {"int"}, &ChatNotify::itemId),
      MessageType::prop("message", {"String"}, &ChatNotify::message),
  });
  return t;
}

}  // namespace dorvane
