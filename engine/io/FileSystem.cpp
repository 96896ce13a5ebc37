/*
 * Joins relative paths from data onto two stored roots and runs reads, writes, listings, moves and
 * removals on the result. Path-taking operations get their absolute path through resolve, which
 * wants the root set and the text accepted by safeRelativePath; its empty optional becomes the
 * caller's own empty result or false. Reading, writing and tree removal go to the Files.h helpers,
 * and the std::filesystem calls take an error_code so that a disk error is reported instead of
 * thrown. The two roots are the only state, so nothing under a root can be reached before its
 * setter has run.
 */
#include "engine/io/FileSystem.h"

#include <algorithm>
#include <cstdio>
#include <system_error>

#include "engine/io/Files.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

// Works on the text alone, so the folder need not exist and links stay as they are. With working
// folder /srv, "data/../store/" becomes /srv/store. An empty argument stays empty, which resolve
// reads as a root not set.
fs::path makeRoot(const fs::path& dir) {
  if (dir.empty()) return {};
  std::error_code ec;
  fs::path abs = fs::absolute(dir, ec);
  if (ec) abs = dir;
  abs = abs.lexically_normal();
  // "a/b/" normalises to "a/b/" with an empty file name; drop it so joins read cleanly.
  if (!abs.has_filename() && abs != abs.root_path()) abs = abs.parent_path();
  return abs;
}

// The refused text goes to the trace with control bytes shown as escapes, so a NUL or a newline
// from data cannot cut or forge trace lines.
std::string printable(std::string_view text) {
  std::string out;
  // Unsigned, because bytes from 0x80 up could be negative as plain char and pass for control
  // bytes; this way UTF-8 text goes through unchanged. A newline comes out as the four characters
  // \x0a.
  for (unsigned char c : text) {
    if (c < 0x20 || c == 0x7f) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02x", c);
      out += buf;
    } else {
      out.push_back(static_cast<char>(c));
    }
  }
  return out;
}

std::vector<std::string> listFolder(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  if (ec) return names;
  // increment(ec) is used since ++ would throw. On an error the iterator becomes the end, so the
  // names read so far are still returned.
  for (fs::directory_iterator end; it != end; it.increment(ec)) {
    if (ec) break;
    std::string name = it->path().filename().string();
    if (!isTemporaryFileName(name)) names.push_back(std::move(name));
  }
  // Directory order is unspecified; sorting makes the result repeatable.
  std::sort(names.begin(), names.end());
  return names;
}

void traceRefused(std::string_view rootName, std::string_view rel) {
  // A string_view need not end in a NUL, so the length is passed as the precision, which printf
  // takes as an int.
  std::fprintf(stderr, "[io] refused path outside the %.*s directory: \"%s\"\n", static_cast<int>(rootName.size()),
               rootName.data(), printable(rel).c_str());
}

bool isRegularFile(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

}  // namespace

FileSystem& FileSystem::getInstance() {
  static FileSystem instance;
  return instance;
}

void FileSystem::setAppDir(const fs::path& dir) { appDir_ = makeRoot(dir); }

void FileSystem::setStorageDir(const fs::path& dir) { storageDir_ = makeRoot(dir); }

std::optional<fs::path> FileSystem::resolve(const fs::path& root, std::string_view rootName,
                                            std::string_view rel) const {
  if (root.empty()) {
    std::fprintf(stderr, "[io] %.*s directory not set; cannot reach \"%s\"\n", static_cast<int>(rootName.size()),
                 rootName.data(), printable(rel).c_str());
    return std::nullopt;
  }
  auto safe = safeRelativePath(rel);
  if (!safe) {
    traceRefused(rootName, rel);
    return std::nullopt;
  }
  // Joining an empty path would add a trailing slash, and "/srv/store/" does not compare equal to
  // "/srv/store". The guards that compare a result with storageDir_ rely on this early return.
  if (safe->empty()) return root;
  return root / *safe;
}

std::optional<fs::path> FileSystem::resolveApp(std::string_view rel) const {
  return resolve(appDir_, "application", rel);
}

std::optional<fs::path> FileSystem::resolveStorage(std::string_view rel) const {
  return resolve(storageDir_, "storage", rel);
}

std::optional<std::string> FileSystem::readApp(std::string_view rel) const {
  auto p = resolveApp(rel);
  return p ? readFileAbsolute(*p) : std::nullopt;
}

std::optional<std::string> FileSystem::readStorage(std::string_view rel) const {
  auto p = resolveStorage(rel);
  return p ? readFileAbsolute(*p) : std::nullopt;
}

std::optional<fs::path> FileSystem::resolveStorageOrApp(std::string_view rel) const {
  // Checked once, so a refused path writes one trace line rather than one per root.
  if (!safeRelativePath(rel)) {
    traceRefused("storage or application", rel);
    return std::nullopt;
  }
  // An unset root is skipped here, since resolve would trace it as an error although the other
  // root may have the file.
  if (!storageDir_.empty()) {
    // Asking for a regular file keeps a storage folder of the same name from hiding the packaged
    // file.
    if (auto p = resolveStorage(rel); p && isRegularFile(*p)) return p;
  }
  if (!appDir_.empty()) {
    if (auto p = resolveApp(rel); p && isRegularFile(*p)) return p;
  }
  return std::nullopt;
}

std::optional<std::string> FileSystem::readStorageOrApp(std::string_view rel) const {
  // The root is chosen before reading: if the chosen file then cannot be read, the result is empty
  // and the other root is not tried.
  auto p = resolveStorageOrApp(rel);
  return p ? readFileAbsolute(*p) : std::nullopt;
}

bool FileSystem::writeStorage(std::string_view rel, std::string_view bytes) {
  auto p = resolveStorage(rel);
  if (!p) return false;
  // "", "." and "a/.." all resolve to the root. If the storage folder did not exist yet, the write
  // would put a file in its place.
  if (*p == storageDir_) {
    std::fprintf(stderr, "[io] refused to write over the storage directory itself\n");
    return false;
  }
  return writeFileAbsolute(*p, bytes);
}

bool FileSystem::existsApp(std::string_view rel) const {
  auto p = resolveApp(rel);
  std::error_code ec;
  return p && fs::exists(*p, ec);
}

bool FileSystem::existsStorage(std::string_view rel) const {
  auto p = resolveStorage(rel);
  std::error_code ec;
  return p && fs::exists(*p, ec);
}

bool FileSystem::isFolderApp(std::string_view rel) const {
  auto p = resolveApp(rel);
  std::error_code ec;
  return p && fs::is_directory(*p, ec);
}

bool FileSystem::isFolderStorage(std::string_view rel) const {
  auto p = resolveStorage(rel);
  std::error_code ec;
  return p && fs::is_directory(*p, ec);
}

std::vector<std::string> FileSystem::listApp(std::string_view relFolder) const {
  auto p = resolveApp(relFolder);
  return p ? listFolder(*p) : std::vector<std::string>{};
}

std::vector<std::string> FileSystem::listStorage(std::string_view relFolder) const {
  auto p = resolveStorage(relFolder);
  return p ? listFolder(*p) : std::vector<std::string>{};
}

bool FileSystem::makeStorageDir(std::string_view rel) {
  auto p = resolveStorage(rel);
  if (!p) return false;
  std::error_code ec;
  fs::create_directories(*p, ec);
  // The return value of create_directories is false for a folder that was already there, so the
  // outcome is judged by the error and by what exists afterwards.
  if (ec || !fs::is_directory(*p, ec)) {
    std::fprintf(stderr, "[io] cannot create folder %s\n", p->c_str());
    return false;
  }
  return true;
}

bool FileSystem::removeStorage(std::string_view rel) {
  auto p = resolveStorage(rel);
  if (!p) return false;
  // Without this, a path such as "a/.." would hand the whole storage tree to the recursive
  // removal.
  if (*p == storageDir_) {
    std::fprintf(stderr, "[io] refused to remove the storage directory itself\n");
    return false;
  }
  return removeTreeAbsolute(*p);
}

bool FileSystem::renameStorage(std::string_view from, std::string_view to) {
  auto source = resolveStorage(from);
  auto target = resolveStorage(to);
  // Both paths are resolved before the test, so each refused one gets its trace line. Missing
  // parent folders of the target are not created; the rename then fails and is traced.
  if (!source || !target || *source == storageDir_ || *target == storageDir_) return false;
  std::error_code ec;
  fs::rename(*source, *target, ec);
  if (ec) {
    std::fprintf(stderr, "[io] cannot move %s to %s: %s\n", source->c_str(), target->c_str(), ec.message().c_str());
    return false;
  }
  return true;
}

}  // namespace engine
