/*
 * Checks how paths relative to an application root and a storage root are resolved, read, written,
 * listed and removed. The fixture points the FileSystem singleton at two fresh folders before a
 * test and clears both roots after it. Helpers that take absolute paths, and std::filesystem
 * itself, prepare files and inspect the disk behind the singleton's back, so a result is not
 * judged by the same code that produced it. Refusals are recognised by a false or empty result
 * together with the trace written to stderr.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/io/FileSystem.h"
#include "engine/io/Files.h"
#include "tests/engine/io/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Each test gets its own application and storage roots inside one temporary folder, with a
// sentinel file beside them that no operation through the roots may reach.
class FileSystemTest : public testing::Test {
 protected:
  void SetUp() override {
    // TempDir leaves its path empty when the folder could not be made. Going on would turn the
    // roots into the relative paths app and storage and write into the working folder.
    ASSERT_FALSE(tmp_.path().empty());
    app_ = tmp_ / "app";
    storage_ = tmp_ / "storage";
    fs::create_directories(app_);
    fs::create_directories(storage_);
    ASSERT_TRUE(writeFileAbsolute(tmp_ / "outside.txt", "sentinel"));
    ASSERT_TRUE(writeFileAbsolute(storage_ / "inside.txt", "inside"));
    files().setAppDir(app_);
    files().setStorageDir(storage_);
  }
  void TearDown() override {
    // The singleton outlives the test, while the folders are deleted with tmp_. Clearing the roots
    // keeps a later test from using paths that no longer exist.
    files().setAppDir({});
    files().setStorageDir({});
  }
  static FileSystem& files() { return FileSystem::getInstance(); }
  static int lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

  TempDir tmp_;
  fs::path app_;
  fs::path storage_;
};

TEST_F(FileSystemTest, PathsThatLeaveTheirRootAreRefusedWithOneTraceLineEach) {
  // The list covers climbing out directly and after a normal folder, absolute paths, backslashes
  // and an embedded NUL. The explicit length 15 keeps the NUL and the tail: 10 characters of
  // inside.txt, the NUL and 4 of ../x. Without it the string would end at inside.txt, a valid name
  // of a file that exists.
  const std::string refused[] = {
      "../outside.txt",  "a/../../outside.txt", "/etc/passwd", tmp_.path().string() + "/outside.txt",
      "..\\outside.txt", std::string("inside.txt\0../x", 15),
  };
  for (const std::string& rel : refused) {
    SCOPED_TRACE(rel);
    struct Op {
      const char* name;
      std::function<bool()> run;  // true when the operation was (wrongly) carried out
    };
    // Every operation is reduced to one bool, so a single loop can demand the same refusal from
    // all of them. The lambdas capture rel by reference and run within the same loop pass.
    const Op ops[] = {
        {"resolveApp", [&] { return files().resolveApp(rel).has_value(); }},
        {"resolveStorage", [&] { return files().resolveStorage(rel).has_value(); }},
        {"readApp", [&] { return files().readApp(rel).has_value(); }},
        {"readStorage", [&] { return files().readStorage(rel).has_value(); }},
        {"readStorageOrApp", [&] { return files().readStorageOrApp(rel).has_value(); }},
        {"writeStorage", [&] { return files().writeStorage(rel, "overwritten"); }},
        {"existsStorage", [&] { return files().existsStorage(rel); }},
        {"listStorage", [&] { return !files().listStorage(rel).empty(); }},
        {"makeStorageDir", [&] { return files().makeStorageDir(rel); }},
        {"removeStorage", [&] { return files().removeStorage(rel); }},
    };
    for (const Op& op : ops) {
      SCOPED_TRACE(op.name);
      // Stderr is captured anew for each operation, so the count below belongs to that call alone.
      // readStorageOrApp has two roots to look in and must still report a refusal just once.
      testing::internal::CaptureStderr();
      EXPECT_FALSE(op.run());
      std::string trace = testing::internal::GetCapturedStderr();
      EXPECT_EQ(lines(trace), 1) << trace;
      EXPECT_NE(trace.find("refused"), std::string::npos) << trace;
    }
  }
  // The loop tried to overwrite and to remove this file through several spellings, so its
  // unchanged content shows that none got through. inside.txt does the same for the NUL case,
  // which would hit it if the name were cut at the NUL.
  EXPECT_EQ(readFileAbsolute(tmp_ / "outside.txt"), "sentinel");
  EXPECT_EQ(files().readStorage("inside.txt"), "inside");
  EXPECT_FALSE(fs::exists("/etc/passwd/overwritten"));
}

TEST_F(FileSystemTest, PathsThatStayInsideResolveUnderTheirRoot) {
  struct Case {
    const char* rel;
    const char* under;  // relative to the root; "" for the root itself
  };
  // SetUp creates none of these folders, so the answers have to come from the text of the path: in
  // a/../b the a cancels out although it does not exist.
  const Case cases[] = {{"a/./b", "a/b"}, {"a/../b", "b"}, {"config/x.xml", "config/x.xml"}, {"", ""}, {"a/..", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rel);
    // Joining an empty path would add a trailing separator, and std::filesystem::path compares
    // that as a different path, so the root is used as it is.
    fs::path expectedStorage = std::string(c.under).empty() ? storage_ : storage_ / c.under;
    fs::path expectedApp = std::string(c.under).empty() ? app_ : app_ / c.under;
    EXPECT_EQ(files().resolveStorage(c.rel), expectedStorage);
    EXPECT_EQ(files().resolveApp(c.rel), expectedApp);
  }
  ASSERT_TRUE(files().writeStorage("a/../b.txt", "b"));
  EXPECT_EQ(readFileAbsolute(storage_ / "b.txt"), "b");
}

TEST_F(FileSystemTest, RootsAreAbsoluteAndAnUnsetRootRefusesEverything) {
  // A root given with a trailing slash is stored without it; otherwise the path comparison on the
  // next line would fail.
  files().setStorageDir(storage_.string() + "/");
  EXPECT_EQ(files().storageDir(), storage_);
  files().setAppDir("relative/app");
  EXPECT_TRUE(files().appDir().is_absolute());

  // An empty path unsets the root. inside.txt is still on disk, yet reading it is refused too, and
  // the two calls leave one trace line each.
  files().setStorageDir({});
  testing::internal::CaptureStderr();
  EXPECT_FALSE(files().writeStorage("x.txt", "x"));
  EXPECT_FALSE(files().readStorage("inside.txt").has_value());
  std::string trace = testing::internal::GetCapturedStderr();
  EXPECT_EQ(lines(trace), 2);
  EXPECT_NE(trace.find("not set"), std::string::npos);
}

TEST_F(FileSystemTest, WriteStorageCreatesFoldersAndLeavesOnlyTheFinishedFile) {
  ASSERT_TRUE(files().writeStorage("version/versionData.json", R"({"data":{}})"));
  ASSERT_TRUE(files().writeStorage("version/versionData.json", R"({"data":{"bsxml":"1.0.1"}})"));
  EXPECT_EQ(files().readStorage("version/versionData.json"), R"({"data":{"bsxml":"1.0.1"}})");
  EXPECT_TRUE(files().existsStorage("version/versionData.json"));
  // The folder is read directly because listStorage hides temporaries, so it could not show one
  // left over by the two writes.
  std::vector<std::string> raw;
  for (const auto& e : fs::directory_iterator(storage_ / "version")) raw.push_back(e.path().filename().string());
  EXPECT_EQ(raw, std::vector<std::string>{"versionData.json"});

  testing::internal::CaptureStderr();
  EXPECT_FALSE(files().writeStorage("", "x"));  // the root itself is no file
  EXPECT_FALSE(files().writeStorage("version", "x"));
  testing::internal::GetCapturedStderr();
  EXPECT_TRUE(files().isFolderStorage("version"));
}

TEST_F(FileSystemTest, ListingIsSortedAndHidesUnfinishedWrites) {
  for (const char* name : {"b.xml", "a10.xml", "C.xml", "a2.xml", "a.xml"}) {
    ASSERT_TRUE(files().writeStorage(std::string("config/") + name, name));
  }
  ASSERT_TRUE(files().makeStorageDir("config/sub"));
  // What a crash in the middle of a write leaves behind.
  ASSERT_TRUE(writeFileAbsolute(storage_ / "config/.b.xml.tmp-Ab12Cd", "half"));
  // The order is by character code: capitals come before small letters, a.xml before a10.xml
  // because the dot sorts below 1, and a10 before a2 because 1 sorts below 2. Folders are mixed in
  // by name, and the unfinished write is absent.
  const std::vector<std::string> expected = {"C.xml", "a.xml", "a10.xml", "a2.xml", "b.xml", "sub"};
  EXPECT_EQ(files().listStorage("config"), expected);
  EXPECT_EQ(files().listStorage("./config/"), expected);
  EXPECT_TRUE(files().listStorage("missing").empty());
  EXPECT_TRUE(files().listStorage("config/a.xml").empty());  // a file is no folder

  fs::create_directories(app_ / "res/ui");
  ASSERT_TRUE(writeFileAbsolute(app_ / "res/z.png", "z"));
  EXPECT_EQ(files().listApp("res"), (std::vector<std::string>{"ui", "z.png"}));
  // Listing does not descend: res appears, but neither ui nor z.png inside it.
  EXPECT_EQ(files().listApp(""), std::vector<std::string>{"res"});
}

TEST_F(FileSystemTest, StorageCopiesWinOverPackagedOnes) {
  ASSERT_TRUE(writeFileAbsolute(app_ / "config/bsxml.xml", "shipped"));
  ASSERT_TRUE(writeFileAbsolute(app_ / "config/only.xml", "shipped only"));
  ASSERT_TRUE(files().writeStorage("config/bsxml.xml", "downloaded"));
  fs::create_directories(storage_ / "config/only.xml");  // a folder in storage does not hide the file

  EXPECT_EQ(files().readStorageOrApp("config/bsxml.xml"), "downloaded");
  EXPECT_EQ(files().readApp("config/bsxml.xml"), "shipped");
  // Storage holds a folder of this name, so the lookup must want a regular file there before it
  // settles on storage; a bare existence test would stop at the folder.
  EXPECT_EQ(files().readStorageOrApp("config/only.xml"), "shipped only");
  EXPECT_EQ(files().resolveStorageOrApp("config/only.xml"), app_ / "config/only.xml");
  EXPECT_EQ(files().readStorageOrApp("config/none.xml"), std::nullopt);
  EXPECT_EQ(files().readApp("config"), std::nullopt);  // a folder reads as nothing
  EXPECT_TRUE(files().existsApp("config/only.xml"));
  EXPECT_FALSE(files().existsApp("config/none.xml"));
  EXPECT_TRUE(files().isFolderApp("config"));
  EXPECT_FALSE(files().isFolderApp("config/only.xml"));
}

TEST_F(FileSystemTest, RemoveStorageTakesFilesAndTreesButNeverTheRoot) {
  ASSERT_TRUE(files().writeStorage("config/a.xml", "a"));
  ASSERT_TRUE(files().writeStorage("config/deep/b.xml", "b"));
  ASSERT_TRUE(files().writeStorage("version/versionData.json", "{}"));

  EXPECT_TRUE(files().removeStorage("version/versionData.json"));
  EXPECT_FALSE(files().existsStorage("version/versionData.json"));
  // Removing the last file of a folder leaves the folder itself in place.
  EXPECT_TRUE(files().isFolderStorage("version"));
  EXPECT_TRUE(files().removeStorage("config"));
  EXPECT_FALSE(files().existsStorage("config"));
  EXPECT_TRUE(files().removeStorage("config"));  // nothing there is fine

  testing::internal::CaptureStderr();
  // All three spellings mean the storage root. version/.. does so only once it is normalised, so
  // the root check has to look at the resolved path and not at the text passed in.
  EXPECT_FALSE(files().removeStorage(""));
  EXPECT_FALSE(files().removeStorage("."));
  EXPECT_FALSE(files().removeStorage("version/.."));
  testing::internal::GetCapturedStderr();
  EXPECT_TRUE(fs::is_directory(storage_));
  EXPECT_EQ(files().readStorage("inside.txt"), "inside");
}

TEST_F(FileSystemTest, MakeStorageDirNestsAndFailsOverAFile) {
  EXPECT_TRUE(files().makeStorageDir("bin/config"));
  // A second call on an existing folder succeeds, so callers need not check first.
  EXPECT_TRUE(files().makeStorageDir("bin/config"));
  EXPECT_TRUE(files().isFolderStorage("bin/config"));
  testing::internal::CaptureStderr();
  // A file blocks the way both as a parent and as the last part of the path, and it must keep its
  // content in either case.
  EXPECT_FALSE(files().makeStorageDir("inside.txt/sub"));
  EXPECT_FALSE(files().makeStorageDir("inside.txt"));
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(files().readStorage("inside.txt"), "inside");
}

}  // namespace
}  // namespace engine
