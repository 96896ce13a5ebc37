// The whole start-up pipeline from mainLoad to its completion against the local test server, and
// the ways a broken start-up configuration stops it.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "application/GameConfig.h"
#include "application/controller/resources/GameConfigController.h"
#include "application/controller/resources/TableKeeper.h"
#include "application/model/CardProxy.h"
#include "application/model/LoaderProxy.h"
#include "application/model/SkillProxy.h"
#include "tests/client/support/StartupTestSupport.h"

namespace dorvane {
namespace {

using json = nlohmann::json;

// Each test gets its own world with a local server, an application folder and a frame driver.
// SetUp ships the built tables but leaves out the .html and .json files, so a test must put the
// configuration there itself before it calls runMainLoad. The outcome is then read from the stage
// name, the server's request counts and the singletons that received the tables.
class Pipeline : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(world.started) << world.server.lastError();
    // The keeper is shared by the whole process, so tables kept by an earlier test would still be
    // found by name here.
    TableKeeper::getInstance().clear();
    // The reply names no package address and no table versions, so the run has no package to
    // update and no table to download.
    world.server.setFixture("version", {{"packageVersion", "1.0.0"}, {"urlArr", json::object()}});
    // The build's shipped tables.
    for (const auto& file : std::filesystem::directory_iterator(testing::builtAppDir() / "config"))
      if (file.path().extension() != ".html" && file.path().extension() != ".json")
        world.ship("config/" + file.path().filename().string(), testing::readFile(file.path()));
  }
  // Runs mainLoad; the number of times its function was called once the run settles.
  int runMainLoad(int maxFrames = 900) {
    int loaded = 0;
    LoaderProxy::getInstance().mainLoad([&](GameEvent& e) {
      EXPECT_EQ(e.type(), GameEvent::COMPLETE);
      ++loaded;
    });
    // Ends at the first completion or at the frame cap. The five extra frames leave room for a
    // second completion, so a start that completes twice returns 2 and fails the comparison with
    // 1.
    world.driver.runUntil([&] { return loaded > 0; }, maxFrames);
    world.driver.runFrames(5);
    return loaded;
  }
  const std::string& stage() const { return LoaderProxy::getInstance().configController()->stage(); }

  testing::StartupWorld world;
};

TEST_F(Pipeline, TheStartRunsFromTheConfigurationToItsCompletionOnce) {
  GameConfig& c = GameConfig::getInstance();
  // A value the start has to replace. If it were still there afterwards, the address would not
  // have come from the version list.
  c.apiMainPath = "http://127.0.0.1:1/unused/";
  // Emptied so that the "selServer" path checked below can only come from the shipped
  // configuration.
  c.setHttpInterface(json());
  world.shipConfig(world.builtConfig());
  EXPECT_EQ(runMainLoad(), 1);
  EXPECT_EQ(stage(), "complete");
  EXPECT_EQ(world.server.requestCount("versionList"), 1u);
  EXPECT_EQ(world.server.requestCount("version"), 1u);
  EXPECT_EQ(c.apiMainPath, world.server.baseUrl()) << "rebuilt from the version list entry of channel 0";
  EXPECT_EQ(c.getHttpInterface("selServer"), "selServer");
  // Every shipped table has reached its owner.
  ASSERT_TRUE(c.getErrorObj(990));
  EXPECT_EQ(c.getErrorObj(990)->msg, "用户tid验证错误");
  EXPECT_TRUE(CardProxy::getInstance().hasTable());
  EXPECT_TRUE(SkillProxy::getInstance().getDefaultAtkSkill());
  EXPECT_TRUE(c.getFightFinishConfig(0));
  const auto* modules = TableKeeper::getInstance().find("modules");
  ASSERT_TRUE(modules && modules->value);
  EXPECT_EQ(modules->value->size(), 33u) << "the screen table waits for the routing";
}

TEST_F(Pipeline, ADebugBuildSkipsTheVersionList) {
  GameConfig::getInstance().isDebug = true;
  world.shipConfig(world.builtConfig());
  EXPECT_EQ(runMainLoad(), 1);
  EXPECT_EQ(world.server.requestCount("versionList"), 0u);
  EXPECT_EQ(GameConfig::getInstance().apiMainPath, world.server.baseUrl()) << "as \"httpHost\" set it";
}

TEST_F(Pipeline, ABrokenConfigurationStopsTheStartAfterItsStage) {
  struct Case {
    const char* name;
    const char* text;  // null: no file
  };
  // The cases fail at different depths: no file, text that does not parse, JSON that is no object,
  // and an object without its "config" list.
  const Case cases[] = {
      {"missing", nullptr},
      {"not json", "{\"version\": "},
      {"not an object", "[1, 2, 3]"},
      {"no table list", "{\"version\": \"2.0.0\", \"httpCommand\": {\"version\": \"version\"}}"},
  };
  for (const Case& k : cases) {
    // Takes away the previous case's text; the first case needs the file to be absent.
    std::filesystem::remove(world.roots.app / "config/config.html");
    if (k.text) world.ship("config/config.html", k.text);
    world.server.clearLog();
    // No completion is expected, so every case runs to the cap; 120 frames keep that wait short.
    EXPECT_EQ(runMainLoad(120), 0) << k.name;
    EXPECT_EQ(stage(), "stopped") << k.name;
    EXPECT_EQ(world.server.requestCount("versionList"), 0u) << k.name;
  }
  // Only the last case sets "version", and it stops later for want of a table list, so the keys
  // are applied before the list is looked at.
  EXPECT_EQ(GameConfig::getInstance().mainVersion, "2.0.0") << "the keys before the stop are applied";
  GameConfig::getInstance().mainVersion = "1.0.0";
}

TEST(StartupConfiguration, KeysAreAppliedAndAbsentOrNullKeysChangeNothing) {
  testing::StartupWorld world;
  GameConfig& c = GameConfig::getInstance();
  // Remembered because GameConfig is shared and its current sizes, not fixed numbers, are what
  // null must leave alone.
  const int width = c.stageWidth, height = c.stageHeight;
  const std::string language = c.languageVersion;
  GameConfigController::applyConfig({{"version", "1.2.3"},
                                     {"stageHeight", 1136.9},
                                     {"stageWidth", nullptr},
                                     {"language", nullptr},
                                     {"httpHost", "http://host.example:81/api/"},
                                     {"httpCommand", {{"login", "auth/login"}}}});
  EXPECT_EQ(c.mainVersion, "1.2.3");
  EXPECT_EQ(c.stageWidth, width) << "no \"stageWidth\": the design width stays";
  EXPECT_EQ(c.stageHeight, 1136) << "the fraction is dropped";
  EXPECT_EQ(c.languageVersion, language);
  EXPECT_EQ(c.apiMainPath, "http://host.example:81/api/");
  // One "httpHost" key sets both the main and the login address.
  EXPECT_EQ(c.apiLoginPath, "http://host.example:81/api/");
  EXPECT_EQ(c.getHttpInterface("login"), "auth/login");
  // The height is the one stage size this test changed, so it is put back for the tests that
  // follow.
  c.stageHeight = height;
}

}  // namespace
}  // namespace dorvane
