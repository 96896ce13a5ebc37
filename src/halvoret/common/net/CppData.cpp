#include "halvoret/common/net/CppData.h"

namespace dorvane {

bool CppData::writeText(std::string_view text) {
  if (text.size() > kMaxFieldBytes) return false;
  return writeUTF(text);
}

std::string CppData::readText() { return readUTF(); }

bool CppData::writeByteArray(const std::vector<std::uint8_t>& bytes) {
  if (bytes.size() > kMaxFieldBytes) return false;
  writeShort(static_cast<std::int32_t>(bytes.size()));
  writeBytes(bytes);
  return true;
}

std::vector<std::uint8_t> CppData::readByteArray() {
  // Unsigned, so every count the writer accepts (up to 65535) reads back as written.
  const std::uint16_t count = readUnsignedShort();
  if (failed() || count == 0) return {};
  return readBytes(count);
}

}  // namespace dorvane
