#pragma once
// The two roots the client reads and writes: the read-only application directory (the packaged
// files) and the writable storage directory (downloaded tables, settings files). Every path given
// here is relative to one root and comes from data (configuration, tables, replies), so a path
// that could leave its root is refused with one trace line instead of being followed. Nothing
// here throws; failures give an empty result or false.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class FileSystem {
 public:
  static FileSystem& getInstance();

  // Set at start, before any read. The paths are made absolute, so a later change of the working
  // folder does not move the roots.
  void setAppDir(const std::filesystem::path& dir);
  void setStorageDir(const std::filesystem::path& dir);
  const std::filesystem::path& appDir() const { return appDir_; }
  const std::filesystem::path& storageDir() const { return storageDir_; }

  // The absolute path of `rel` inside its root ("" is the root itself); empty when the root is not
  // set or the path is refused. The target need not exist.
  std::optional<std::filesystem::path> resolveApp(std::string_view rel) const;
  std::optional<std::filesystem::path> resolveStorage(std::string_view rel) const;

  // The whole file as bytes, or empty when it is missing, a folder, unreadable or refused.
  std::optional<std::string> readApp(std::string_view rel) const;
  std::optional<std::string> readStorage(std::string_view rel) const;
  // Storage first, then the application directory: files the server updated win over the
  // packaged copies.
  std::optional<std::string> readStorageOrApp(std::string_view rel) const;
  // The path of the file readStorageOrApp would read, or empty when neither root has it.
  std::optional<std::filesystem::path> resolveStorageOrApp(std::string_view rel) const;

  // Replaces the file whole (see writeFileAbsolute); missing folders are created.
  bool writeStorage(std::string_view rel, std::string_view bytes);

  bool existsApp(std::string_view rel) const;
  bool existsStorage(std::string_view rel) const;
  bool isFolderApp(std::string_view rel) const;
  bool isFolderStorage(std::string_view rel) const;

  // Names of the entries of a folder (files and folders), sorted by byte value; empty when the
  // folder is missing. Temporary files of unfinished writes are left out.
  std::vector<std::string> listApp(std::string_view relFolder) const;
  std::vector<std::string> listStorage(std::string_view relFolder) const;

  // Creates the folder and its parents; true when it exists afterwards.
  bool makeStorageDir(std::string_view rel);
  // Deletes a file or a folder with all its content; true also when nothing was there. The
  // storage root itself is never removed this way.
  bool removeStorage(std::string_view rel);
  // Moves a file to another name in storage at once, replacing a file of that name; false when
  // either path is refused, or is the root, or the move fails.
  bool renameStorage(std::string_view from, std::string_view to);

 private:
  FileSystem() = default;

  std::optional<std::filesystem::path> resolve(const std::filesystem::path& root, std::string_view rootName,
                                               std::string_view rel) const;

  std::filesystem::path appDir_;
  std::filesystem::path storageDir_;
};

}  // namespace engine
