#pragma once
// File helpers on absolute paths (for tools and tests), the containment rule for relative paths
// that come from data, and the default storage folder. None of them throws on I/O errors.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The normal form of a relative path taken from data ("a/./b" -> "a/b", "a/../b" -> "b", "" or "."
// -> "" meaning the root itself), or empty when the path could reach outside its root: an
// absolute path, ".." climbing above the root, a NUL byte, or a backslash (which other systems
// read as a separator).
std::optional<std::string> safeRelativePath(std::string_view rel);

// The whole file as bytes; empty when it is missing, not a regular file, or unreadable.
std::optional<std::string> readFileAbsolute(const std::filesystem::path& path);

// Writes the bytes to a temporary file in the same folder, flushes it to disk, renames it over
// `path` and flushes the folder, so readers (and a crash or a power loss) see either the old file
// or the whole new one. Missing folders are created. False on any failure, leaving no temporary
// file behind. The temporaries of `path` that a killed write left are removed first; those of a
// write still under way stay.
bool writeFileAbsolute(const std::filesystem::path& path, std::string_view bytes);

// Deletes a file or a folder with all its content; true also when nothing was there. Refuses
// relative paths and the file-system root.
bool removeTreeAbsolute(const std::filesystem::path& path);

// Whether a file name is one of writeFileAbsolute's temporary files (a crash can leave one).
bool isTemporaryFileName(std::string_view name);

// $XDG_DATA_HOME/dorvane when that variable holds an absolute path, else ~/.local/share/dorvane.
std::filesystem::path defaultStorageDir();

}  // namespace engine
