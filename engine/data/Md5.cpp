#include "engine/data/Md5.h"

#include <cstdio>

#include <openssl/evp.h>

namespace engine {

namespace {

std::string digestHex(const void* data, std::size_t size) {
  unsigned char md[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  // Fails only when the crypto library offers no MD5 (a FIPS-only provider); callers then get "",
  // which no server accepts as a key, instead of a crash.
  if (EVP_Digest(data, size, md, &len, EVP_md5(), nullptr) != 1) {
    std::fprintf(stderr, "[data] MD5 digest unavailable\n");
    return {};
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(len * 2);
  for (unsigned int i = 0; i < len; ++i) {
    out.push_back(kHex[md[i] >> 4]);
    out.push_back(kHex[md[i] & 0x0f]);
  }
  return out;
}

}  // namespace

std::string md5Hex(std::string_view text) { return digestHex(text.data(), text.size()); }

std::string md5Hex(std::span<const std::uint8_t> bytes) { return digestHex(bytes.data(), bytes.size()); }

}  // namespace engine
