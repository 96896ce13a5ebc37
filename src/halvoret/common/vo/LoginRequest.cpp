/*
 * Declares the two integers of the chat login for the codec, in one shared object built on first
 * use.
 */
#include "halvoret/common/vo/LoginRequest.h"

namespace dorvane {

const MessageType& LoginRequest::type() {
  static const MessageType t = MessageType::of<LoginRequest>(kId, "LoginRequest", {
      MessageType::prop("userID", {"int"}, &LoginRequest::userID),
      MessageType::prop("userType", {"int"}, &LoginRequest::userType),
  });
  return t;
}

}  // namespace dorvane
