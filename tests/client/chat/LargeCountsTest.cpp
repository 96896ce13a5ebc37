// The codec reads back every count it writes: arrays, texts and byte fields up to 65535, where a
// count of 32768 and above once read as negative and the field came back empty.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "halvoret/common/net/CppData.h"
#include "halvoret/common/net/MessageType.h"
#include "halvoret/common/net/MessgUtil.h"
#include "halvoret/common/net/PackageHead.h"

namespace dorvane {
namespace {

// Sends a message with an int array, a byte field, a text and a trailing int through MessgUtil and
// back, and compares what returns with what was sent. Bulk carries its own field description, so
// no shipped message type is involved. roundTrip writes the frame, cuts off what stands before the
// fields and reads the rest against the same description. Counts of 65536 must yield no frame.
struct Bulk : IMessage {
  std::vector<int> values;
  std::vector<std::uint8_t> raw;
  std::string text;
  int after = 0;  // a field behind the large ones: the reader stays in step
  static const MessageType& type() {
    static const MessageType t = MessageType::of<Bulk>(
        7, "Bulk",
        {MessageType::prop("values", {"Array", "int"}, &Bulk::values), MessageType::prop("raw", {"ByteArray"}, &Bulk::raw),
         MessageType::prop("text", {"String"}, &Bulk::text), MessageType::prop("after", {"int"}, &Bulk::after)});
    return t;
  }
  const MessageType& clazz() const override { return type(); }
};

std::shared_ptr<Bulk> roundTrip(const Bulk& sent) {
  MessgUtil codec;
  auto frame = codec.writeMsg(sent);
  EXPECT_TRUE(frame) << codec.lastError();
  if (!frame) return nullptr;
  // The head is cut off and readShort takes the message id, so readMsg starts exactly at the first
  // field.
  CppData body(std::vector<std::uint8_t>(frame->bytes().begin() + PackageHead::headLen, frame->bytes().end()));
  body.readShort();
  auto back = std::dynamic_pointer_cast<Bulk>(codec.readMsg(body, Bulk::type()));
  EXPECT_TRUE(back) << codec.lastError();
  return back;
}

TEST(LargeCounts, EveryCountUpTo65535ComesBackAsWritten) {
  struct Case {
    std::size_t values, rawBytes, textBytes;
  };
  // 32767 is the largest count a signed 16-bit number holds, 32768 the first that would turn
  // negative, and 65535 the largest that fits unsigned.
  const Case cases[] = {{40000, 40000, 40000}, {32767, 32768, 32768}, {65535, 65535, 65535}, {0, 0, 0}};
  for (const auto& c : cases) {
    Bulk sent;
    for (std::size_t i = 0; i < c.values; ++i) sent.values.push_back(static_cast<int>(i) - 20000);
    sent.raw.assign(c.rawBytes, 0xA5);
    sent.text.assign(c.textBytes, 'z');
    sent.after = 77;
    auto back = roundTrip(sent);
    ASSERT_TRUE(back) << c.values;
    EXPECT_EQ(back->values, sent.values) << c.values;
    EXPECT_EQ(back->raw, sent.raw) << c.rawBytes;
    EXPECT_EQ(back->text, sent.text) << c.textBytes;
    EXPECT_EQ(back->after, 77) << c.values;
  }
}

TEST(LargeCounts, ACountPast65535IsRefusedRatherThanCut) {
  MessgUtil codec;
  Bulk tooMany;
  // 65536 needs 17 bits; cut to 16 it would be written as 0.
  tooMany.values.assign(65536, 1);
  EXPECT_FALSE(codec.writeMsg(tooMany));
  Bulk tooLong;
  tooLong.raw.assign(65536, 1);
  EXPECT_FALSE(codec.writeMsg(tooLong));
}

}  // namespace
}  // namespace dorvane
