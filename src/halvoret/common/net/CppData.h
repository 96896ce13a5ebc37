#pragma once
// The byte buffer of the chat socket's frames and bodies: a growable big-endian byte array with one
// read/write position, plus the wire rules of its texts and raw byte fields. An absent or empty
// text goes out as the count 0 alone; a text or byte field that does not fit its unsigned 16-bit
// count is refused, never cut.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/ByteArray.h"

namespace dorvane {

class CppData : public engine::ByteArray {
 public:
  // The longest text or byte field a 16-bit count can announce.
  static constexpr std::size_t kMaxFieldBytes = 65535;

  CppData() = default;
  explicit CppData(std::vector<std::uint8_t> bytes) : engine::ByteArray(std::move(bytes)) {}

  // False (nothing written) for a text of more than 65535 UTF-8 bytes.
  bool writeText(std::string_view text);
  std::string readText();

  // A 16-bit byte count, then the bytes. False (nothing written) past 65535 bytes.
  bool writeByteArray(const std::vector<std::uint8_t>& bytes);
  // The count is read unsigned, so every field the writer accepts comes back whole.
  std::vector<std::uint8_t> readByteArray();
};

}  // namespace dorvane
