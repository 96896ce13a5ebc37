#pragma once
// MD5 digests as the server checks them: 32 lowercase hexadecimal characters.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace engine {

std::string md5Hex(std::string_view text);
std::string md5Hex(std::span<const std::uint8_t> bytes);

}  // namespace engine
