#pragma once
// One field value as the codec moves it between a message object and the wire: absent, a number,
// a text, raw bytes, an array of values, or a record (another message object).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "halvoret/common/net/IMessage.h"

namespace dorvane {

class MessageValue {
 public:
  enum class Kind { Absent, Number, Text, Bytes, Array, Record };

  MessageValue() = default;
  static MessageValue number(std::int64_t v);
  static MessageValue text(std::string v);
  static MessageValue bytes(std::vector<std::uint8_t> v);
  static MessageValue array(std::vector<MessageValue> items);
  // A null record is an absent value.
  static MessageValue record(std::shared_ptr<IMessage> v);

  Kind kind() const { return kind_; }
  bool absent() const { return kind_ == Kind::Absent; }
  // Each reader gives its empty value for a value of another kind.
  std::int64_t asNumber() const { return number_; }
  const std::string& asText() const { return text_; }
  const std::vector<std::uint8_t>& asBytes() const { return bytes_; }
  const std::vector<MessageValue>& items() const { return items_; }
  const std::shared_ptr<IMessage>& asRecord() const { return record_; }

 private:
  Kind kind_ = Kind::Absent;
  std::int64_t number_ = 0;
  std::string text_;
  std::vector<std::uint8_t> bytes_;
  std::vector<MessageValue> items_;
  std::shared_ptr<IMessage> record_;
};

}  // namespace dorvane
