// A story stage whose server goes away mid-fight, as a player meets it against the local test
// server in-process: the next turn ends the fight with the re-login box, 取消 leaves the player on
// the story map, and once the server is back on its port the same stage is fought again.

#include <gtest/gtest.h>

#include <string>

#include <unistd.h>

#include "application/utils/debug/DebugStatement.h"
#include "application/view/ui/components/bright/BrightSceneManager.h"
#include "application/view/ui/components/prompt/PromptPopuoView.h"
#include "tests/client/support/BattleTestSupport.h"

namespace dorvane {
namespace {

using json = nlohmann::json;

class StageServerLost : public testing::LiveBattleFixture {
 protected:
  bool onStoryMap() {
    auto app = GameConfig::getInstance().appView.lock();
    return app && app->sceneView && std::dynamic_pointer_cast<BrightSceneManager>(app->sceneView->baseSprite);
  }
};

TEST_F(StageServerLost, ATurnWithTheServerGoneEndsTheFightAndTheStageIsFoughtAgainOnceItIsBack) {
  world.server.withState([](testserver::GameState& s) {
    s.playerData(*s.findRole(1003, 8001))["cardList"] = "1,11,12,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0";
  });
  ASSERT_TRUE(testing::enterHallAs(world, entry, "veteran01", "secret03")) << "the hall did not open";
  GameConfig::getInstance().isOpenAutoFight = false;
  auto fightStage = [&] { DebugStatement::getInstance().fightStarter(1, {{"pid", 810101}, {"plevel", 1}}); };
  fightStage();
  ASSERT_TRUE(world.driver.runUntil([&] { return battle() && testing::turnReady(*battle()); }, 1500, 30))
      << "the first turn never came";
  auto view = battle();

  testing::Prompts prompts;
  const int port = world.server.port();
  world.server.stop();
  ASSERT_TRUE(world.driver.tap(view->atthebell_btn));
  ASSERT_TRUE(world.driver.runUntil([&] { return !prompts.seen.empty() && !battle(); }, 600, 20))
      << "the fight did not end";
  ASSERT_EQ(prompts.seen.size(), 1u);
  EXPECT_EQ(prompts.seen[0].content, "您与服务器断开连接，是否重新登录？");
  EXPECT_FALSE(result()) << "no result for a turn that never came";
  // The box opens over the story map and its 取消 leaves the player there.
  ASSERT_TRUE(world.driver.runUntil([&] { return onStoryMap(); }, 300, 10)) << "the fight did not go back to the map";
  world.driver.runFrames(30);
  ASSERT_NO_FATAL_FAILURE(testing::saveShot(world.driver, "dorvane-stage-server-lost-" + std::to_string(::getpid()) + ".png"));
  ASSERT_TRUE(world.driver.runUntil(
      [&] {
        auto box = std::dynamic_pointer_cast<PromptPopuoView>(GameConfig::getInstance().appView.lock()->promptView->promptView());
        auto no = box ? box->shownButton("no_btn") : nullptr;
        return no && box->panel()->touchable() && world.driver.tap(no);
      },
      120, 10));
  world.driver.runFrames(10);
  ASSERT_TRUE(world.driver.runUntil([&] { return onStoryMap(); }, 300, 10)) << "not back on the story map";
  EXPECT_FALSE(LoadingCloud::current());

  ASSERT_TRUE(world.server.start(port)) << world.server.lastError();
  const std::size_t starts = world.server.requestCount("initPve");
  fightStage();
  ASSERT_TRUE(world.driver.runUntil([&] { return battle() && testing::turnReady(*battle()); }, 1500, 30))
      << "the stage could not be fought again";
  EXPECT_EQ(world.server.requestCount("initPve"), starts + 1);
}

}  // namespace
}  // namespace dorvane
