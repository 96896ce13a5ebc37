/*
 * Builds the values the codec passes around. Each factory starts from an absent value, sets the
 * kind and fills the one matching member, so the readers of other kinds keep giving their empty
 * defaults.
 */
#include "halvoret/common/net/MessageValue.h"

#include <utility>

namespace dorvane {

MessageValue MessageValue::number(std::int64_t v) {
  MessageValue m;
  m.kind_ = Kind::Number;
  m.number_ = v;
  return m;
}

MessageValue MessageValue::text(std::string v) {
  MessageValue m;
  m.kind_ = Kind::Text;
  m.text_ = std::move(v);
  return m;
}

MessageValue MessageValue::bytes(std::vector<std::uint8_t> v) {
  MessageValue m;
  m.kind_ = Kind::Bytes;
  m.bytes_ = std::move(v);
  return m;
}

MessageValue MessageValue::array(std::vector<MessageValue> items) {
  MessageValue m;
  m.kind_ = Kind::Array;
  m.items_ = std::move(items);
  return m;
}

MessageValue MessageValue::record(std::shared_ptr<IMessage> v) {
  MessageValue m;
  // Returned before the kind is set, so a Record value is never null inside.
  if (!v) return m;
  m.kind_ = Kind::Record;
  m.record_ = std::move(v);
  return m;
}

}  // namespace dorvane
