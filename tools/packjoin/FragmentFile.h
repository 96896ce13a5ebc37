#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace packjoin {

// Whole-file reads and writes for the joins, reporting failures as messages.
class FragmentFile {
public:
    // Authored files are small; a larger one is a mistake (a picture dropped in the wrong folder).
    static constexpr std::uintmax_t kMaxBytes = 16u * 1024u * 1024u;

    static bool read(const std::filesystem::path& file, std::string& content, std::string& error);
    // Writes beside the target and renames, so a reader never sees half a file.
    static bool write(const std::filesystem::path& file, const std::string& content,
                      std::string& error);
};

}  // namespace packjoin
