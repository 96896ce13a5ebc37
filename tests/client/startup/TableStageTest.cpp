// The table stage: the signed "version" request and its retries, the version rules, the download
// of newer tables into storage with their recorded versions, stored copies on later starts, and
// the hand-over to the package updater.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "application/GameConfig.h"
#include "application/controller/resources/ChangeController.h"
#include "application/controller/resources/ConfigXMLController.h"
#include "application/controller/resources/HttpBytesLoader.h"
#include "application/event/GameSignals.h"
#include "application/platform/pelto/PeltoExtensionHelper.h"
#include "application/utils/connection/JsonConnection.h"
#include "application/utils/asset/BasisAssetsManager.h"
#include "engine/data/Md5.h"
#include "engine/device/Device.h"
#include "engine/native/NativeBridge.h"
#include "engine/time/Time.h"
#include "system/event/GameEvent.h"
#include "tests/client/support/StartupTestSupport.h"

namespace dorvane {
namespace {

using json = nlohmann::json;

// The one table nearly all the stage tests work with. The same text serves as its name in the
// list, its name on the server and the stem of its file, so a test can use it for request counts,
// for version records and for stored paths.
constexpr const char* kTable = "fightFinishMessagexml";
// The shipped and the served copy differ in this text, so the text a test ends up with tells which
// copy was read.
constexpr const char* kShippedText = "击败全部敌人";
// The first row of the server's copy in the test server's tables folder.
constexpr const char* kServerText = "击败全部敌人（服务器更新）";

TEST(VersionNumbers, PiecesWeighByPowersOfAThousandInThirtyTwoBits) {
  struct Case {
    const char* text;
    std::int32_t number;
  };
  for (const Case c : {Case{"1.2.3", 1002003}, Case{"1.2", 1002}, Case{"1.0.0", 1000000}, Case{"1.1", 1001},
                       Case{"12", 12}, Case{"", 0}, Case{"a.b", 0}, Case{"1.x.3", 1000003}, Case{"1.2a", 1000},
                       Case{"4.294.967.297", 1}, Case{"3.0.0.0", -1294967296}})
    EXPECT_EQ(ConfigXMLController::versionNumber(c.text), c.number) << c.text;
}

// Only versions with the same number of pieces compare as a reader would expect, because a shorter
// one weighs far less. Equal numbers are not newer, and a version that is absent on either side
// gives false, however high the other one is.
TEST(VersionNumbers, NewerNeedsBothVersionsAndAGreaterNumber) {
  using V = std::optional<std::string>;
  EXPECT_TRUE(ConfigXMLController::isNewer(V("1.0.2"), V("1.0.0")));
  EXPECT_FALSE(ConfigXMLController::isNewer(V("1.0.0"), V("1.0.0")));
  EXPECT_FALSE(ConfigXMLController::isNewer(V("1.1"), V("1.0.0"))) << "1001 is below 1000000";
  EXPECT_FALSE(ConfigXMLController::isNewer(std::nullopt, V("1.0.0")));
  EXPECT_FALSE(ConfigXMLController::isNewer(V("9.9.9"), std::nullopt));
}

// One start of the table stage over one shipped table.
class TableStage : public ::testing::Test {
 protected:
  // Ships a single table, so request counts and stored files can only concern that one. The native
  // bridge and the helper are shared by the process and are cleared here and again in TearDown,
  // since some tests register an updater of their own.
  void SetUp() override {
    ASSERT_TRUE(world.started) << world.server.lastError();
    world.ship(std::string("config/") + kTable + ".xml", testing::finishTable(kShippedText));
    engine::NativeBridge::getInstance().reset();
    PeltoExtensionHelper::clear();
  }
  void TearDown() override {
    PeltoExtensionHelper::clear();
    engine::NativeBridge::getInstance().reset();
  }
  // Sets the answer to "version": the given object maps table names to the server's versions. The
  // package version equals the client's usual 1.0.0 and no package address is sent, so the stage
  // goes on to the tables.
  void serverHas(json urlArr) {
    world.server.setFixture("version", {{"packageVersion", "1.0.0"}, {"urlArr", std::move(urlArr)}});
  }
  // Builds a table list of one row in the form the configuration has. An empty sevPath makes a
  // table that is not updated from the server; the version is that of the shipped copy.
  static json entries(const char* sevPath = kTable, const char* version = "1.0.0") {
    return json::array({{{"name", kTable},
                         {"type", "xml"},
                         {"path", std::string("config/") + kTable + ".xml"},
                         {"sevPath", sevPath},
                         {"version", version}}});
  }
  // The stage ends by itself on every path within its two exchanges' own time-outs; a shorter
  // frame cap would end the wait while a loaded machine's server is still answering.
  static constexpr int kStageFrames = (JsonConnection::kTimeoutMs + HttpBytesLoader::kTimeoutMs) / 1000 * 60 + 60;
  // Runs the stage; true when it dispatched "complete".
  bool runStage(const json& list, int maxFrames = kStageFrames) {
    bool done = false;
    // Added before start, so that a completion sent during the call itself would be noticed too.
    auto c = ConfigXMLController::getInstance().addEventListenerOnce(GameEvent::COMPLETE,
                                                                   [&](engine::Event&) { done = true; });
    ConfigXMLController::getInstance().start(list);
    // Gives false when the cap is reached first, which is what the tests of a stopped start
    // expect.
    return world.driver.runUntil([&] { return done; }, maxFrames);
  }
  // Loads what the stage queued and hands the tables over, as the asset stage does.
  void loadAndHandOver() {
    bool loaded = false;
    BasisAssetsManager& store = GameConfig::getInstance().assetManager();
    // A fatal failure in this helper leaves only the helper; the calling test carries on and fails
    // at its own check of the text.
    ASSERT_TRUE(store.loadQueueComplete([&] { loaded = true; }));
    ASSERT_TRUE(world.driver.runUntil([&] { return loaded; }, 120));
    // Has to come after the loading, because the tables are handed over from what the store has
    // loaded by then.
    ConfigXMLController::getInstance().initConfig();
  }
  // The text of finish row 0 as the game would show it, or an empty text when no row is set, as
  // after setFightFinishConfig(nullptr).
  std::string shownFinishText() {
    auto row = GameConfig::getInstance().getFightFinishConfig(0);
    return row ? engine::readString(*row, "zhMessage") : "";
  }

  testing::StartupWorld world;
};

TEST_F(TableStage, TheVersionRequestIsSignedOverVersionAndChannel) {
  // A channel number that shows up clearly both in the field and in the signed text.
  GameConfig::getInstance().loginType = 7;
  serverHas(json::object());
  ASSERT_TRUE(runStage(entries()));
  const auto sent = world.server.requestsFor("version");
  // Ends the test unless there is exactly one request, because the first is then read by index.
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].body.at("version"), "1.0.0");
  EXPECT_EQ(sent[0].body.at("openAppId"), 7);
  // The signed text is version, channel and key, joined without a separator, so "1.0.0" and 7 give
  // "1.0.07" before the key. Another order or a separator would change the digest.
  EXPECT_EQ(sent[0].body.at("key"), engine::md5Hex(std::string("1.0.07") + std::string(testserver::RequestKey::kDevelopmentKey)));
}

// Two starts in the same world: the first downloads the table and records its version, the second
// has to live off what the first one stored.
TEST_F(TableStage, ANewerServerTableIsDownloadedRecordedAndUsedWithoutDownloadNextTime) {
  serverHas({{kTable, "1.0.2"}});
  ASSERT_TRUE(runStage(entries()));
  EXPECT_EQ(world.server.requestCount(kTable), 1u);
  // The stored file must equal the served one byte for byte.
  EXPECT_EQ(world.stored(std::string("config/") + kTable + ".xml"),
            testing::readFile(testserver::TestGameServer::sourceDataDir() / "tables" / (std::string(kTable) + ".xml")));
  // The record maps the table to the version the server named, 1.0.2, not to the shipped 1.0.0.
  EXPECT_EQ(engine::parseJson(world.stored("version/versionData.json")).value_or(json()),
            json({{"data", {{kTable, "1.0.2"}}}}));
  EXPECT_TRUE(ConfigXMLController::getInstance().localPaths().empty()) << "a downloaded table is not queued again";
  loadAndHandOver();
  EXPECT_EQ(shownFinishText(), kServerText);

  // The next start: the stored copy is newer than the shipped one and as new as the server's.
  GameConfig::getInstance().setFightFinishConfig(nullptr);
  // The finish table was cleared just before, so the text checked below can only come from this
  // second start.
  ASSERT_TRUE(runStage(entries()));
  EXPECT_EQ(world.server.requestCount(kTable), 1u) << "nothing is downloaded";
  // The queued path is the same whether the file lies in storage or in the package; only the text
  // shown at the end tells which one was read.
  EXPECT_EQ(ConfigXMLController::getInstance().localPaths(),
            (std::vector<std::string>{std::string("config/") + kTable + ".xml"}));
  // The entry takes over the recorded version. 1.0.2 is then compared with the server's 1.0.2,
  // which is why no download follows.
  EXPECT_EQ(ConfigXMLController::getInstance().entries()[0].version, "1.0.2");
  loadAndHandOver();
  EXPECT_EQ(shownFinishText(), kServerText) << "read from storage before the package";
}

TEST_F(TableStage, AFailedDownloadRecordsNothingAndTheShippedTableIsUsed) {
  serverHas({{kTable, "1.0.2"}});
  world.server.setNextRawAnswer(kTable, "gone", 500);
  // A failed download does not hold up the start; the stage still completes.
  ASSERT_TRUE(runStage(entries()));
  // No version may be recorded without its file, or the next start would take the table for up to
  // date and not ask for it again.
  EXPECT_EQ(world.stored("version/versionData.json"), "");
  EXPECT_EQ(world.stored(std::string("config/") + kTable + ".xml"), "");
  loadAndHandOver();
  EXPECT_EQ(shownFinishText(), kShippedText);
}

// The version in use is the recorded one when a newer copy is stored, otherwise the shipped 1.0.0,
// and the server's version is compared with that. With 1.0.1 stored, the server's 1.0.1 changes
// nothing (1000001 against 1000001), while 1.0.3 is fetched (1000003 against 1000001).
TEST_F(TableStage, OnlyANewerVersionThanTheOneInUseIsDownloaded) {
  struct Case {
    const char* cached;  // the recorded version of a stored copy, or null
    const char* server;
    bool downloads;
    const char* shown;
  };
  const Case cases[] = {
      {nullptr, "1.1", false, kShippedText},      // 1001 is not newer than 1000000
      {nullptr, "1.0.0", false, kShippedText},
      {"1.0.1", "1.0.1", false, "存储的副本"},   // the stored copy is used
      {"1.0.1", "1.0.3", true, kServerText},
  };
  for (const Case& c : cases) {
    // Both folders go, the copies and the version record, so that no case starts with what the one
    // before it downloaded.
    engine::FileSystem::getInstance().removeStorage("config");
    engine::FileSystem::getInstance().removeStorage("version");
    // A stored copy counts only together with its recorded version, so both are written.
    if (c.cached) {
      world.roots.storage.write(std::string("config/") + kTable + ".xml", testing::finishTable("存储的副本"));
      world.roots.storage.write("version/versionData.json", json({{"data", {{kTable, c.cached}}}}).dump());
    }
    world.server.clearLog();
    serverHas({{kTable, c.server}});
    ASSERT_TRUE(runStage(entries()));
    EXPECT_EQ(world.server.requestCount(kTable), c.downloads ? 1u : 0u) << c.server;
    loadAndHandOver();
    EXPECT_EQ(shownFinishText(), c.shown) << c.server;
  }
}

// The first pass has an updatable table, the second the same table with an empty sevPath. The
// recorded 1.0.0 is no newer than the shipped 1.0.0, so the stored copy is not used in the first
// pass; in the second it would not be used in any case.
TEST_F(TableStage, AStoredCopyThatIsNotNewerIsDeletedAndANeverUpdatedTableIsNeverTakenFromStorage) {
  const std::string stored = std::string("config/") + kTable + ".xml";
  for (const char* sevPath : {kTable, ""}) {
    // Written again in every pass, over the copy and the record the first pass downloaded.
    world.roots.storage.write(stored, testing::finishTable("旧的副本"));
    world.roots.storage.write("version/versionData.json", json({{"data", {{kTable, "1.0.0"}}}}).dump());
    serverHas({{kTable, "1.0.5"}});
    world.server.clearLog();
    ASSERT_TRUE(runStage(entries(sevPath)));
    // Tells the pass with the empty sevPath by its first character.
    if (*sevPath == '\0') {
      EXPECT_EQ(world.server.requestCount(kTable), 0u) << "never downloaded";
      EXPECT_EQ(world.stored(stored), "") << "never taken from storage";
      loadAndHandOver();
      EXPECT_EQ(shownFinishText(), kShippedText);
    } else {
      // With the old copy out of use, the shipped 1.0.0 is compared with the server's 1.0.5, so
      // the table is fetched.
      EXPECT_EQ(world.server.requestCount(kTable), 1u);
      loadAndHandOver();
      EXPECT_EQ(shownFinishText(), kServerText);
    }
  }
}

// Status 200 answers that are not the table: each replaces nothing, whether the shipped table or
// a stored copy is in use, and the next start asks again and takes the whole file.
TEST_F(TableStage, ADownloadThatIsNoWholeTableReplacesNothingAndIsAskedForAgainNextStart) {
  const std::string stored = std::string("config/") + kTable + ".xml";
  const std::string served =
      testing::readFile(testserver::TestGameServer::sourceDataDir() / "tables" / (std::string(kTable) + ".xml"));
  // Makes sure there is enough text for half of it to be a real fragment of the table.
  ASSERT_GT(served.size(), 40u);
  struct Case {
    const char* what;
    std::string body;
  };
  // A successful parse does not prove a table: the first error page is well-formed XML but has the
  // wrong content. The loose page leaves a tag open, and the last case has a second root element,
  // which XML does not allow.
  const Case cases[] = {
      {"garbage", "\x89PNG\r\n\x1a\n not a table at all"},
      {"nothing", ""},
      {"half the file", served.substr(0, served.size() / 2)},
      {"an error page", "<html><head><title>502 Bad Gateway</title></head><body><h1>502</h1></body></html>"},
      {"a loose error page", "<!DOCTYPE html><html><body><p>Service unavailable</body></html>"},
      {"two tables in one", testing::finishTable("一") + "<finishMessage/>"},
  };
  // 1.0.3 lies between the shipped 1.0.0 and the server's 1.0.5, so the copy is in use and a
  // download is still tried.
  const std::string record = json({{"data", {{kTable, "1.0.3"}}}}).dump();
  for (const Case& c : cases) {
    for (const bool copyInUse : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (copyInUse ? ", a stored copy in use" : ", the shipped table in use"));
      engine::FileSystem::getInstance().removeStorage("config");
      engine::FileSystem::getInstance().removeStorage("version");
      if (copyInUse) {
        world.roots.storage.write(stored, testing::finishTable("存储的副本"));
        world.roots.storage.write(ConfigXMLController::VERSION_FILE, record);
      }
      world.server.clearLog();
      serverHas({{kTable, "1.0.5"}});
      // Applies to the next request for the table only; the second start below gets the real file
      // again.
      world.server.setNextRawAnswer(kTable, c.body, 200);
      ::testing::internal::CaptureStderr();
      // The result is kept until the captured output has been fetched. An assertion around the
      // call could leave the test with the capture still running.
      const bool ended = runStage(entries());
      const std::string trace = ::testing::internal::GetCapturedStderr();
      ASSERT_TRUE(ended);
      EXPECT_EQ(world.server.requestCount(kTable), 1u);
      // The trace tells that the body was refused for its content, since the status was 200 and
      // the request itself succeeded.
      EXPECT_NE(trace.find("not a whole table"), std::string::npos) << trace;
      EXPECT_EQ(world.stored(stored), copyInUse ? testing::finishTable("存储的副本") : "");
      // The record stays as it was, byte for byte. With 1.0.5 in it the next start would see no
      // reason to ask again.
      EXPECT_EQ(world.stored(ConfigXMLController::VERSION_FILE), copyInUse ? record : "");
      loadAndHandOver();
      EXPECT_EQ(shownFinishText(), copyInUse ? "存储的副本" : kShippedText);

      // Cleared so that the last check cannot pass on the text of the first start.
      GameConfig::getInstance().setFightFinishConfig(nullptr);
      ASSERT_TRUE(runStage(entries()));
      EXPECT_EQ(world.server.requestCount(kTable), 2u) << "asked for again";
      EXPECT_EQ(world.stored(stored), served);
      loadAndHandOver();
      EXPECT_EQ(shownFinishText(), kServerText);
    }
  }
}

// The txt type says nothing about the content: this table is read as a JSON object, so that is
// what a download is checked for. An array is valid JSON and still refused.
TEST_F(TableStage, ADownloadedTxtTableMustBeTheJsonObjectItsOwnerReads) {
  // Valid in itself, so that a refused download has a shipped table to fall back on.
  const std::string shipped = R"({"depict":{"0":"碎片"},"quack":[1,3]})";
  world.ship("config/quack.txt", shipped);
  const json list = json::array(
      {{{"name", "quack"}, {"type", "txt"}, {"path", "config/quack.txt"}, {"sevPath", "quack"}, {"version", "1.0.0"}}});
  // The body the server sends, and whether it must be accepted and stored.
  struct Case {
    std::string body;
    bool stored;
  };
  const Case cases[] = {
      {"[1, 3, 4]", false},                        // JSON, but no object
      {R"({"depict":{"0":"碎)", false},            // half
      {"", false},
      {"<html><body>404</body></html>", false},
      {R"({"depict":{"0":"碎片"},"quack":[4]})", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    engine::FileSystem::getInstance().removeStorage("config");
    engine::FileSystem::getInstance().removeStorage("version");
    serverHas({{"quack", "1.0.1"}});
    world.server.setNextRawAnswer("quack", c.body, 200);
    ::testing::internal::CaptureStderr();
    // Kept in a variable for the same reason as above: the capture must be ended before an
    // assertion can leave the test.
    const bool ended = runStage(list);
    ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(ended);
    // An accepted body is stored exactly as it was sent, not written anew from the parsed JSON.
    EXPECT_EQ(world.stored("config/quack.txt"), c.stored ? c.body : "");
    EXPECT_EQ(world.stored(ConfigXMLController::VERSION_FILE),
              c.stored ? json({{"data", {{"quack", "1.0.1"}}}}).dump() : "");
    // A refused download leaves the shipped file to be queued; an accepted one is already in the
    // store and needs no queueing.
    EXPECT_EQ(ConfigXMLController::getInstance().localPaths(),
              c.stored ? std::vector<std::string>{} : std::vector<std::string>{"config/quack.txt"});
    // Takes the table out of the store, so that one case's table is not there for the next.
    GameConfig::getInstance().assetManager().disposeXmlOrJson("quack");
  }
}

// What an earlier build stored without looking, or a disk spoilt: the copy goes out of the way,
// its version with it, and the shipped table serves until a whole one is downloaded.
TEST_F(TableStage, AStoredCopyThatIsNoWholeTableIsSetAsideForTheShippedOne) {
  const std::string stored = std::string("config/") + kTable + ".xml";
  // Well-formed markup, so the copy has to be refused for what it contains and not for a parse
  // error.
  const std::string garbage = "<html><body><h1>502 Bad Gateway</h1></body></html>";
  // Without an entry from the server the shipped table has to do; with one, the table is fetched
  // again in the same start.
  for (const bool serverStillLists : {false, true}) {
    SCOPED_TRACE(serverStillLists ? "the server still lists it" : "the server lists nothing");
    engine::FileSystem::getInstance().removeStorage("config");
    engine::FileSystem::getInstance().removeStorage("version");
    world.roots.storage.write(stored, garbage);
    // The recorded 1.0.3 is newer than the shipped 1.0.0, so a whole copy would have been used.
    // The "zbxml" entry belongs to a table outside this start's list and has to survive the
    // rewriting of the record.
    world.roots.storage.write(ConfigXMLController::VERSION_FILE,
                              json({{"data", {{kTable, "1.0.3"}, {"zbxml", "1.0.4"}}}}).dump());
    world.server.clearLog();
    serverHas(serverStillLists ? json({{kTable, "1.0.3"}}) : json::object());
    ::testing::internal::CaptureStderr();
    const bool ended = runStage(entries());
    const std::string trace = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(ended);
    EXPECT_NE(trace.find("set aside"), std::string::npos) << trace;
    // The refused text is moved, unchanged, to the same path with ".rejected" added.
    EXPECT_EQ(world.stored(stored + ".rejected"), garbage) << "kept aside, never read";
    const json versions = engine::parseJson(world.stored(ConfigXMLController::VERSION_FILE)).value_or(json());
    loadAndHandOver();
    if (serverStillLists) {
      // With its record gone, the table falls back to the shipped version: 1000000 against the
      // server's 1000003 means a download. Had the old 1.0.3 stayed, the two would be equal and
      // nothing would be fetched.
      EXPECT_EQ(world.server.requestCount(kTable), 1u) << "the shipped 1.0.0 is older than the server's 1.0.3";
      EXPECT_EQ(versions, json({{"data", {{kTable, "1.0.3"}, {"zbxml", "1.0.4"}}}}));
      EXPECT_EQ(shownFinishText(), kServerText);
    } else {
      EXPECT_EQ(world.server.requestCount(kTable), 0u);
      EXPECT_EQ(world.stored(stored), "");
      EXPECT_EQ(versions, json({{"data", {{"zbxml", "1.0.4"}}}})) << "only copies that are there keep a version";
      EXPECT_EQ(shownFinishText(), kShippedText);
    }
  }
}

// The package updater's native side, keeping every call and answering none.
struct UpdaterRecorder : engine::NativeExtension {
  // Gives null for every call, so nothing comes back from the updater. The counts and arguments
  // the tests read are those of the base class.
  json handleCall(engine::ExtensionContext&, const std::string&, const std::vector<json>&) override { return nullptr; }
};

TEST_F(TableStage, AReplyNamingANewerPackageHandsItToTheUpdaterAndTheStartStops) {
  auto native = std::make_shared<UpdaterRecorder>();
  // Has to be registered before the stage starts, under the id the helper looks for, or the call
  // would not arrive here.
  engine::NativeBridge::getInstance().registerExtension(PeltoExtensionHelper::EXTENSION_ID, native);
  // A table left from an earlier update, there to show that the whole folder is removed and not
  // just the listed table.
  world.roots.storage.write("config/bsxml.xml", "<cards/>");
  const std::string url = world.server.baseUrl() + "Dorvane.apk";
  // Names a newer package and a newer table at once, to show that the package comes first: 1.2.0
  // is above the client's 1.0.0, and the table's 1.0.9 is then left alone.
  world.server.setFixture("version", {{"packageVersion", "1.2.0"}, {"versionUrl", url}, {"urlArr", {{kTable, "1.0.9"}}}});
  // The full stage cap would only lengthen the wait here, since the completion is not expected to
  // come.
  EXPECT_FALSE(runStage(entries(), 120)) << "the stage never completes";
  ASSERT_EQ(native->callCount("ane_update"), 1u);
  EXPECT_EQ(native->calls()[0].args[0], url);
  EXPECT_EQ(ChangeController::getInstance().packageUrl(), url);
  EXPECT_EQ(world.server.requestCount(kTable), 0u) << "no table is downloaded";
  EXPECT_FALSE(engine::FileSystem::getInstance().existsStorage("config")) << "a new package starts from its own tables";
}

// The updater must not be called in either case; the player gets a prompt instead, and nothing
// moves until one of its two buttons is used. Both are tried in turn on the same prompt, first
// quit and then retry.
TEST_F(TableStage, APackageThatCannotBeFetchedSafelyIsToldAndOffersToAskAgainOrQuit) {
  struct Case {
    const char* what;
    const char* url;  // "" for the test server's own address
    const char* mainVersion;
  };
  // The first case fails for its address, with an ordinary main version. The second uses the test
  // server's address, which the test before this one shows to be accepted, so only the main
  // version can be the reason.
  const Case cases[] = {
      {"a plain address from elsewhere", "http://cdn.example.com/Dorvane.apk", "1.0.0"},
      {"a main version without a dot", "", "100"},
  };
  for (const Case& c : cases) {
    auto native = std::make_shared<UpdaterRecorder>();
    // Everything a case before this one may have left is reset: the registered updater, the helper
    // and the quit request of the device.
    engine::NativeBridge::getInstance().reset();
    PeltoExtensionHelper::clear();
    engine::NativeBridge::getInstance().registerExtension(PeltoExtensionHelper::EXTENSION_ID, native);
    engine::Device::getInstance().reset();
    GameConfig::getInstance().mainVersion = c.mainVersion;
    std::vector<std::shared_ptr<PromptObject>> prompts;
    // Collects the prompts, so their number can be checked as well as their content.
    auto log = GameSignals::promptSignal.add([&](const std::shared_ptr<PromptObject>& p) { prompts.push_back(p); });
    const std::string url = *c.url ? std::string(c.url) : world.server.baseUrl() + "Dorvane.apk";
    world.server.clearLog();
    world.server.setFixture("version", {{"packageVersion", "1.2.0"}, {"versionUrl", url}, {"urlArr", json::object()}});

    bool done = false;
    auto listener = ConfigXMLController::getInstance().addEventListenerOnce(GameEvent::COMPLETE,
                                                                          [&](engine::Event&) { done = true; });
    // Started directly and not through runStage, because the wait here is for the prompt and not
    // for the completion.
    ConfigXMLController::getInstance().start(entries());
    ASSERT_TRUE(world.driver.runUntil([&] { return !prompts.empty(); }, kStageFrames)) << c.what << ": no word";
    ASSERT_EQ(prompts.size(), 1u) << c.what;
    EXPECT_EQ(prompts[0]->content, ChangeController::kUnsafePackageText) << c.what;
    EXPECT_EQ(prompts[0]->uitype, 1) << c.what;
    EXPECT_EQ(prompts[0]->type, "okno") << c.what << ": retry and quit";
    EXPECT_EQ(native->callCount("ane_update"), 0u) << c.what;
    EXPECT_FALSE(done) << c.what;
    // 600 frames, ten seconds at 60 a second, are more than the longest automatic resend delay of
    // 4 seconds, so a resend by timer would show up in the count.
    world.driver.runFrames(10 * 60);
    EXPECT_EQ(world.server.requestCount("version"), 1u) << c.what << ": nothing more without the player";

    // Quit ends the client.
    ASSERT_TRUE(prompts[0]->noFun) << c.what;
    prompts[0]->callNo();
    // The quit is only noted by the device here, so the test can go on and use the other button.
    EXPECT_TRUE(engine::Device::getInstance().quitRequested()) << c.what;
    EXPECT_EQ(world.server.requestCount("version"), 1u) << c.what;
    // Clears the noted quit, so that the last check shows that the retry does not ask for one.
    engine::Device::getInstance().reset();

    // Retry asks for the version again: the server's list may have changed since.
    serverHas(json::object());
    ASSERT_TRUE(prompts[0]->okFun) << c.what;
    prompts[0]->callOk();
    // The reply now has no package address, so the stage completes even with the main version
    // "100".
    ASSERT_TRUE(world.driver.runUntil([&] { return done; }, kStageFrames)) << c.what << ": the start did not go on";
    EXPECT_EQ(world.server.requestCount("version"), 2u) << c.what;
    EXPECT_EQ(prompts.size(), 1u) << c.what;
    EXPECT_FALSE(engine::Device::getInstance().quitRequested()) << c.what;
  }
}

TEST_F(TableStage, AReplyWithoutAPackageRemovesAnEarlierDownload) {
  // A file where an earlier update would have left its package; the check below is that the whole
  // folder goes.
  world.roots.storage.write("vollunUpdate/Dorvane.apk", "old");
  serverHas(json::object());
  ASSERT_TRUE(runStage(entries()));
  EXPECT_FALSE(engine::FileSystem::getInstance().existsStorage("vollunUpdate"));
}

// Four failures in a row use up the first request and its three resends; the prompt follows, and a
// fifth request, sent by the player, succeeds.
TEST_F(TableStage, AVersionRequestThatKeepsFailingRetriesThreeTimesThenOffersRetry) {
  std::vector<std::shared_ptr<PromptObject>> prompts;
  auto c = GameSignals::promptSignal.add([&](const std::shared_ptr<PromptObject>& p) { prompts.push_back(p); });
  int spinnerShows = 0;
  auto s = GameSignals::showLoadingSignal.add([&] { ++spinnerShows; });
  serverHas(json::object());
  // The prepared outcomes are used up one per request in this order: dropped, answered with an
  // error result, dropped, dropped. An error result thus counts as a failure just like a lost
  // connection. The request after them gets the normal reply set above.
  world.server.setNextDrop("version");
  world.server.setNextAnswer("version", {{"result", 2001}});
  world.server.setNextDrop("version");
  world.server.setNextDrop("version");

  bool done = false;
  auto listener = ConfigXMLController::getInstance().addEventListenerOnce(GameEvent::COMPLETE,
                                                                        [&](engine::Event&) { done = true; });
  ConfigXMLController::getInstance().start(entries());
  auto& change = ChangeController::getInstance();
  // Waiting means that an attempt has failed and the next is timed but not sent, so one request
  // has been logged at this point.
  ASSERT_TRUE(world.driver.runUntil([&] { return change.waitingToRetry(); }, 600));
  EXPECT_EQ(world.server.requestCount("version"), 1u);
  // The resends come 1, 2 and 4 seconds after each failure, on the engine clock.
  const double delays[] = {1.0, 2.0, 4.0};
  for (int attempt = 1; attempt <= 3; ++attempt) {
    // The delay is measured on the client's side: when the resend leaves, not when the server
    // thread logs it (loopback time is real time and varies with the machine's load).
    const double waited = engine::Time::getInstance().now();
    ASSERT_TRUE(world.driver.runUntil([&] { return !change.waitingToRetry(); }, 600)) << "resend " << attempt;
    // The tolerance is three frames at 60 a second, because both ends of the wait are only noticed
    // on a frame.
    EXPECT_NEAR(engine::Time::getInstance().now() - waited, delays[attempt - 1], 0.05) << "resend " << attempt;
    ASSERT_TRUE(world.driver.runUntil([&] { return world.server.requestCount("version") == static_cast<std::size_t>(attempt + 1); },
                                      600))
        << "resend " << attempt;
    // The third resend is followed by no further wait but by the prompt, so waiting for one there
    // would run into the cap.
    if (attempt < 3) {
      ASSERT_TRUE(world.driver.runUntil([&] { return change.waitingToRetry(); }, 600));
    }
  }
  ASSERT_TRUE(world.driver.runUntil([&] { return !prompts.empty(); }, 600));
  EXPECT_EQ(world.server.requestCount("version"), 4u) << "three resends, then the prompt";
  // Once for the first request and once for each of the three resends.
  EXPECT_EQ(spinnerShows, 4) << "the spinner shows during each attempt";
  EXPECT_FALSE(done);
  ASSERT_EQ(prompts.size(), 1u);
  EXPECT_EQ(prompts[0]->content, ChangeController::kRetryText);
  // Only a retry button here, unlike the "okno" prompt for a refused package, which can also quit.
  EXPECT_EQ(prompts[0]->type, "ok");
  ASSERT_TRUE(prompts[0]->okFun);
  world.driver.runFrames(10 * 60);
  EXPECT_EQ(world.server.requestCount("version"), 4u) << "nothing more without the player";

  prompts[0]->okFun();
  ASSERT_TRUE(world.driver.runUntil([&] { return done; }, 600));
  EXPECT_EQ(world.server.requestCount("version"), 5u);
  const auto sent = world.server.requestsFor("version");
  // The whole body is compared, signature included, so a resend may not build its fields
  // differently from the first request.
  EXPECT_EQ(sent.front().body, sent.back().body) << "the same fields every time";
}

TEST_F(TableStage, WithoutAVersionPathNothingIsSent) {
  // Replaces the interface table with one that has no "version" entry.
  GameConfig::getInstance().setHttpInterface({{"login", "login"}});
  // The stage neither completes nor goes on without its reply, so a short cap is enough.
  EXPECT_FALSE(runStage(entries(), 60));
  EXPECT_EQ(world.server.requestCount("version"), 0u);
}

}  // namespace
}  // namespace dorvane
