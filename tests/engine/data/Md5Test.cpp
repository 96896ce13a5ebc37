/*
 * Checks md5Hex against fixed digests and shows that its text and byte forms agree.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/data/Md5.h"

namespace engine {
namespace {

TEST(Md5, KnownDigestsInLowercaseHex) {
  struct Case {
    const char* text;
    const char* digest;
  };
  const Case cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
      {"\xE4\xB8\xAD", "aed1dfbc31703955e64806b799b67645"},
  };
  for (const Case& c : cases) EXPECT_EQ(md5Hex(c.text), c.digest) << c.text;
}

TEST(Md5, BytesFormHashesEveryByteIncludingNul) {
  // The explicit length keeps all three bytes; built from the literal alone, the string would end
  // at the NUL.
  const std::string withNul("a\0b", 3);
  const std::vector<std::uint8_t> bytes = {'a', 0, 'b'};
  EXPECT_EQ(md5Hex(bytes), md5Hex(withNul));
  // These digests would be equal if hashing stopped at the NUL.
  EXPECT_NE(md5Hex(withNul), md5Hex("a"));
  EXPECT_EQ(md5Hex(std::span<const std::uint8_t>()), "d41d8cd98f00b204e9800998ecf8427e");
}

}  // namespace
}  // namespace engine
