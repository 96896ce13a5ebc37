/*
 * Gives tests a private scratch folder with helpers to write and read whole files as raw bytes.
 * The folder lives as long as its TempDir object, so paths taken from it are dead once that object
 * goes out of scope.
 */
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace artgen::test {

inline constexpr const char* kCjkFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

// A fresh folder under the system temp directory, deleted with everything in it at the end.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "artgen-test-XXXXXX").string();
        // mkdtemp fills in the X's in place. On failure path_ stays empty, and the destructor then
        // deletes nothing.
        if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~TempDir() {
        // Taking an error code keeps a failed delete from throwing out of the destructor.
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    // A copy would delete the same folder a second time, while the other object still uses it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }

    // Creates missing parent folders and replaces an existing file. The stream is a temporary, so
    // the file is closed before the path is returned.
    std::filesystem::path write(const std::string& rel, const std::string& text) const {
        const auto file = path_ / rel;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }

    // A file that cannot be opened reads as an empty string, not as an error.
    static std::string read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

private:
    std::filesystem::path path_;
};

}  // namespace artgen::test
