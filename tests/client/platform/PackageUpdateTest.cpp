// The package updater and its native utility extension: what update() clears and sends, the
// address rule, the status reports, and the stand-in that downloads into application storage.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "application/GameConfig.h"
#include "application/platform/pelto/ANEManagerStandIn.h"
#include "application/platform/pelto/APKUpdate.h"
#include "application/platform/pelto/ExtensionSyncEvent.h"
#include "application/platform/pelto/PeltoExtensionHelper.h"
#include "engine/device/Device.h"
#include "engine/io/FileSystem.h"
#include "engine/native/NativeBridge.h"
#include "engine/testing/TestDriver.h"
#include "tests/client/support/ClientTestSupport.h"
#include "tools/testserver/TestGameServer.h"

namespace dorvane {
namespace {

// The native side as the device would have it, answering nothing and keeping every call.
class RecordingExtension : public engine::NativeExtension {
 public:
  // Answers JSON null to each call. The counts and arguments the tests read come from the base
  // class, so nothing is recorded in this override.
  nlohmann::json handleCall(engine::ExtensionContext&, const std::string&, const std::vector<nlohmann::json>&) override {
    return nullptr;
  }
};

// Runs the updater against the recorder instead of a real native side, so a test sees the exact
// call without any download. The bridge, the helper, the device and the configuration are shared
// by the process, which is why both SetUp and TearDown put them back.
class PackageUpdate : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::NativeBridge::getInstance().reset();
    // Drops the helper left by an earlier test; otherwise its listeners would still count when a
    // test expects exactly one.
    PeltoExtensionHelper::clear();
    // The recorder goes in after the reset and before any update(), so it is in place when the
    // helper first reaches for its extension.
    engine::NativeBridge::getInstance().registerExtension(PeltoExtensionHelper::EXTENSION_ID, native);
    GameConfig::getInstance().mainVersion = "1.0.0";
  }
  void TearDown() override {
    PeltoExtensionHelper::clear();
    engine::NativeBridge::getInstance().reset();
    // Clears the quit request that the cancel test leaves on the device.
    engine::Device::getInstance().reset();
    GameConfig::getInstance().mainVersion = "1.0.0";
  }
  // Writes one file in each of the two folders an update deletes, and one under bin/config, which
  // shares the name of a deleted folder but must survive.
  void storeTablesOfAnEarlierUpdate() {
    roots.storage.write("config/bsxml.xml", "<cards/>");
    roots.storage.write("version/versionData.json", R"({"data":{"bsxml":"1.0.3"}})");
    roots.storage.write("bin/config/musicData.json", "{}");
  }
  // Works for folders as well as files; the tests ask for "config" to learn whether the whole
  // folder has gone.
  bool exists(const std::string& rel) { return engine::FileSystem::getInstance().existsStorage(rel); }

  engine::TestDriver driver;
  testing::FileRoots roots;
  std::shared_ptr<RecordingExtension> native = std::make_shared<RecordingExtension>();
};

// The last part is raised as a number, not as a digit: 2.3.9 gives 2.3.10, without a carry into
// the middle part. A last part that is no number counts as zero, so 1.0.x gives 1.0.1. Without a
// dot the result is empty, which makes update() return false.
TEST(PackageUpdateRules, TheSentVersionRaisesTheLastPartByOne) {
  struct Case {
    const char* main;
    const char* sent;
  };
  for (const Case c : {Case{"1.0.0", "1.0.1"}, Case{"2.3.9", "2.3.10"}, Case{"1.2", "1.3"}, Case{"1.0.x", "1.0.1"},
                       Case{"3", ""}, Case{"", ""}})
    EXPECT_EQ(APKUpdate::nextVersion(c.main), c.sent) << c.main;
}

// For plain http the whole host has to match, not just its beginning: 127.0.0.1.evil.com starts
// like the local address and is refused. A local host does not excuse another scheme, as the ftp
// case shows, and https still needs a host after the slashes.
TEST(PackageUpdateRules, OnlyHttpsAddressesOrThisMachineAreAccepted) {
  struct Case {
    const char* url;
    bool ok;
  };
  for (const Case c : {Case{"https://cdn.example.com/dorvane/Dorvane.apk", true},
                       Case{"http://127.0.0.1:18080/dorvane/Dorvane.apk", true}, Case{"http://localhost/p.apk", true},
                       Case{"http://cdn.example.com/Dorvane.apk", false}, Case{"ftp://127.0.0.1/p.apk", false},
                       Case{"file:///sdcard/p.apk", false}, Case{"https://", false}, Case{"", false},
                       Case{"http://127.0.0.1.evil.com/p.apk", false}})
    EXPECT_EQ(APKUpdate::isAllowedPackageUrl(c.url), c.ok) << c.url;
}

TEST_F(PackageUpdate, AnUpdateClearsTheStoredTablesAndSendsTheTenTexts) {
  storeTablesOfAnEarlierUpdate();
  EXPECT_TRUE(APKUpdate::getInstance().update("https://cdn.example.com/Dorvane.apk"));
  EXPECT_FALSE(exists("config"));
  EXPECT_FALSE(exists("version"));
  EXPECT_TRUE(exists("bin/config/musicData.json")) << "the player's settings stay";
  ASSERT_EQ(native->callCount("ane_update"), 1u);
  const auto& call = native->calls().back();
  EXPECT_EQ(call.contextType, "aneutilmanager");
  // The vector is compared whole, so the order and the number of texts are fixed. Both 1.0.1
  // entries come from the main version 1.0.0 set in SetUp, raised by one. "vollunUpdate" is also
  // the folder that removeDestFile() deletes.
  const std::vector<nlohmann::json> expected = {
      "https://cdn.example.com/Dorvane.apk", "Dorvane.apk", "Dorvane", "已经下载", "1.0.1", "1.0.1",
      "vollunUpdate", "vollunUpdate", "Dorvane", "正在下载中..."};
  EXPECT_EQ(call.args, expected);
}

TEST_F(PackageUpdate, ASecondUpdateListensToTheExtensionOnce) {
  APKUpdate::getInstance().update("https://cdn.example.com/Dorvane.apk");
  APKUpdate::getInstance().update("https://cdn.example.com/Dorvane.apk");
  // Both updates are sent, yet one listener remains; a second one would handle every status report
  // twice.
  EXPECT_EQ(PeltoExtensionHelper::getInstance().numListeners(ExtensionSyncEvent::ANE_SYSC_EVENT), 1u);
  EXPECT_EQ(native->callCount("ane_update"), 2u);
}

TEST_F(PackageUpdate, AMainVersionWithoutADotClearsButSendsNothing) {
  storeTablesOfAnEarlierUpdate();
  // "100" has no dot, so the next version is empty and there is nothing to send. The tables are
  // cleared before this is found out, so a false result does not mean that storage is untouched.
  GameConfig::getInstance().mainVersion = "100";
  EXPECT_FALSE(APKUpdate::getInstance().update("https://cdn.example.com/Dorvane.apk")) << "the caller tells the player";
  EXPECT_FALSE(exists("config"));
  EXPECT_EQ(native->callCount("ane_update"), 0u);
}

TEST_F(PackageUpdate, APlainAddressFromElsewhereIsRefusedBeforeAnythingIsDeleted) {
  storeTablesOfAnEarlierUpdate();
  EXPECT_FALSE(APKUpdate::getInstance().update("http://cdn.example.com/Dorvane.apk")) << "the caller tells the player";
  // The address is judged before the clearing. This is the one refusal in these tests that leaves
  // the stored tables in place.
  EXPECT_TRUE(exists("config/bsxml.xml"));
  EXPECT_TRUE(exists("version/versionData.json"));
  EXPECT_EQ(native->callCount("ane_update"), 0u);
}

TEST_F(PackageUpdate, ThePlayersCancelEndsTheProcessAndOtherReportsChangeNothing) {
  // The update comes first because it attaches the listener that acts on the cancel; the reports
  // below are then sent as the native side would send them.
  APKUpdate::getInstance().update("https://cdn.example.com/Dorvane.apk");
  auto context = PeltoExtensionHelper::getInstance().extContext();
  ASSERT_TRUE(context);
  std::vector<std::string> seen;
  PeltoExtensionHelper::getInstance().setCallBack(
      [&](const std::string& code, const std::string& level) { seen.push_back(code + " " + level); });
  context->sendStatus("process", "2048|40");
  context->sendStatus("UPDATE_ANE_SOMETHING", "x");
  // Lets frames pass before looking, so that a quit requested with some delay would show up as
  // well.
  driver.runFrames(2);
  EXPECT_EQ(seen, (std::vector<std::string>{"process 2048|40", "UPDATE_ANE_SOMETHING x"}));
  // Checked before the cancel is sent, so the request seen at the end can come only from the
  // cancel.
  EXPECT_FALSE(engine::Device::getInstance().quitRequested());
  context->sendStatus("UPDATE_ANE_CANCEL", "");
  driver.runFrames(2);
  EXPECT_TRUE(engine::Device::getInstance().quitRequested());
}

TEST_F(PackageUpdate, RemovingTheDestinationDeletesOnlyTheDownloadFolder) {
  roots.storage.write("vollunUpdate/Dorvane.apk", "old package");
  roots.storage.write("config/bsxml.xml", "<cards/>");
  APKUpdate::getInstance().removeDestFile();
  EXPECT_FALSE(exists("vollunUpdate"));
  EXPECT_TRUE(exists("config/bsxml.xml"));
  APKUpdate::getInstance().removeDestFile();  // nothing there: nothing happens
}

// The stand-in of the native side, against the local test server.
class UpdaterStandIn : public PackageUpdate {
 protected:
  void SetUp() override {
    engine::NativeBridge::getInstance().reset();
    PeltoExtensionHelper::clear();
    // Port 0 lets the system choose a free port; the tests therefore build their addresses from
    // baseUrl().
    ASSERT_TRUE(server.start(0)) << server.lastError();
    PeltoExtensionHelper::getInstance().setCallBack(
        [this](const std::string& code, const std::string& level) { reports.push_back(code + " " + level); });
  }
  // Matches the code with the space after it, at the start of the report only: "process 2048|40"
  // counts as "process", while a longer code that merely begins with the same letters does not.
  bool reported(const std::string& code) {
    for (const auto& r : reports)
      if (r.rfind(code + " ", 0) == 0) return true;
    return false;
  }

  testserver::TestGameServer server{testserver::TestGameServer::sourceDataDir()};
  std::vector<std::string> reports;
};

TEST_F(UpdaterStandIn, ThePackageIsDownloadedIntoStorageAndNeverRun) {
  // The filler is compared in full further down, so a shortened or damaged file fails.
  const std::string package(200000, 'P');
  server.setNextRawAnswer("Dorvane.apk", package);
  APKUpdate::getInstance().update(server.baseUrl() + "Dorvane.apk");
  // Waits for either outcome, so a failed download ends the wait at once and the next check can
  // print the last report.
  ASSERT_TRUE(driver.runUntil([&] { return reported("UPDATE_ANE_DOWNLOADED") || reported("UPDATE_ANE_FAIL"); }, 2000));
  EXPECT_TRUE(reported("UPDATE_ANE_DOWNLOADED")) << (reports.empty() ? "" : reports.back());
  EXPECT_TRUE(reported("process"));
  // The success must be the very last report, with no progress after it, and its level is the path
  // inside application storage.
  EXPECT_EQ(reports.back(), "UPDATE_ANE_DOWNLOADED vollunUpdate/Dorvane.apk");
  EXPECT_EQ(engine::FileSystem::getInstance().readStorage("vollunUpdate/Dorvane.apk"), package);
  EXPECT_FALSE(engine::Device::getInstance().quitRequested());
}

TEST_F(UpdaterStandIn, AFailedDownloadIsReportedAndWritesNothing) {
  // The 404 answer still carries a body, and that text must not end up saved as the package.
  server.setNextRawAnswer("Dorvane.apk", "not here", 404);
  APKUpdate::getInstance().update(server.baseUrl() + "Dorvane.apk");
  ASSERT_TRUE(driver.runUntil([&] { return reported("UPDATE_ANE_FAIL"); }, 2000));
  EXPECT_FALSE(exists("vollunUpdate/Dorvane.apk"));
}

}  // namespace
}  // namespace dorvane
