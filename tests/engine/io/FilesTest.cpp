/*
 * Checks the absolute-path file helpers on a real disk: path cleaning, whole-file reads and
 * writes, tree removal, temporary names and the default storage folder. Most of it concerns the
 * write, which goes through a hidden temporary beside the target and a rename. The tests make that
 * write fail, kill it, or hold a lock on its temporary, then compare the raw folder listing and
 * the target's bytes. The rule behind them is that a reader finds the old file or the new one
 * whole, and that a later write of the same file clears what dead writers left.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/io/Files.h"
#include "tests/engine/io/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Lists a folder with hidden names and temporaries included. The order of directory_iterator is
// unspecified, so a caller that expects several names has to sort them.
std::vector<std::string> rawNames(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  return names;
}

TEST(SafeRelativePath, KeepsPathsInsideTheirRootAndRefusesTheRest) {
  struct Case {
    std::string rel;
    std::optional<std::string> expected;  // empty: refused
  };
  // A path is refused once its depth would drop below the root: a/../../x goes to 1, back to 0,
  // then below. Dots count only as a whole part, so ... and ..a are plain names. An empty result
  // is not a refusal but the root itself. The two strings with explicit lengths carry a NUL that a
  // C string would be cut at.
  const Case cases[] = {
      {"config/bsxml.xml", "config/bsxml.xml"},
      {"a/./b", "a/b"},
      {"a/../b", "b"},
      {"a//b/", "a/b"},
      {"./a", "a"},
      {"", ""},
      {".", ""},
      {"x/..", ""},
      {"...", "..."},
      {"..a/b..", "..a/b.."},
      {"../x", std::nullopt},
      {"..", std::nullopt},
      {"a/../../x", std::nullopt},
      {"a/b/../../../x", std::nullopt},
      {"./../x", std::nullopt},
      {"/etc/passwd", std::nullopt},
      {"//etc/passwd", std::nullopt},
      {"..\\x", std::nullopt},
      {"a\\..\\..\\x", std::nullopt},
      {std::string("a\0/../../x", 10), std::nullopt},
      {std::string("ok.txt\0.png", 11), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rel);
    EXPECT_EQ(safeRelativePath(c.rel), c.expected);
  }
}

TEST(WriteFileAbsolute, WritesWholeFilesThroughATemporaryThatIsGoneAfterwards) {
  TempDir dir;
  fs::path target = dir / "a/b/c.json";
  // 12 bytes: 7 of JSON, a NUL and 4 of tail. Both directions must go by length, since stopping at
  // the NUL would lose the tail.
  const std::string bytes("{\"x\":1}\0tail", 12);
  ASSERT_TRUE(writeFileAbsolute(target, bytes));
  EXPECT_EQ(readFileAbsolute(target), bytes);
  EXPECT_EQ(rawNames(dir / "a/b"), std::vector<std::string>{"c.json"});

  // A shorter text over a longer one must leave no old bytes behind. An empty file then reads as
  // an empty string, which is different from the nullopt given for a missing one.
  ASSERT_TRUE(writeFileAbsolute(target, "short"));
  EXPECT_EQ(readFileAbsolute(target), "short");
  ASSERT_TRUE(writeFileAbsolute(target, ""));
  EXPECT_EQ(readFileAbsolute(target), "");
  EXPECT_EQ(rawNames(dir / "a/b"), std::vector<std::string>{"c.json"});
}

TEST(WriteFileAbsolute, FailsCleanlyWhereNoFileCanBe) {
  TempDir dir;
  fs::create_directories(dir / "folder/inner");
  ASSERT_TRUE(writeFileAbsolute(dir / "file.txt", "x"));

  testing::internal::CaptureStderr();
  EXPECT_FALSE(writeFileAbsolute(dir / "folder", "x"));           // a folder is there
  EXPECT_FALSE(writeFileAbsolute(dir / "file.txt/child", "x"));   // the parent is a file
  EXPECT_FALSE(writeFileAbsolute(dir / "folder/", "x"));          // no file name
  EXPECT_FALSE(writeFileAbsolute(fs::path(), "x"));
  EXPECT_FALSE(testing::internal::GetCapturedStderr().empty());

  // A rejected write must not disturb what stands in its way: the folder keeps its inner folder,
  // the file its content, and no temporary stays in either.
  EXPECT_TRUE(fs::is_directory(dir / "folder/inner"));
  EXPECT_EQ(readFileAbsolute(dir / "file.txt"), "x");
  EXPECT_EQ(rawNames(dir / "folder"), std::vector<std::string>{"inner"});
}

// A file-size limit makes the write itself fail part-way, as a full disk would (also for root).
TEST(WriteFileAbsolute, FailedWriteLeavesTheOldFileAndNoTemporary) {
  TempDir dir;
  fs::path target = dir / "data.json";
  ASSERT_TRUE(writeFileAbsolute(target, "old"));

  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Going over RLIMIT_FSIZE raises SIGXFSZ, which by default ends the process. With the signal
  // ignored, the write call returns an error instead, and that is the path under test.
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  // Only the soft limit is lowered. The hard limit stays as saved, so an ordinary user may raise
  // the soft one again afterwards.
  small.rlim_cur = 1024;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  testing::internal::CaptureStderr();
  // 65536 bytes against a limit of 1024, so the failure comes after the write has begun.
  bool wrote = writeFileAbsolute(target, std::string(64 * 1024, 'n'));
  std::string trace = testing::internal::GetCapturedStderr();
  ::setrlimit(RLIMIT_FSIZE, &saved);
  // Limit and signal handler belong to the whole process, so both are restored before the checks
  // below and before any other test runs.
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_FALSE(wrote);
  EXPECT_NE(trace.find("data.json"), std::string::npos);
  EXPECT_EQ(readFileAbsolute(target), "old");
  EXPECT_EQ(rawNames(dir.path()), std::vector<std::string>{"data.json"});
}

std::vector<std::string> temporariesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const std::string& name : rawNames(folder))
    if (isTemporaryFileName(name)) names.push_back(name);
  return names;
}

TEST(WriteFileAbsolute, RemovesTheTemporariesThatKilledWritesOfTheSameFileLeft) {
  TempDir dir;
  fs::create_directories(dir / "outside");
  ASSERT_TRUE(writeFileAbsolute(dir / "outside/keep.json", "keep"));
  // What killed writes leave: whole and half temporaries of the file, and its neighbours' files.
  for (const char* name : {".loginData.json.tmp-Ab12Cd", ".loginData.json.tmp-zzzzzz", ".loginData.json.tmp-000000"})
    ASSERT_TRUE(writeFileAbsolute(dir / name, std::string(1 << 20, 'h')));
  // Near misses that the sweep must leave alone: a suffix that is too short, another file's
  // temporary, a longer base name, a missing leading dot and an unrelated file.
  const std::vector<std::string> others = {".loginData.json.tmp-12",     // not the writer's pattern
                                           ".userData.json.tmp-Ab12Cd",  // another file's
                                           ".xloginData.json.tmp-Ab12Cd", "loginData.json.tmp-Ab12Cd",
                                           "notes.txt"};
  for (const std::string& name : others) ASSERT_TRUE(writeFileAbsolute(dir / name, "x"));
  // A link or a folder under such a name is no temporary of this writer's.
  ASSERT_EQ(::symlink((dir / "outside/keep.json").c_str(), (dir / ".loginData.json.tmp-link00").c_str()), 0);
  fs::create_directories(dir / ".loginData.json.tmp-fold00");

  ASSERT_TRUE(writeFileAbsolute(dir / "loginData.json", "{}"));
  // Nine names should remain: the five near misses, the new file, the outside folder, and the link
  // and folder with temporary-like names. The three large temporaries are gone.
  std::vector<std::string> expected = others;
  for (const char* name : {"loginData.json", "outside", ".loginData.json.tmp-link00", ".loginData.json.tmp-fold00"})
    expected.emplace_back(name);
  std::sort(expected.begin(), expected.end());
  std::vector<std::string> left = rawNames(dir.path());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, expected);
  EXPECT_EQ(readFileAbsolute(dir / "loginData.json"), "{}");
  // The link's target is untouched as well, so the sweep did not reach through the link.
  EXPECT_EQ(readFileAbsolute(dir / "outside/keep.json"), "keep");
}

TEST(WriteFileAbsolute, KeepsATemporaryThatAWriteUnderWayHolds) {
  TempDir dir;
  const fs::path busy = dir / ".c.json.tmp-Ab12Cd";
  ASSERT_TRUE(writeFileAbsolute(busy, "half"));
  {
    // Another writer's lock, as a live process or thread holds it until its rename.
    const int fd = ::open(busy.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    // A flock lock belongs to the open file description, so a second open in this same process is
    // blocked by it too. That lets one thread play both the live writer and the one that sweeps.
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    // This write has to skip the locked temporary without waiting: the lock is held by this very
    // thread, so waiting for it would never end.
    ASSERT_TRUE(writeFileAbsolute(dir / "c.json", "1"));
    EXPECT_TRUE(fs::exists(busy));
    ::close(fd);
  }
  // Closing the descriptor dropped the lock, so the same file now counts as abandoned and this
  // write removes it.
  ASSERT_TRUE(writeFileAbsolute(dir / "c.json", "2"));
  EXPECT_FALSE(fs::exists(busy)) << "its writer is gone";
  EXPECT_EQ(rawNames(dir.path()), std::vector<std::string>{"c.json"});
}

// Writers killed at every stage of a write: each file read back in between is whole, and the next
// write leaves no temporary of theirs.
TEST(WriteFileAbsolute, WritersKilledMidWriteLeaveOnlyWholeFilesAndTheNextWriteSweepsUp) {
  TempDir dir;
  const fs::path target = dir / "loginData.json";
  constexpr std::size_t kSize = 256 * 1024;
  // The kill comes 200 to 6500 microseconds after the fork, in steps of 700. Ten different delays
  // are used four times each, to catch the child at different stages.
  for (int round = 0; round < 40; ++round) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The child never leaves this loop, so it cannot run on into the rest of the test. Each file
      // is one letter repeated, which makes a mix of two writes visible as a second letter.
      for (char c = 'a';; c = c == 'z' ? 'a' : static_cast<char>(c + 1)) writeFileAbsolute(target, std::string(kSize, c));
    }
    ::usleep(static_cast<useconds_t>(200 + (round % 10) * 700));
    ::kill(child, SIGKILL);
    int status = 0;
    // Waiting until the child is dead makes sure that nothing is still writing when the file is
    // read, and that its locks are gone.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // In early rounds the child may die before its first rename, so a missing file is accepted
    // here.
    if (auto bytes = readFileAbsolute(target)) {
      ASSERT_EQ(bytes->size(), kSize) << "round " << round;
      ASSERT_EQ(bytes->find_first_not_of(bytes->front()), std::string::npos) << "round " << round;
    }
  }
  ASSERT_TRUE(writeFileAbsolute(target, "{}"));
  EXPECT_EQ(temporariesIn(dir.path()), std::vector<std::string>{});
  EXPECT_EQ(readFileAbsolute(target), "{}");
}

TEST(ReadFileAbsolute, GivesNothingForMissingFoldersAndSpecialFiles) {
  TempDir dir;
  fs::create_directories(dir / "folder");
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
  EXPECT_EQ(readFileAbsolute(dir / "missing"), std::nullopt);
  EXPECT_EQ(readFileAbsolute(dir / "folder"), std::nullopt);
  EXPECT_EQ(readFileAbsolute(dir / "pipe"), std::nullopt);  // must not block waiting for a writer
}

TEST(RemoveTreeAbsolute, RemovesAWholeTreeButNeverTheRootOrARelativePath) {
  TempDir dir;
  ASSERT_TRUE(writeFileAbsolute(dir / "t/a/b/c.txt", "x"));
  ASSERT_TRUE(writeFileAbsolute(dir / "t/d.txt", "x"));
  EXPECT_TRUE(removeTreeAbsolute(dir / "t"));
  EXPECT_FALSE(fs::exists(dir / "t"));
  EXPECT_TRUE(removeTreeAbsolute(dir / "t"));  // already gone is fine

  testing::internal::CaptureStderr();
  EXPECT_FALSE(removeTreeAbsolute("/"));
  // This path normalises to the root, so comparing the text with a single slash would not be
  // enough to refuse it.
  EXPECT_FALSE(removeTreeAbsolute("/tmp/.."));
  EXPECT_FALSE(removeTreeAbsolute("relative/folder"));
  EXPECT_FALSE(removeTreeAbsolute(""));
  testing::internal::GetCapturedStderr();
  EXPECT_TRUE(fs::exists(dir.path()));
}

TEST(TemporaryFileName, MatchesOnlyTheWritersOwnPattern) {
  // The accepted form starts with a dot and ends in .tmp- and six characters; the names below each
  // miss a part of it.
  EXPECT_TRUE(isTemporaryFileName(".c.json.tmp-a1B2c3"));
  EXPECT_FALSE(isTemporaryFileName("c.json.tmp-a1B2c3"));
  EXPECT_FALSE(isTemporaryFileName(".hidden"));
  EXPECT_FALSE(isTemporaryFileName(".c.json.tmp-12"));
  EXPECT_FALSE(isTemporaryFileName("c.json"));
}

// Restores an environment variable when the test ends.
class EnvGuard {
 public:
  // The name is kept as a bare pointer, so it must outlive the guard, as a string literal does.
  // The value is copied because a later setenv may invalidate what getenv returned.
  explicit EnvGuard(const char* name) : name_(name) {
    if (const char* v = std::getenv(name)) old_ = v;
  }
  EnvGuard(const EnvGuard&) = delete;
  EnvGuard& operator=(const EnvGuard&) = delete;
  ~EnvGuard() {
    // A variable that was unset is removed again and not set to an empty string, which other code
    // could tell apart.
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DefaultStorageDir, UsesAnAbsoluteXdgDataHomeElseTheHomeFolder) {
  EnvGuard xdg("XDG_DATA_HOME");
  EnvGuard home("HOME");
  ::setenv("HOME", "/home/player", 1);
  ::setenv("XDG_DATA_HOME", "/data/share", 1);
  EXPECT_EQ(defaultStorageDir(), fs::path("/data/share/dorvane"));
  ::setenv("XDG_DATA_HOME", "relative/share", 1);
  // A relative XDG_DATA_HOME is ignored, as if it were unset, and the folder under HOME is used.
  EXPECT_EQ(defaultStorageDir(), fs::path("/home/player/.local/share/dorvane"));
  ::unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(defaultStorageDir(), fs::path("/home/player/.local/share/dorvane"));
  ::unsetenv("HOME");
  // With neither variable set, just the absoluteness is checked, because the folder then depends
  // on the machine.
  EXPECT_TRUE(defaultStorageDir().is_absolute());
}

}  // namespace
}  // namespace engine
