#pragma once
// The fixed 15-byte head of every chat socket frame, big-endian:
//   0  flag          4 bytes  43981 (00 00 AB CD)
//   4  bodySize      4 bytes  frame length - 8 (counts the 7 head bytes after it, the id, the fields)
//   8  ssFlag        1 byte   1
//   9  type          1 byte   1
//   10 isEncryption  1 byte   0 (bodies are never enciphered)
//   11 other         4 bytes  0
// The 2-byte message id and the fields follow it.

#include <cstddef>
#include <cstdint>

#include "engine/net/ByteArray.h"
#include "halvoret/common/net/CppData.h"

namespace dorvane {

class PackageHead {
 public:
  static constexpr std::int32_t FLAG_HEAD = 43981;
  static constexpr std::int32_t FLAG_SS = 1;
  static constexpr std::int32_t FLAG_TYPE = 1;
  static constexpr std::int32_t FLAG_ENCRYPT = 0;
  static constexpr std::int32_t FLAG_OTHER = 0;
  static constexpr std::size_t headLen = 15;
  // Head bytes after bodySize; bodySize counts them.
  static constexpr std::size_t myLen = 7;
  // Offset of bodySize in the frame.
  static constexpr std::size_t kBodySizeOffset = 4;

  std::int32_t flag = 0;
  std::int32_t bodySize = 0;
  std::int8_t ssFlag = 0;
  std::int8_t type = 0;
  std::int8_t isEncryption = 0;
  std::int32_t other = 0;

  // A new buffer with the 15 head bytes (bodySize the placeholder 1) and the 2-byte id; the
  // position at its end.
  static CppData getHead(int msgId);
  // False, with the debug line "[SocketDataError] : pakeageHead flag error!", for any other flag.
  static bool checkFlag(std::int32_t flag);

  // Reads the 15 head bytes from the input's position.
  void parse(engine::ByteArray& input);
  // The bytes after the head: the id and the fields. Negative for a bodySize below 7.
  long long bodyLength() const { return static_cast<long long>(bodySize) - static_cast<long long>(myLen); }
};

}  // namespace dorvane
