#pragma once
// Helpers the client suites share: temporary folders, file roots pointed at them, and the built
// application directory's tables.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>

#include "engine/data/XmlDocument.h"
#include "engine/io/FileSystem.h"

namespace dorvane::testing {

class TempDir {
 public:
  TempDir() {
    std::error_code ec;
    std::string tmpl = (std::filesystem::temp_directory_path(ec) / "dorvane-client-XXXXXX").string();
    if (ec) tmpl = "/tmp/dorvane-client-XXXXXX";
    if (::mkdtemp(tmpl.data()) != nullptr) path_ = tmpl;
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  ~TempDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& rel) const { return path_ / rel; }

  // Writes a file below the folder, creating its folders.
  void write(const std::string& rel, const std::string& bytes) const {
    const auto p = path_ / rel;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
  }

 private:
  std::filesystem::path path_;
};

// An application directory and a storage directory of their own, set as the file roots for the
// life of the object; the previous roots come back afterwards.
class FileRoots {
 public:
  FileRoots() : oldApp_(engine::FileSystem::getInstance().appDir()), oldStorage_(engine::FileSystem::getInstance().storageDir()) {
    engine::FileSystem::getInstance().setAppDir(app.path());
    engine::FileSystem::getInstance().setStorageDir(storage.path());
  }
  ~FileRoots() {
    engine::FileSystem::getInstance().setAppDir(oldApp_);
    engine::FileSystem::getInstance().setStorageDir(oldStorage_);
  }
  TempDir app;
  TempDir storage;

 private:
  std::filesystem::path oldApp_;
  std::filesystem::path oldStorage_;
};

// The application directory the build assembled (package/ plus generated files).
inline std::filesystem::path builtAppDir() {
  const char* dir = std::getenv("DORVANE_APP_DIR");
  return dir && *dir ? std::filesystem::path(dir) : std::filesystem::path("app");
}

inline std::string readFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A shipped table of the built application directory, parsed.
inline std::shared_ptr<const engine::XmlDocument> shippedTable(const std::string& name) {
  return std::make_shared<engine::XmlDocument>(
      engine::XmlDocument::parse(readFile(builtAppDir() / "config" / (name + ".xml"))));
}

}  // namespace dorvane::testing
