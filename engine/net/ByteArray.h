#pragma once
// A growable big-endian byte buffer with one read/write position, as the socket protocol uses it.
// Writes go at the position (overwriting, then extending); reads take from the position. A read
// that needs more bytes than are left takes nothing, returns a default and sets failed(), so a
// short or hostile frame can never make a reader step outside the buffer.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ByteArray {
 public:
  // Largest text writeUTF can prefix with its 16-bit count.
  static constexpr std::size_t kMaxUtfBytes = 65535;

  ByteArray() = default;
  explicit ByteArray(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

  std::size_t length() const { return bytes_.size(); }
  std::size_t position() const { return pos_; }
  // Clamped to the length: there is nothing to read or overwrite beyond it.
  void setPosition(std::size_t pos) { pos_ = pos < bytes_.size() ? pos : bytes_.size(); }
  std::size_t bytesAvailable() const { return bytes_.size() - pos_; }
  const std::vector<std::uint8_t>& bytes() const { return bytes_; }
  const std::uint8_t* data() const { return bytes_.data(); }

  // Empties the buffer, rewinds and forgets a failed read.
  void clear();
  // Set by the first read that asked for more than bytesAvailable(); stays until clearError().
  bool failed() const { return failed_; }
  void clearError() { failed_ = false; }

  void writeBoolean(bool v) { writeByte(v ? 1 : 0); }
  // The low 8, 16 or 32 bits of the value, high byte first.
  void writeByte(std::int32_t v);
  void writeShort(std::int32_t v);
  void writeInt(std::int32_t v);
  void writeUnsignedInt(std::uint32_t v);
  // A 16-bit byte count and the UTF-8 bytes. Refuses (returns false, writes nothing) a text that
  // does not fit the count.
  bool writeUTF(std::string_view text);
  // The UTF-8 bytes alone.
  void writeUTFBytes(std::string_view text);
  void writeBytes(const std::uint8_t* src, std::size_t n);
  void writeBytes(const std::vector<std::uint8_t>& src) { writeBytes(src.data(), src.size()); }

  bool readBoolean() { return readUnsignedByte() != 0; }
  std::int8_t readByte();
  std::uint8_t readUnsignedByte();
  std::int16_t readShort();
  std::uint16_t readUnsignedShort();
  std::int32_t readInt();
  std::uint32_t readUnsignedInt();
  // Text from the wire: malformed UTF-8 comes back with U+FFFD in place of each bad sequence, so
  // nothing downstream (JSON writers, text layout) meets invalid UTF-8.
  std::string readUTF();
  std::string readUTFBytes(std::size_t n);
  // n raw bytes; an empty result and failed() when fewer are left.
  std::vector<std::uint8_t> readBytes(std::size_t n);
  // Moves n bytes from here to the end of dst. False (and nothing moved) when fewer are left.
  bool readBytes(ByteArray& dst, std::size_t n);

  // Adds received bytes at the end without moving the position.
  void append(const std::uint8_t* src, std::size_t n);
  // Drops the bytes before the position (already read), so a long-lived receive buffer does not
  // grow without bound. The position becomes 0.
  void discardRead();

  // Replaces bytes at a fixed offset without moving the position (length fields written after the
  // body is known). False when the range is outside the buffer.
  bool putInt(std::size_t offset, std::int32_t v);

 private:
  bool take(std::size_t n);
  void put(const std::uint8_t* src, std::size_t n);
  std::uint64_t readBig(std::size_t n);
  void writeBig(std::uint64_t v, std::size_t n);

  std::vector<std::uint8_t> bytes_;
  std::size_t pos_ = 0;
  bool failed_ = false;
};

}  // namespace engine
