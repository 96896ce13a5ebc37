/*
 * Encodes message objects into frames and decodes bodies by walking the field list of their
 * MessageType. Writing goes from writeMsg through writeObj and writeFields to writeValue, reading
 * from readMsg through readObj and readFields to readValue; the value functions call the field
 * functions again for nested records and themselves for array elements. A failure stores its
 * reason in lastError_ and travels up as false, nullopt or null, each field level putting its own
 * name in front. The public calls share that one string, so it must be read before the next call.
 */
#include "halvoret/common/net/MessgUtil.h"

#include <utility>
#include <vector>

#include "halvoret/common/net/PackageHead.h"

namespace dorvane {

namespace {

enum class Wire { Int, Short, Byte, Boolean, Text, Array, Bytes, Unknown };

// The match is exact and case-sensitive: "String" is a text, "string" is Unknown and makes the
// message fail. Record types never get here, since callers test t.record first.
Wire wireOf(const std::string& name) {
  if (name == "int" || name == "Integer") return Wire::Int;
  if (name == "short") return Wire::Short;
  if (name == "byte" || name == "Byte") return Wire::Byte;
  if (name == "boolean") return Wire::Boolean;
  if (name == "String") return Wire::Text;
  if (name == "Array" || name == "ArrayList") return Wire::Array;
  if (name == "ByteArray") return Wire::Bytes;
  return Wire::Unknown;
}

constexpr std::size_t kMaxCount = 65535;

}  // namespace

// Replaces the earlier reason and returns false, so a caller can return its result directly.
bool MessgUtil::fail(std::string reason) {
  lastError_ = std::move(reason);
  return false;
}

std::optional<CppData> MessgUtil::writeMsg(const IMessage& msg) {
  const MessageType& type = msg.clazz();
  // The head and id come first, so the fields written below land right behind them.
  CppData buffer = PackageHead::getHead(type.id);
  if (!writeObj(msg, type, buffer)) return std::nullopt;
  return buffer;
}

bool MessgUtil::writeObj(const IMessage& obj, const MessageType& type, CppData& buffer) {
  lastError_.clear();
  CppData fields;
  // Fields go to a scratch buffer first, so a refused message leaves the caller's buffer as it was.
  if (!writeFields(obj, type, fields, 0)) return false;
  buffer.writeBytes(fields.bytes());
  return true;
}

bool MessgUtil::readObj(IMessage& obj, const MessageType& type, CppData& buffer) {
  lastError_.clear();
  // An error left by an earlier read of this buffer would otherwise make the first field look too
  // short.
  buffer.clearError();
  if (!readFields(obj, type, buffer, 0)) return false;
  if (buffer.failed()) return fail(type.name + ": the body is too short");
  return true;
}

std::shared_ptr<IMessage> MessgUtil::readMsg(CppData& buffer, const MessageType& type) {
  auto msg = type.create ? type.create() : nullptr;
  if (!msg) {
    fail(type.name + ": no factory");
    return nullptr;
  }
  // A message that fails midway may already have some fields set; it is dropped here and the
  // caller gets null.
  return readObj(*msg, type, buffer) ? msg : nullptr;
}

bool MessgUtil::writeFields(const IMessage& obj, const MessageType& type, CppData& out, int depth) {
  // The top message has depth 0, so sixteen records can nest below it and a seventeenth is
  // refused. On writing this also stops a record that contains itself.
  if (depth > kMaxDepth) return fail(type.name + ": records nest too deep");
  for (const auto& prop : type.props) {
    if (prop.types.empty()) return fail(type.name + "." + prop.name + ": no type");
    // Without a getter, or for an object of another type, the value is absent and goes out as
    // zero, an empty text or array, or presence byte 0.
    const MessageValue v = prop.get ? prop.get(obj) : MessageValue();
    if (!writeValue(v, prop.types.data(), prop.types.size(), false, out, depth)) {
      // Names pile up from the inside out: a bad field f in record B, held by field r of A, reads
      // "A.r: B.f: reason".
      lastError_ = type.name + "." + prop.name + ": " + lastError_;
      return false;
    }
  }
  return true;
}

bool MessgUtil::readFields(IMessage& obj, const MessageType& type, CppData& in, int depth) {
  if (depth > kMaxDepth) return fail(type.name + ": records nest too deep");
  for (const auto& prop : type.props) {
    if (prop.types.empty()) return fail(type.name + "." + prop.name + ": no type");
    auto v = readValue(prop.types.data(), prop.types.size(), false, in, depth);
    if (!v) {
      lastError_ = type.name + "." + prop.name + ": " + lastError_;
      return false;
    }
    // A short body stops at once: nothing after the first missing byte is worth decoding.
    if (in.failed()) return fail(type.name + "." + prop.name + ": the body is too short");
    // Set only after the check above, so a field cut off by the end of the body keeps its default.
    if (prop.set) prop.set(obj, *v);
  }
  return true;
}

// Writes one value by types[0]; n counts the type entries left, and element is true inside an
// array. For {"Array", "Array", "int"} and [[1, 2], [3]] the outer call writes count 2, the inner
// calls write 2 and 1, and the ints follow their own count: 2 + 2 + 8 + 2 + 4 = 18 bytes.
bool MessgUtil::writeValue(const MessageValue& v, const TypeRef* types, std::size_t n, bool element, CppData& out,
                           int depth) {
  const TypeRef& t = types[0];
  if (t.record) {
    std::shared_ptr<IMessage> record = v.asRecord();
    if (!element) {
      out.writeByte(record ? 1 : 0);
      if (!record) return true;
    } else if (!record) {
      // Array elements carry no presence byte: an empty slot goes out as a blank record.
      record = t.record->create ? t.record->create() : nullptr;
      if (!record) return fail(t.record->name + ": no factory");
    }
    // Only records raise the depth. Nested arrays need no limit of their own, because each level
    // uses up one entry of the type list.
    return writeFields(*record, *t.record, out, depth + 1);
  }
  switch (wireOf(t.name)) {
    case Wire::Int: out.writeInt(static_cast<std::int32_t>(v.asNumber())); return true;
    case Wire::Short: out.writeShort(static_cast<std::int32_t>(v.asNumber())); return true;
    case Wire::Byte: out.writeByte(static_cast<std::int32_t>(v.asNumber())); return true;
    case Wire::Boolean: out.writeBoolean(v.asNumber() != 0); return true;
    case Wire::Text:
      if (!out.writeText(v.asText()))
        return fail("a text of " + std::to_string(v.asText().size()) + " bytes does not fit");
      return true;
    case Wire::Bytes:
      if (!out.writeByteArray(v.asBytes()))
        return fail("a byte field of " + std::to_string(v.asBytes().size()) + " bytes does not fit");
      return true;
    case Wire::Array: {
      if (n < 2) return fail("an array without its element type");
      const auto& items = v.items();
      if (items.size() > kMaxCount)
        return fail("an array of " + std::to_string(items.size()) + " elements does not fit");
      out.writeShort(static_cast<std::int32_t>(items.size()));
      for (const auto& item : items)
        if (!writeValue(item, types + 1, n - 1, true, out, depth)) return false;
      return true;
    }
    case Wire::Unknown: break;
  }
  return fail("unknown type name \"" + t.name + "\"");
}

// Mirrors writeValue and must consume exactly the bytes it produces, or every later field shifts.
// Nullopt means the declaration or a nested record failed; an absent value is a valid result.
std::optional<MessageValue> MessgUtil::readValue(const TypeRef* types, std::size_t n, bool element, CppData& in,
                                                 int depth) {
  const TypeRef& t = types[0];
  if (t.record) {
    if (!element && in.readByte() == 0) return MessageValue();
    // Running out of bytes gives an absent value, not nullopt; readFields then sees failed() and
    // reports the short body.
    if (in.failed()) return MessageValue();
    auto record = t.record->create ? t.record->create() : nullptr;
    if (!record) {
      fail(t.record->name + ": no factory");
      return std::nullopt;
    }
    if (!readFields(*record, *t.record, in, depth + 1)) return std::nullopt;
    return MessageValue::record(std::move(record));
  }
  switch (wireOf(t.name)) {
    case Wire::Int: return MessageValue::number(in.readInt());
    case Wire::Short: return MessageValue::number(in.readShort());
    case Wire::Byte: return MessageValue::number(in.readByte());
    // Any nonzero byte counts as true, though the writer sends only 1.
    case Wire::Boolean: return MessageValue::number(in.readByte() != 0 ? 1 : 0);
    case Wire::Text: return MessageValue::text(in.readText());
    case Wire::Bytes: return MessageValue::bytes(in.readByteArray());
    case Wire::Array: {
      if (n < 2) {
        fail("an array without its element type");
        return std::nullopt;
      }
      // Unsigned, so every count the writer accepts (up to 65535) reads back as written.
      const std::uint16_t count = in.readUnsignedShort();
      std::vector<MessageValue> items;
      // The failed() test ends the loop at the first missing element, so a count of 65535 over a
      // short body does not build 65535 values.
      for (std::uint32_t i = 0; i < count && !in.failed(); ++i) {
        auto item = readValue(types + 1, n - 1, true, in, depth);
        if (!item) return std::nullopt;
        items.push_back(std::move(*item));
      }
      return MessageValue::array(std::move(items));
    }
    case Wire::Unknown: break;
  }
  fail("unknown type name \"" + t.name + "\"");
  return std::nullopt;
}

}  // namespace dorvane
