/*
 * Declares the three integers and the text of a server notice for the codec.
 */
#include "halvoret/common/vo/CommandNotify.h"

namespace dorvane {

const MessageType& CommandNotify::type() {
  // Built once on first use; later calls return the same object, so its address stays valid.
  static const MessageType t = MessageType::of<CommandNotify>(kId, "CommandNotify", {
      MessageType::prop("cType", {"int"}, &CommandNotify::cType),
      MessageType::prop("commandId", {"int"}, &CommandNotify::commandId),
      MessageType::prop("commandNum", {"int"}, &CommandNotify::commandNum),
      MessageType::prop("content", {"String"}, &CommandNotify::content),
  });
  return t;
}

}  // namespace dorvane
