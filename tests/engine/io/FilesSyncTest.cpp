// The atomic write flushes the folder after the rename, so that a power loss right after it keeps
// the new file. The suite's own fsync stands in front of the C library's: it notes what each call
// flushed (a file or a folder, and which) and then passes the call on.

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "engine/io/Files.h"
#include "tests/engine/io/TempDir.h"

namespace {

struct Synced {
  bool folder = false;
  dev_t dev = 0;
  ino_t ino = 0;
};

std::mutex& syncLock() {
  static std::mutex m;
  return m;
}

std::vector<Synced>& syncs() {
  static std::vector<Synced> list;
  return list;
}

}  // namespace

extern "C" int fsync(int fd) {
  using Real = int (*)(int);
  static const Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "fsync"));
  struct stat st {};
  if (::fstat(fd, &st) == 0) {
    std::lock_guard<std::mutex> l(syncLock());
    syncs().push_back({S_ISDIR(st.st_mode), st.st_dev, st.st_ino});
  }
  return real ? real(fd) : 0;
}

namespace engine {
namespace {

namespace fs = std::filesystem;

bool sameNode(const Synced& s, const fs::path& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && st.st_dev == s.dev && st.st_ino == s.ino;
}

TEST(AtomicWrite, FlushesTheNewFileAndThenItsFolder) {
  TempDir dir;
  for (const fs::path& target : {dir.path() / "loginData.json", dir.path() / "config" / "new" / "bsxml.xml"}) {
    {
      std::lock_guard<std::mutex> l(syncLock());
      syncs().clear();
    }
    ASSERT_TRUE(writeFileAbsolute(target, "{\"a\": 1}")) << target;
    std::vector<Synced> seen;
    {
      std::lock_guard<std::mutex> l(syncLock());
      seen = syncs();
    }
    ASSERT_EQ(seen.size(), 2u) << target;
    // The file first (its node is the one renamed into place), then the folder that holds it.
    EXPECT_FALSE(seen[0].folder) << target;
    EXPECT_TRUE(sameNode(seen[0], target)) << target;
    EXPECT_TRUE(seen[1].folder) << target;
    EXPECT_TRUE(sameNode(seen[1], target.parent_path())) << target;
  }
}

}  // namespace
}  // namespace engine
