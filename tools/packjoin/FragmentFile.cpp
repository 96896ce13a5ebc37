/*
 * Reads and writes whole files in binary mode, so line endings pass through unchanged, and reports
 * each failure as a message that starts with the path.
 */
#include "tools/packjoin/FragmentFile.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace packjoin {

namespace fs = std::filesystem;

bool FragmentFile::read(const fs::path& file, std::string& content, std::string& error) {
    std::error_code ec;
    // False for a folder as well as for a missing path, so both get this message.
    if (!fs::is_regular_file(file, ec)) {
        error = file.string() + ": no such fragment file";
        return false;
    }
    // The size is checked before loading, so an oversized file is never pulled into memory.
    const auto size = fs::file_size(file, ec);
    if (ec) {
        error = file.string() + ": cannot read: " + ec.message();
        return false;
    }
    if (size > kMaxBytes) {
        error = file.string() + ": too large for a fragment (over 16 MiB)";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in && !in.eof()) {
        error = file.string() + ": read error";
        return false;
    }
    return true;
}

bool FragmentFile::write(const fs::path& file, const std::string& content, std::string& error) {
    std::error_code ec;
    // The error code is not tested here; a folder that could not be made shows up as the failed
    // write below.
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    const fs::path temp = file.string() + ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << content;
        // Closing flushes the buffer, so a late failure such as a full disk is seen by the test
        // that follows.
        out.close();
        if (!out) {
            error = temp.string() + ": cannot be written";
            fs::remove(temp, ec);
            return false;
        }
    }
    fs::rename(temp, file, ec);
    if (ec) {
        error = file.string() + ": cannot be replaced: " + ec.message();
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace packjoin
