#pragma once
// The field codec of the chat socket: turns a message object into a frame by its declaration and a
// body back into a message. Type names of a declaration and what they write:
//   "int", "Integer"             4 bytes, signed
//   "short"                      2 bytes, the low 16 bits
//   "byte", "Byte", "boolean"    1 byte (true 1, false 0)
//   "String"                     unsigned 16-bit byte count, then UTF-8; absent or empty: 00 00
//   "Array", "ArrayList"         16-bit count, then the elements by the element type that follows
//   "ByteArray"                  16-bit byte count, then the bytes
//   a record type                presence byte 0/1, then its fields; inside an array no presence
//                                byte (elements are always there)
// Anything it cannot write or read (an unknown type name, an array without its element type, a
// text past 65535 bytes, a body too short for the declaration) makes the whole message fail, with
// the reason in lastError(); nothing half-written is ever sent, nothing half-read delivered.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "halvoret/common/net/CppData.h"
#include "halvoret/common/net/IMessage.h"
#include "halvoret/common/net/MessageType.h"

namespace dorvane {

class MessgUtil {
 public:
  // Records nest inside records at most this deep, so a hostile body cannot recurse without end.
  static constexpr int kMaxDepth = 16;

  // The 15 head bytes (bodySize still the placeholder 1), the id, then the fields.
  std::optional<CppData> writeMsg(const IMessage& msg);
  bool writeObj(const IMessage& obj, const MessageType& type, CppData& buffer);
  bool readObj(IMessage& obj, const MessageType& type, CppData& buffer);
  // A new message of the type filled from the buffer's position on; null when the body does not
  // hold it. Bytes left over after the last field are ignored.
  std::shared_ptr<IMessage> readMsg(CppData& buffer, const MessageType& type);

  const std::string& lastError() const { return lastError_; }

 private:
  using TypeRef = MessageType::TypeRef;

  bool writeFields(const IMessage& obj, const MessageType& type, CppData& out, int depth);
  bool readFields(IMessage& obj, const MessageType& type, CppData& in, int depth);
  bool writeValue(const MessageValue& v, const TypeRef* types, std::size_t n, bool element, CppData& out, int depth);
  std::optional<MessageValue> readValue(const TypeRef* types, std::size_t n, bool element, CppData& in, int depth);
  bool fail(std::string reason);

  std::string lastError_;
};

}  // namespace dorvane
