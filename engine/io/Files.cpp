#include "engine/io/Files.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kTempMarker = ".tmp-";
constexpr std::size_t kTempSuffixLength = 6;  // the XXXXXX of mkstemp

// Owns a POSIX file descriptor.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  // Closes now and reports whether the close succeeded (a failed close can mean lost data).
  bool close() {
    int fd = fd_;
    fd_ = -1;
    return fd < 0 || ::close(fd) == 0;
  }

 private:
  int fd_;
};

void trace(const std::string& what, const fs::path& path, int err) {
  std::fprintf(stderr, "[io] %s %s: %s\n", what.c_str(), path.c_str(), std::strerror(err));
}

bool writeAll(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

fs::path homeDir() {
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') return home;
  std::vector<char> buf(16384);
  passwd pw{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found != nullptr && found->pw_dir != nullptr &&
      found->pw_dir[0] == '/') {
    return found->pw_dir;
  }
  return {};
}

void syncFolder(const fs::path& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    trace("cannot open folder to sync", folder, errno);
    return;
  }
  FileDescriptor dir(fd);
  if (::fsync(dir.get()) != 0) trace("cannot sync folder", folder, errno);
}

// Whether `name` is one of the temporaries that writing `target` makes: "." + target + ".tmp-XXXXXX".
bool isTemporaryOf(std::string_view name, std::string_view target) {
  return isTemporaryFileName(name) && name.size() == 1 + target.size() + kTempMarker.size() + kTempSuffixLength &&
         name.substr(1, target.size()) == target;
}

// Removes the temporaries of `target` that a killed or crashed write left in `folder`. A writer
// holds a lock on its temporary until it has renamed it, and the kernel drops the lock when the
// writer dies, so a temporary whose lock can be taken has no writer left; one still locked belongs
// to a write under way (another process, another thread) and stays.
void removeStaleTemporaries(const fs::path& folder, std::string_view target) {
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) return;
  const int dirFd = ::dirfd(dir);
  std::vector<std::string> stale;
  while (const dirent* e = ::readdir(dir)) {
    const std::string_view name = e->d_name;
    if (!isTemporaryOf(name, target)) continue;
    // Not following links: only a regular file this writer made is ever removed.
    const int fd = ::openat(dirFd, e->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    FileDescriptor file(fd);
    struct stat st {};
    if (::fstat(file.get(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    if (::flock(file.get(), LOCK_EX | LOCK_NB) != 0) continue;
    stale.emplace_back(name);
  }
  for (const std::string& name : stale) {
    if (::unlinkat(dirFd, name.c_str(), 0) != 0 && errno != ENOENT) trace("cannot remove", folder / name, errno);
  }
  ::closedir(dir);
}

}  // namespace

std::optional<std::string> safeRelativePath(std::string_view rel) {
  if (rel.find('\0') != std::string_view::npos) return std::nullopt;
  if (rel.find('\\') != std::string_view::npos) return std::nullopt;
  if (!rel.empty() && rel.front() == '/') return std::nullopt;
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (start <= rel.size()) {
    std::size_t end = rel.find('/', start);
    if (end == std::string_view::npos) end = rel.size();
    std::string_view part = rel.substr(start, end - start);
    if (part == "..") {
      if (parts.empty()) return std::nullopt;
      parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  std::string out;
  for (std::string_view part : parts) {
    if (!out.empty()) out.push_back('/');
    out.append(part);
  }
  return out;
}

std::optional<std::string> readFileAbsolute(const fs::path& path) {
  // Non-blocking so that a FIFO at the path cannot hang the frame; it is then refused below.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  FileDescriptor file(fd);
  struct stat st {};
  if (::fstat(file.get(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  std::string out;
  out.reserve(static_cast<std::size_t>(st.st_size));
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(file.get(), buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      trace("cannot read", path, errno);
      return std::nullopt;
    }
    if (n == 0) break;
    out.append(buf, static_cast<std::size_t>(n));
  }
  return out;
}

bool writeFileAbsolute(const fs::path& path, std::string_view bytes) {
  if (path.empty() || !path.has_filename()) {
    std::fprintf(stderr, "[io] cannot write to a path without a file name: %s\n", path.c_str());
    return false;
  }
  std::error_code ec;
  fs::path folder = path.parent_path();
  if (!folder.empty()) {
    fs::create_directories(folder, ec);
    if (ec) {
      trace("cannot create folder", folder, ec.value());
      return false;
    }
  }
  if (fs::is_directory(path, ec)) {
    trace("cannot write over folder", path, EISDIR);
    return false;
  }
  // Before the new temporary, so that space a killed write held is free for this one.
  removeStaleTemporaries(folder, path.filename().string());
  // The temporary file lives beside the target so that the rename never crosses file systems.
  std::string tmpl = (folder / ("." + path.filename().string() + std::string(kTempMarker) + "XXXXXX")).string();
  int fd = ::mkostemp(tmpl.data(), O_CLOEXEC);
  if (fd < 0) {
    trace("cannot create temporary file in", folder, errno);
    return false;
  }
  FileDescriptor file(fd);
  fs::path tmp = tmpl;
  // Tells a later writer that this temporary is no dead write's. It is taken on a handle of its
  // own, so that it outlasts the close below until the rename; one that cannot be taken only
  // leaves this write open to a sweep.
  FileDescriptor lock(::open(tmp.c_str(), O_RDONLY | O_CLOEXEC));
  if (lock.get() < 0 || ::flock(lock.get(), LOCK_EX | LOCK_NB) != 0) trace("cannot lock", tmp, errno);
  bool ok = ::fchmod(file.get(), 0644) == 0 && writeAll(file.get(), bytes) && ::fsync(file.get()) == 0;
  int err = errno;
  if (!file.close() && ok) {
    ok = false;
    err = errno;
  }
  if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    ::unlink(tmp.c_str());
    trace("cannot write", path, err);
    return false;
  }
  // The rename lives in the folder: without syncing it, a power loss right after the write can
  // bring back the old file (or none). The new file is in place either way, so a folder that
  // cannot be synced is only traced.
  syncFolder(folder.empty() ? fs::path(".") : folder);
  return true;
}

bool removeTreeAbsolute(const fs::path& path) {
  fs::path p = path.lexically_normal();
  if (!p.is_absolute() || p == p.root_path()) {
    std::fprintf(stderr, "[io] refused to remove %s\n", path.c_str());
    return false;
  }
  std::error_code ec;
  fs::remove_all(p, ec);
  if (ec) {
    trace("cannot remove", p, ec.value());
    return false;
  }
  return true;
}

bool isTemporaryFileName(std::string_view name) {
  if (name.size() < 1 + kTempMarker.size() + kTempSuffixLength || name.front() != '.') return false;
  return name.substr(name.size() - kTempSuffixLength - kTempMarker.size(), kTempMarker.size()) == kTempMarker;
}

fs::path defaultStorageDir() {
  // Relative values of XDG_DATA_HOME are invalid and must be ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
    return fs::path(xdg) / "dorvane";
  }
  fs::path home = homeDir();
  if (!home.empty()) return home / ".local" / "share" / "dorvane";
  std::error_code ec;
  fs::path tmp = fs::temp_directory_path(ec);
  if (ec) tmp = "/tmp";
  return tmp / ("dorvane-" + std::to_string(getuid()));
}

}  // namespace engine
