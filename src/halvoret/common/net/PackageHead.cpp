/*
 * Writes and reads the fixed frame head. getHead and parse must go through the fields in the same
 * order and widths, since nothing in the bytes marks where a field starts.
 */
#include "halvoret/common/net/PackageHead.h"

#include <cstdio>

namespace dorvane {

CppData PackageHead::getHead(int msgId) {
  CppData buffer;
  buffer.writeInt(FLAG_HEAD);
  // The length is unknown until the fields are written. A frame with one int field has 15 + 2 + 4
  // = 21 bytes, so its bodySize is 13 and bodyLength() gives 6.
  buffer.writeInt(1);
  buffer.writeByte(FLAG_SS);
  buffer.writeByte(FLAG_TYPE);
  buffer.writeByte(FLAG_ENCRYPT);
  buffer.writeInt(FLAG_OTHER);
  buffer.writeShort(msgId);
  return buffer;
}

bool PackageHead::checkFlag(std::int32_t flag) {
  if (flag == FLAG_HEAD) return true;
  std::fprintf(stderr, "[SocketDataError] : pakeageHead flag error!\n");
  return false;
}

// Only reads; judging the flag is left to checkFlag.
void PackageHead::parse(engine::ByteArray& input) {
  flag = input.readInt();
  bodySize = input.readInt();
  ssFlag = input.readByte();
  type = input.readByte();
  isEncryption = input.readByte();
  other = input.readInt();
}

}  // namespace dorvane
