/*
 * Reads and writes big-endian values at one shared position inside a byte vector. Writes funnel
 * through put(), which overwrites and then extends; reads first ask take() whether enough bytes
 * are left and move the position only after that. The position never passes the end of the vector,
 * which is what keeps the subtraction in bytesAvailable() from wrapping. Text read from the buffer
 * is repaired to valid UTF-8, while text written goes in unchanged.
 */
#include "engine/net/ByteArray.h"

#include <cstring>

namespace engine {

namespace {

// Length of the well-formed UTF-8 sequence at s[i], or 0 when it is malformed (overlong forms,
// surrogates and values past U+10FFFF included).
std::size_t validSequence(const std::uint8_t* s, std::size_t n, std::size_t i) {
  const std::uint8_t b = s[i];
  if (b < 0x80) return 1;
  std::size_t len = 0;
  std::uint8_t lo = 0x80, hi = 0xBF;
  // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII.
  if (b >= 0xC2 && b <= 0xDF) {
    len = 2;
  } else if (b >= 0xE0 && b <= 0xEF) {
    len = 3;
    // The second byte carries the special cases: after 0xE0 a value below 0xA0 would be overlong,
    // and after 0xED one above 0x9F would be a surrogate (ED A0 80 is U+D800).
    if (b == 0xE0) lo = 0xA0;
    if (b == 0xED) hi = 0x9F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    len = 4;
    // Likewise F0 needs at least 0x90 to avoid an overlong form, and F4 8F BF BF is U+10FFFF, the
    // last code point.
    if (b == 0xF0) lo = 0x90;
    if (b == 0xF4) hi = 0x8F;
  } else {
    return 0;
  }
  // Checked before the following bytes are touched, so a sequence cut off at the end is malformed.
  if (i + len > n) return 0;
  if (s[i + 1] < lo || s[i + 1] > hi) return 0;
  for (std::size_t k = 2; k < len; ++k)
    if (s[i + k] < 0x80 || s[i + k] > 0xBF) return 0;
  return len;
}

std::string sanitizedUtf8(const std::uint8_t* s, std::size_t n) {
  std::string out;
  out.reserve(n);
  for (std::size_t i = 0; i < n;) {
    std::size_t len = validSequence(s, n, i);
    if (len == 0) {
      out += "\xEF\xBF\xBD";
      // Only one byte is skipped, so a cut-off E2 82 gives two replacement characters and the
      // result can be longer than n.
      ++i;
    } else {
      out.append(reinterpret_cast<const char*>(s + i), len);
      i += len;
    }
  }
  return out;
}

}  // namespace

void ByteArray::clear() {
  bytes_.clear();
  pos_ = 0;
  failed_ = false;
}

// src must not point into bytes_, as the resize may move the storage.
void ByteArray::put(const std::uint8_t* src, std::size_t n) {
  if (n == 0) return;
  // Grows only by what is missing: 4 bytes written at position 2 of a 4-byte buffer make it 6
  // long.
  if (pos_ + n > bytes_.size()) bytes_.resize(pos_ + n);
  std::memcpy(bytes_.data() + pos_, src, n);
  pos_ += n;
}

void ByteArray::writeBig(std::uint64_t v, std::size_t n) {
  std::uint8_t buf[8];
  // Highest byte first: 0x1234 with n = 2 gives 0x12, then 0x34. n may be at most 8, the size of
  // buf.
  for (std::size_t i = 0; i < n; ++i) buf[i] = static_cast<std::uint8_t>(v >> (8 * (n - 1 - i)));
  put(buf, n);
}

void ByteArray::writeByte(std::int32_t v) { writeBig(static_cast<std::uint32_t>(v), 1); }
void ByteArray::writeShort(std::int32_t v) { writeBig(static_cast<std::uint32_t>(v), 2); }
void ByteArray::writeInt(std::int32_t v) { writeBig(static_cast<std::uint32_t>(v), 4); }
void ByteArray::writeUnsignedInt(std::uint32_t v) { writeBig(v, 4); }

bool ByteArray::writeUTF(std::string_view text) {
  if (text.size() > kMaxUtfBytes) return false;
  writeBig(text.size(), 2);
  writeUTFBytes(text);
  return true;
}

void ByteArray::writeUTFBytes(std::string_view text) {
  put(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

void ByteArray::writeBytes(const std::uint8_t* src, std::size_t n) {
  if (src == nullptr) return;
  put(src, n);
}

// Only checks and records a failure; the caller moves the position itself.
bool ByteArray::take(std::size_t n) {
  if (n > bytesAvailable()) {
    failed_ = true;
    return false;
  }
  return true;
}

std::uint64_t ByteArray::readBig(std::size_t n) {
  if (!take(n)) return 0;
  std::uint64_t v = 0;
  // Bytes 01 02 build up as 1, then 1 * 256 + 2 = 258.
  for (std::size_t i = 0; i < n; ++i) v = (v << 8) | bytes_[pos_ + i];
  pos_ += n;
  return v;
}

// The signed variants reinterpret the same bits, so a byte 0xFF reads as -1 here and as 255
// unsigned.
std::int8_t ByteArray::readByte() { return static_cast<std::int8_t>(readBig(1)); }
std::uint8_t ByteArray::readUnsignedByte() { return static_cast<std::uint8_t>(readBig(1)); }
std::int16_t ByteArray::readShort() { return static_cast<std::int16_t>(readBig(2)); }
std::uint16_t ByteArray::readUnsignedShort() { return static_cast<std::uint16_t>(readBig(2)); }
std::int32_t ByteArray::readInt() { return static_cast<std::int32_t>(readBig(4)); }
std::uint32_t ByteArray::readUnsignedInt() { return static_cast<std::uint32_t>(readBig(4)); }

std::string ByteArray::readUTF() {
  if (!take(2)) return {};
  const std::size_t start = pos_;
  const std::size_t n = readUnsignedShort();
  // With 00 05 61 left, the count says 5 but one byte follows, so the position returns to the
  // count and failed() is set. A receiver can append more, clear the error and read again.
  if (!take(n)) {
    // Leave the count unread too: the text was not there as a whole.
    pos_ = start;
    return {};
  }
  std::string s = sanitizedUtf8(bytes_.data() + pos_, n);
  pos_ += n;
  return s;
}

std::string ByteArray::readUTFBytes(std::size_t n) {
  if (!take(n)) return {};
  std::string s = sanitizedUtf8(bytes_.data() + pos_, n);
  pos_ += n;
  return s;
}

std::vector<std::uint8_t> ByteArray::readBytes(std::size_t n) {
  if (!take(n)) return {};
  auto first = bytes_.begin() + static_cast<std::ptrdiff_t>(pos_);
  std::vector<std::uint8_t> out(first, first + static_cast<std::ptrdiff_t>(n));
  pos_ += n;
  return out;
}

bool ByteArray::readBytes(ByteArray& dst, std::size_t n) {
  if (!take(n)) return false;
  if (&dst == this) {
    // Reading into itself: copy first, the append may reallocate.
    auto copy = readBytes(n);
    // The inner readBytes() has already advanced the position past the n bytes.
    append(copy.data(), copy.size());
    return true;
  }
  dst.append(bytes_.data() + pos_, n);
  pos_ += n;
  return true;
}

void ByteArray::append(const std::uint8_t* src, std::size_t n) {
  if (src == nullptr || n == 0) return;
  bytes_.insert(bytes_.end(), src, src + n);
}

// Unread bytes shift to the front, so offsets noted earlier, such as one kept for putInt(), no
// longer fit.
void ByteArray::discardRead() {
  bytes_.erase(bytes_.begin(), bytes_.begin() + static_cast<std::ptrdiff_t>(pos_));
  pos_ = 0;
}

bool ByteArray::putInt(std::size_t offset, std::int32_t v) {
  // Testing offset first keeps the subtraction from wrapping, and subtracting avoids an overflow
  // in offset + 4.
  if (offset > bytes_.size() || bytes_.size() - offset < 4) return false;
  const auto u = static_cast<std::uint32_t>(v);
  for (std::size_t i = 0; i < 4; ++i) bytes_[offset + i] = static_cast<std::uint8_t>(u >> (8 * (3 - i)));
  return true;
}

}  // namespace engine
