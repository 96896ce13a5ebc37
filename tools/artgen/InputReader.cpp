/*
 * Loads a whole input file into memory for the readers, turning each failure into a message that
 * names the file.
 */
#include "tools/artgen/InputReader.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace artgen {

bool InputReader::readFile(const std::filesystem::path& file, std::uintmax_t maxBytes, const std::string& kind,
                           std::string& content, std::string& error) {
    // With an error code, file_size reports a missing file here instead of throwing. The limit is
    // checked before any content is loaded, so an oversized file costs no memory.
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) {
        error = file.string() + ": cannot read: " + ec.message();
        return false;
    }
    if (size > maxBytes) {
        error = file.string() + ": too large for " + kind;
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot be opened";
        return false;
    }
    content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = file.string() + ": read error";
        return false;
    }
    return true;
}

}  // namespace artgen
