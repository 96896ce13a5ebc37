#pragma once
// The declaration of one message or record type of the chat socket: its 16-bit wire id, a
// factory, and its fields in wire order, each with its type list (the field's type name, then for
// an array the element type, and for an array of arrays the inner element type) and accessors to
// the field of the object. The codec walks this list; both ends of the socket must hold the same
// declaration for an id.
//
//   const MessageType& LoginRequest::type() {
//     static const MessageType t = MessageType::of<LoginRequest>(30979, "LoginRequest", {
//         MessageType::prop("userID", {"int"}, &LoginRequest::userID),
//         MessageType::prop("userType", {"int"}, &LoginRequest::userType)});
//     return t;
//   }

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "halvoret/common/net/IMessage.h"
#include "halvoret/common/net/MessageValue.h"

namespace dorvane {

namespace message_fields {

// Field value <-> codec value, by the field's C++ type.
template <typename T>
  requires std::is_integral_v<T>
MessageValue toValue(T v) {
  return MessageValue::number(static_cast<std::int64_t>(v));
}
inline MessageValue toValue(const std::string& v) { return MessageValue::text(v); }
inline MessageValue toValue(const std::vector<std::uint8_t>& v) { return MessageValue::bytes(v); }
template <typename T>
MessageValue toValue(const std::shared_ptr<T>& v) {
  return MessageValue::record(std::static_pointer_cast<IMessage>(v));
}
template <typename T>
MessageValue toValue(const std::vector<T>& v) {
  std::vector<MessageValue> items;
  items.reserve(v.size());
  for (const auto& e : v) items.push_back(toValue(e));
  return MessageValue::array(std::move(items));
}

template <typename T>
  requires std::is_integral_v<T>
void fromValue(const MessageValue& v, T& out) {
  if constexpr (std::is_same_v<T, bool>) {
    out = v.asNumber() != 0;
  } else {
    out = static_cast<T>(v.asNumber());
  }
}
inline void fromValue(const MessageValue& v, std::string& out) { out = v.asText(); }
inline void fromValue(const MessageValue& v, std::vector<std::uint8_t>& out) { out = v.asBytes(); }
template <typename T>
void fromValue(const MessageValue& v, std::shared_ptr<T>& out) {
  out = std::dynamic_pointer_cast<T>(v.asRecord());
}
template <typename T>
void fromValue(const MessageValue& v, std::vector<T>& out) {
  out.clear();
  out.reserve(v.items().size());
  for (const auto& item : v.items()) {
    T e{};
    fromValue(item, e);
    out.push_back(std::move(e));
  }
}

}  // namespace message_fields

class MessageType {
 public:
  // One entry of a field's type list: a wire type name ("int", "String", "Array", …) or a
  // reference to a record type's declaration.
  struct TypeRef {
    TypeRef(const char* typeName) : name(typeName) {}
    TypeRef(std::string typeName) : name(std::move(typeName)) {}
    TypeRef(const MessageType& recordType) : record(&recordType) {}
    std::string name;
    const MessageType* record = nullptr;
  };

  struct Prop {
    std::string name;
    std::vector<TypeRef> types;
    // Absent for an object of another type.
    std::function<MessageValue(const IMessage&)> get;
    std::function<void(IMessage&, const MessageValue&)> set;
  };

  using Factory = std::function<std::shared_ptr<IMessage>()>;

  MessageType(int id, std::string name, Factory create, std::vector<Prop> props)
      : id(id), name(std::move(name)), create(std::move(create)), props(std::move(props)) {}
  MessageType(const MessageType&) = delete;
  MessageType& operator=(const MessageType&) = delete;
  MessageType(MessageType&&) = default;

  template <typename M>
  static MessageType of(int id, std::string name, std::vector<Prop> props) {
    return MessageType(id, std::move(name), [] { return std::make_shared<M>(); }, std::move(props));
  }

  template <typename M, typename F>
  static Prop prop(std::string name, std::vector<TypeRef> types, F M::*member) {
    Prop p;
    p.name = std::move(name);
    p.types = std::move(types);
    p.get = [member](const IMessage& msg) {
      const auto* m = dynamic_cast<const M*>(&msg);
      return m ? message_fields::toValue(m->*member) : MessageValue();
    };
    p.set = [member](IMessage& msg, const MessageValue& v) {
      if (auto* m = dynamic_cast<M*>(&msg)) message_fields::fromValue(v, m->*member);
    };
    return p;
  }

  const int id;
  const std::string name;
  const Factory create;
  const std::vector<Prop> props;
};

}  // namespace dorvane
