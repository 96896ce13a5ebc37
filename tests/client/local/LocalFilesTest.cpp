// The local JSON files in application storage: the reader and writer, the login file with its
// remembered password kept out of it, and the settings file.

#include <gtest/gtest.h>

#include <memory>

#include "application/GameConfig.h"
#include "application/utils/connection/AnalyzeJson.h"
#include "application/utils/connection/LoginDataFile.h"
#include "application/utils/connection/MusicDataFile.h"
#include "engine/credentials/CredentialStore.h"
#include "engine/credentials/MemoryStore.h"
#include "engine/credentials/NullStore.h"
#include "engine/data/Json.h"
#include "tests/client/support/ClientTestSupport.h"

namespace dorvane {
namespace {

using json = nlohmann::json;
using dorvane::testing::FileRoots;
using dorvane::testing::readFile;

// Writes through the login and settings helpers and compares what they read back with the raw text
// on disk, so that both the values and the exact keys in a file are held. The login name, the
// recent servers and the map indexes share one login file, while passwords go to the credential
// store. Each test installs a fresh memory store there before any helper runs and takes it out
// afterwards, so no password reaches the next test.
class LocalFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    auto memory = std::make_unique<engine::MemoryStore>();
    // The plain pointer is taken before the move, because the unique_ptr is empty after it. The
    // installed instance owns the store; this pointer only looks into it.
    store = memory.get();
    engine::CredentialStore::setInstance(std::move(memory));
  }
  void TearDown() override { engine::CredentialStore::setInstance(nullptr); }

  // Parses the raw text instead of using AnalyzeJson, whose read of the login file would itself
  // move a plain password away. Text that doesn't parse gives a null value, which is not equal to
  // an expected object.
  json onDisk(const std::string& rel) const {
    auto parsed = engine::parseJson(readFile(roots.storage / rel));
    return parsed ? *parsed : json();
  }
  std::string loginPath() const { return GameConfig::getInstance().loginPath; }

  FileRoots roots;
  engine::MemoryStore* store = nullptr;
  AnalyzeJson& files = AnalyzeJson::getInstance();
};

TEST_F(LocalFiles, AMissingOrBrokenFileReadsAsAnEmptyObjectAndIsReplacedAtTheNextWrite) {
  EXPECT_EQ(files.getObject("bin/config/none.json"), json::object());
  // Cut-off text, an array, a bare string and an empty file: the last three show that valid JSON
  // is not enough, the root has to be an object.
  for (const char* broken : {"{\"a\":", "[1,2]", "\"text\"", ""}) {
    roots.storage.write("bin/config/broken.json", broken);
    EXPECT_EQ(files.getObject("bin/config/broken.json"), json::object()) << broken;
  }
  ASSERT_TRUE(files.writeObject({{"a", 1}}, "bin/config/broken.json"));
  EXPECT_EQ(files.getObject("bin/config/broken.json"), json({{"a", 1}}));
}

TEST_F(LocalFiles, AnObjectIsWrittenCompactAndReadBackKeyByKey) {
  const json obj = {{"name", "镖师"}, {"n", 3}, {"on", false}, {"list", {1, 2}}, {"inner", {{"k", "v"}}}};
  ASSERT_TRUE(files.writeObject(obj, "deep/new/folder/file.json"));
  EXPECT_EQ(readFile(roots.storage / "deep/new/folder/file.json"), engine::dumpJson(obj));
  const json back = files.getObject("deep/new/folder/file.json");
  for (auto it = obj.begin(); it != obj.end(); ++it) EXPECT_EQ(back[it.key()], it.value()) << it.key();
  // Each read is a new object.
  json changed = files.getObject("deep/new/folder/file.json");
  changed["n"] = 4;
  EXPECT_EQ(files.getObject("deep/new/folder/file.json")["n"], 3);
  // A path that would leave the storage folder is refused.
  EXPECT_FALSE(files.writeObject(obj, "../outside.json"));
}

TEST_F(LocalFiles, FirstStartHasNoLoginNoRecentServersAndEverySwitchOn) {
  const auto login = LoginDataFile::rememberedLogin();
  EXPECT_TRUE(login.name.empty());
  EXPECT_TRUE(login.pwd.empty());
  EXPECT_TRUE(LoginDataFile::recentServers().empty());
  // An id with no stored index reads as 0, the same as a stored 0.
  EXPECT_EQ(LoginDataFile::mapIndex(80011), 0);
  const auto s = MusicDataFile::read();
  EXPECT_TRUE(s.sound && s.bgSound && s.shakeScreen && s.isPataShowTips);
}

TEST_F(LocalFiles, TheRememberedLoginKeepsItsPasswordOutOfTheFile) {
  LoginDataFile::rememberLogin("tester01", "secret01");
  // The whole file is compared, so even an empty "pwd" key beside the name would fail here.
  EXPECT_EQ(onDisk(loginPath()), json({{"login", {{"name", "tester01"}}}}));
  EXPECT_EQ(readFile(roots.storage / loginPath()).find("secret01"), std::string::npos);
  const auto login = LoginDataFile::rememberedLogin();
  EXPECT_EQ(login.name, "tester01");
  EXPECT_EQ(login.pwd, "secret01");

  // Another account replaces the remembered one.
  LoginDataFile::rememberLogin("tester02", "secret02");
  EXPECT_EQ(LoginDataFile::rememberedLogin().pwd, "secret02");
  // One entry after two accounts: the password of tester01 was removed, not merely left behind
  // under its own name.
  EXPECT_EQ(store->size(), 1u);
}

TEST_F(LocalFiles, WithoutACredentialStoreNothingIsRemembered) {
  // Takes the place of the memory store from SetUp, so the store pointer must not be used in this
  // test. The name still comes back because it lives in the file, not in the store.
  engine::CredentialStore::setInstance(std::make_unique<engine::NullStore>());
  LoginDataFile::rememberLogin("tester01", "secret01");
  EXPECT_EQ(LoginDataFile::rememberedLogin().name, "tester01");
  EXPECT_TRUE(LoginDataFile::rememberedLogin().pwd.empty());
  EXPECT_EQ(readFile(roots.storage / loginPath()).find("secret01"), std::string::npos);
}

TEST_F(LocalFiles, AnOldPlainPasswordMovesIntoTheStoreWhenTheFileIsRead) {
  // The plain password stands between keys that belong to others. Moving it must take out "pwd"
  // alone and keep "areaArr" and "80011" as they were.
  roots.storage.write(loginPath(), R"({"login":{"name":"tester01","pwd":"secret01"},"areaArr":[8001],"80011":2})");
  const auto login = LoginDataFile::rememberedLogin();
  EXPECT_EQ(login.name, "tester01");
  EXPECT_EQ(login.pwd, "secret01");
  EXPECT_EQ(onDisk(loginPath()),
            json({{"login", {{"name", "tester01"}}}, {"areaArr", {8001}}, {"80011", 2}}));

  // Any reader of the file does the same.
  roots.storage.write(loginPath(), R"({"login":{"name":"tester02","pwd":"secret02"}})");
  // The returned object is not needed: the read itself stores the password and rewrites the file.
  files.getObject(loginPath());
  EXPECT_EQ(readFile(roots.storage / loginPath()).find("secret02"), std::string::npos);
  EXPECT_EQ(store->load(LoginDataFile::kCredentialService, "tester02").value_or(""), "secret02");
}

TEST_F(LocalFiles, RecentServersAreNewestFirstAndEachOnce) {
  LoginDataFile::addRecentServer(8001);
  LoginDataFile::addRecentServer(8002);
  EXPECT_EQ(LoginDataFile::recentServers(), (std::vector<int>{8002, 8001}));
  // 8001 is already in second place, so it moves to the front instead of being added again: 8002,
  // 8001 becomes 8001, 8002.
  LoginDataFile::addRecentServer(8001);
  EXPECT_EQ(LoginDataFile::recentServers(), (std::vector<int>{8001, 8002}));
  EXPECT_EQ(onDisk(loginPath())["areaArr"], json({8001, 8002}));
}

TEST_F(LocalFiles, EachWriterChangesOnlyItsOwnKeys) {
  LoginDataFile::rememberLogin("tester01", "secret01");
  LoginDataFile::addRecentServer(8001);
  LoginDataFile::setMapIndex(80011, 3);
  LoginDataFile::setMapIndex(80012, 1);
  // Four calls went to one file. A writer that started from an empty object instead of the stored
  // one would have dropped the keys written before it.
  EXPECT_EQ(onDisk(loginPath()),
            json({{"login", {{"name", "tester01"}}}, {"areaArr", {8001}}, {"80011", 3}, {"80012", 1}}));
  EXPECT_EQ(LoginDataFile::mapIndex(80011), 3);

  MusicDataFile::writePataShowTips(false);
  // The tips switch is turned off first, since a missing switch reads as on: if this write lost
  // it, the read below would show true.
  MusicDataFile::writeSoundSwitches(true, false, true);
  const auto s = MusicDataFile::read();
  EXPECT_TRUE(s.sound);
  EXPECT_FALSE(s.bgSound);
  EXPECT_TRUE(s.shakeScreen);
  EXPECT_FALSE(s.isPataShowTips);
  EXPECT_EQ(onDisk(GameConfig::getInstance().musicPath),
            json({{"isPataShowTips", false}, {"sound", true}, {"bgSound", false}, {"shakeScreen", true}}));
}

TEST_F(LocalFiles, SwitchesWrittenAsNumbersOrTextStillRead) {
  // The number 0 and the text "false" both read as off and 1 as on. The tips key is left out and
  // so takes its default, on.
  roots.storage.write(GameConfig::getInstance().musicPath, R"({"sound":0,"bgSound":"false","shakeScreen":1})");
  const auto s = MusicDataFile::read();
  EXPECT_FALSE(s.sound);
  EXPECT_FALSE(s.bgSound);
  EXPECT_TRUE(s.shakeScreen);
  EXPECT_TRUE(s.isPataShowTips);
}

}  // namespace
}  // namespace dorvane
