/*
 * Pins down how ByteArray encodes, decodes and refuses data, one rule to a test. Reads and writes
 * share one position, so a test that wrote something rewinds with setPosition(0) before reading it
 * back. A read that would pass the end gives zero or empty text, leaves the position where it was
 * and sets the failure flag, which the tests reset with clearError() or clear().
 */
#include "engine/net/ByteArray.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace engine {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(ByteArray, WritesBigEndianAndReadsTheSameValuesBack) {
  ByteArray b;
  b.writeInt(-2);
  b.writeShort(65535);
  ASSERT_TRUE(b.writeUTF("世"));
  // -2 is FF FF FF FE in two's complement. The text is preceded by its length in bytes, 3, not by
  // its one character.
  EXPECT_EQ(b.bytes(), (Bytes{0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0x00, 0x03, 0xE4, 0xB8, 0x96}));

  b.setPosition(0);
  EXPECT_EQ(b.readInt(), -2);
  EXPECT_EQ(b.readUnsignedShort(), 65535);
  EXPECT_EQ(b.readUTF(), "世");
  EXPECT_EQ(b.bytesAvailable(), 0u);
  EXPECT_FALSE(b.failed());
}

TEST(ByteArray, SignedAndUnsignedReadsOfTheSameBytes) {
  struct Case {
    Bytes bytes;
    std::int32_t asSigned;
    std::uint32_t asUnsigned;
  };
  // AB CD shows the sign rule: unsigned it is 43981, and with the top bit set the signed value is
  // 43981 - 65536 = -21555. With two zero bytes in front it is a four-byte value whose top bit is
  // clear, so both readings agree.
  const Case cases[] = {
      {{0xFF}, -1, 255},
      {{0x80}, -128, 128},
      {{0x7F}, 127, 127},
      {{0xFF, 0xFE}, -2, 65534},
      {{0x80, 0x00}, -32768, 32768},
      {{0xAB, 0xCD}, -21555, 43981},
      {{0x00, 0x00, 0xAB, 0xCD}, 43981, 43981},
      {{0x80, 0x00, 0x00, 0x00}, INT_MIN, 0x80000000u},
      {{0xFF, 0xFF, 0xFF, 0xFF}, -1, 0xFFFFFFFFu},
  };
  for (const auto& c : cases) {
    // Two arrays over the same bytes, because the first read would move the position for the
    // second.
    ByteArray s(c.bytes), u(c.bytes);
    std::int32_t sv = 0;
    std::uint32_t uv = 0;
    switch (c.bytes.size()) {
      case 1: sv = s.readByte(); uv = u.readUnsignedByte(); break;
      case 2: sv = s.readShort(); uv = u.readUnsignedShort(); break;
      default: sv = s.readInt(); uv = u.readUnsignedInt(); break;
    }
    EXPECT_EQ(sv, c.asSigned) << c.bytes.size() << "-byte case";
    EXPECT_EQ(uv, c.asUnsigned) << c.bytes.size() << "-byte case";
  }
}

TEST(ByteArray, WritesKeepOnlyTheLowBitsOfWideValues) {
  ByteArray b;
  b.writeByte(0x1FF);
  b.writeShort(0x12345);
  b.writeBoolean(true);
  b.writeUnsignedInt(0xDEADBEEF);
  // 0x1FF keeps FF and 0x12345 keeps 23 45; the higher bits are dropped without an error.
  EXPECT_EQ(b.bytes(), (Bytes{0xFF, 0x23, 0x45, 0x01, 0xDE, 0xAD, 0xBE, 0xEF}));
}

TEST(ByteArray, ReadingPastTheEndIsRefusedWithoutConsuming) {
  ByteArray b(Bytes{0x00, 0x01, 0x02});
  // Four bytes are asked for and three are there, so none is taken.
  EXPECT_EQ(b.readInt(), 0);
  EXPECT_TRUE(b.failed());
  EXPECT_EQ(b.position(), 0u);
  EXPECT_EQ(b.bytesAvailable(), 3u);

  // The buffer still reads what is there.
  b.clearError();
  EXPECT_EQ(b.readShort(), 1);
  EXPECT_EQ(b.readUnsignedByte(), 2);
  EXPECT_FALSE(b.failed());
  EXPECT_EQ(b.readUnsignedByte(), 0);
  EXPECT_TRUE(b.failed());
  // At the end even one byte is refused, by both forms: one gives an empty result, the other
  // returns false and leaves the sink untouched.
  EXPECT_TRUE(b.readBytes(1).empty());
  ByteArray sink;
  EXPECT_FALSE(b.readBytes(sink, 1));
  EXPECT_EQ(sink.length(), 0u);
}

TEST(ByteArray, TextWhoseCountPassesTheEndIsRefusedWhole) {
  // Claims 5 bytes of text, holds 2: neither the count nor the text is taken.
  ByteArray b(Bytes{0x00, 0x05, 'a', 'b'});
  EXPECT_EQ(b.readUTF(), "");
  EXPECT_TRUE(b.failed());
  EXPECT_EQ(b.position(), 0u);

  ByteArray c(Bytes{'a', 'b'});
  EXPECT_EQ(c.readUTFBytes(3), "");
  EXPECT_TRUE(c.failed());
  c.clearError();
  EXPECT_EQ(c.readUTFBytes(2), "ab");
}

TEST(ByteArray, TextLengthLimitOfTheSixteenBitCount) {
  ByteArray b;
  EXPECT_TRUE(b.writeUTF(std::string(ByteArray::kMaxUtfBytes, 'x')));
  // The 2 is the size of the count in front of the text.
  EXPECT_EQ(b.length(), ByteArray::kMaxUtfBytes + 2);
  EXPECT_FALSE(b.writeUTF(std::string(ByteArray::kMaxUtfBytes + 1, 'x')));
  // The length is unchanged, so a refused text does not leave its count behind either.
  EXPECT_EQ(b.length(), ByteArray::kMaxUtfBytes + 2);

  ByteArray e;
  EXPECT_TRUE(e.writeUTF(""));
  EXPECT_EQ(e.bytes(), (Bytes{0x00, 0x00}));
  e.setPosition(0);
  EXPECT_EQ(e.readUTF(), "");
  // An empty text and a refused read both give "", and only failed() tells them apart.
  EXPECT_FALSE(e.failed());
}

TEST(ByteArray, MalformedUtf8FromTheWireIsReplaced) {
  const std::string fffd = "\xEF\xBF\xBD";
  struct Case {
    Bytes bytes;
    std::string text;
  };
  // Each byte that cannot be decoded gives a replacement character of its own, so a bad sequence
  // of three bytes turns into three of them.
  const Case cases[] = {
      {{'a', 0xFF, 'b'}, "a" + fffd + "b"},
      {{0xE4, 0xB8}, fffd + fffd},                  // cut short
      {{0xC0, 0xAF}, fffd + fffd},                  // overlong "/"
      {{0xED, 0xA0, 0x80}, fffd + fffd + fffd},     // surrogate
      {{0xF4, 0x90, 0x80, 0x80}, fffd + fffd + fffd + fffd},  // past U+10FFFF
      {{0xF0, 0x9F, 0x98, 0x80}, "\xF0\x9F\x98\x80"},  // a valid 4-byte sequence stays
  };
  for (const auto& c : cases) {
    ByteArray b(c.bytes);
    EXPECT_EQ(b.readUTFBytes(c.bytes.size()), c.text);
  }
}

TEST(ByteArray, AppendLeavesThePositionAndDiscardDropsWhatWasRead) {
  ByteArray b;
  b.writeShort(7);
  b.setPosition(0);
  const std::uint8_t more[] = {0x00, 0x09};
  // Appending goes to the end wherever the position is, so the unread 7 still comes first.
  b.append(more, sizeof more);
  EXPECT_EQ(b.position(), 0u);
  EXPECT_EQ(b.readShort(), 7);
  // The two bytes already read are cut off the front and the position moves back to 0, leaving
  // just 00 09.
  b.discardRead();
  EXPECT_EQ(b.position(), 0u);
  EXPECT_EQ(b.length(), 2u);
  EXPECT_EQ(b.readShort(), 9);
}

TEST(ByteArray, WritesOverwriteAtThePositionThenExtend) {
  ByteArray b(Bytes{1, 2, 3});
  b.setPosition(2);
  // At position 2 of 3 bytes, 0A replaces the 3 and 0B extends the array to four.
  b.writeShort(0x0A0B);
  EXPECT_EQ(b.bytes(), (Bytes{1, 2, 0x0A, 0x0B}));
  b.setPosition(100);
  // A position past the end is held at the length.
  EXPECT_EQ(b.position(), 4u);
}

TEST(ByteArray, PutIntPatchesALengthInPlace) {
  ByteArray b;
  b.writeInt(0);
  b.writeInt(1);
  b.writeShort(2);
  // The length is 10, so 10 - 8 = 2 is the number of bytes after the two leading integers. It
  // replaces the 1 at offset 4, and the position stays at the end for further writes.
  EXPECT_TRUE(b.putInt(4, static_cast<std::int32_t>(b.length()) - 8));
  EXPECT_EQ(b.position(), 10u);
  EXPECT_EQ(b.bytes(), (Bytes{0, 0, 0, 0, 0, 0, 0, 2, 0, 2}));
  // Four bytes from offset 7 would reach index 10, one past the last. Patching never extends the
  // array.
  EXPECT_FALSE(b.putInt(7, 1));
  EXPECT_FALSE(b.putInt(11, 1));
}

TEST(ByteArray, ClearForgetsBytesPositionAndError) {
  ByteArray b(Bytes{1});
  // One byte is too short for an integer, so this sets the error that clear() has to remove.
  b.readInt();
  b.clear();
  EXPECT_EQ(b.length(), 0u);
  EXPECT_EQ(b.position(), 0u);
  EXPECT_FALSE(b.failed());
}

}  // namespace
}  // namespace engine
