/*
 * Declares the fields of an outgoing chat line for the codec, each tied to a member of the class.
 */
#include "halvoret/common/vo/ChatRequest.h"

namespace dorvane {

const MessageType& ChatRequest::type() {
  // One shared instance, built on first use. A field added or moved here breaks the match with the
  // list in ChatNotify, which has the same eight entries.
  static const MessageType t = MessageType::of<ChatRequest>(kId, "ChatRequest", {
      MessageType::prop("userID", {"int"}, &ChatRequest::userID),
      MessageType::prop("username", {"String"}, &ChatRequest::username),
      MessageType::prop("forUserId", {"int"}, &ChatRequest::forUserId),
      MessageType::prop("forUserName", {"String"}, &ChatRequest::forUserName),
      MessageType::prop("chatType", {"int"}, &ChatRequest::chatType),
      MessageType::prop("itemType", {"int"}, &ChatRequest::itemType),
      MessageType::prop("itemId", {"int"}, &ChatRequest::itemId),
      MessageType::prop("message", {"String"}, &ChatRequest::message),
  });
  return t;
}

}  // namespace dorvane
