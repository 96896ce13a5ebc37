#pragma once
// What every message and record of the chat socket is: an object that names its declaration
// (clazz), from which the codec takes the wire id and the ordered field list.

namespace dorvane {

class MessageType;

class IMessage {
 public:
  virtual ~IMessage() = default;
  virtual const MessageType& clazz() const = 0;
};

}  // namespace dorvane
