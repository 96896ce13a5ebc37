// Every scene of the screen table opens in the running client: after a real start-up against the
// local test server, each scene name is dispatched as a player's action would, and each scene
// must become the one on display with the cover lowered again, and pass the screen checks.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "application/GameConfig.h"
#include "application/controller/result/TutorialFightShowController.h"
#include "application/event/GameSignals.h"
#include "application/view/ApplicationMediator.h"
#include "application/view/BottomManager.h"
#include "application/view/SceneManager.h"
#include "application/view/fight/FightSceneManager.h"
#include "application/view/fight/FightSceneView.h"
#include "engine/data/Json.h"
#include "tests/client/support/LayerStackTestSupport.h"
#include "tests/client/support/LiveClientSupport.h"
#include "tests/client/screens/ScreenChecks.h"
#include "tests/client/support/ScreenshotSupport.h"

namespace dorvane {
namespace {

namespace fs = std::filesystem;

// The open request a caller of each scene sends; scenes opened without data are absent.
Payload openRequest(const std::string& screen) {
  Payload p = Payload::named(screen);
  if (screen == "scenes_streng_sell_view")
    p.with("data", {{"name", "strengthen_card_view"}, {"data", {{"card", {{"id", 1}}}}}});
  else if (screen == "scenes_wanted_view")
    p.with("data", {{"name", "all_wanted_view"}, {"data", {{"currStep", 1}, {"currTime", 0}}}});
  else if (screen == "scenes_bandits_view")
    p.with("data", {{"name", "bandits_list_view"}, {"time", 0}});
  else if (screen == "scenes_shop_view")
    p.withAny("data", Payload::named("shop_list_view").withAny("returnFun", std::function<void()>([] {})));
  else if (screen == "scenes_package_view")
    p.with("data", 1);
  else if (screen == "scenes_bright_view")
    p.with("data", 3);
  else if (screen == "scenes_fight_view") {
    nlohmann::json fight = nlohmann::json::object();
    TutorialFightShowController::completeReply(fight);
    p.with("data", fight);
  }
  return p;
}

TEST(SceneWalk, EveryScreenOfTheTableOpensAndTheCoverGoesDown) {
  testing::StartupWorld world;
  ASSERT_TRUE(world.started) << world.server.lastError();
  testing::prepareLiveStartup(world);
  auto entry = testing::startLiveClient(world);
  ASSERT_TRUE(testing::runUntilSceneShown(world));
  auto app = GameConfig::getInstance().appView.lock();
  auto cover = app->getChildByName("ChangeManager");
  ASSERT_TRUE(cover);
  // As after the first server list: from here on every scene change raises the cover.
  GameConfig::getInstance().isLoadEnd = true;

  testing::ArtLabels labels;
  EXPECT_FALSE(labels.empty()) << "no label list beside the application directory (build dorvane_appdir)";
  std::set<std::string> walked;
  const char* keep = std::getenv("DORVANE_KEEP_SHOTS");
  for (const auto& row : testing::shippedModules()) {
    if (engine::readString(row, "mediator") != "SceneManager") continue;
    const std::string screen = engine::readString(row, "openEvent");
    SCOPED_TRACE(screen);
    auto before = app->sceneView->baseSprite;
    bool raised = false;
    auto watch = GameSignals::changeViewSignal.add([&](bool up) { raised = raised || up; });

    GameSignals::scenesViewSignal.dispatch(openRequest(screen));
    auto settled = [&] { return app->sceneView->baseSprite != before && !cover->visible(); };
    ASSERT_TRUE(world.driver.runUntil(settled, 600, 30)) << "the scene did not settle";
    world.driver.runFrames(2);
    EXPECT_EQ(app->sceneView->baseSprite->name(), engine::readString(row, "name"));
    EXPECT_EQ(app->sceneView->numChildren(), 1) << "the previous scene was removed";
    if (screen != "scenes_fight_view") {
      EXPECT_TRUE(raised) << "the cover went up for the change";
    } else {
      // The battle raises no cover: it shows itself under the loading clouds once its backdrop
      // has loaded.
      auto host = std::dynamic_pointer_cast<FightSceneManager>(app->sceneView->baseSprite);
      ASSERT_TRUE(host && host->fightView());
      auto view = host->fightView();
      EXPECT_TRUE(world.driver.runUntil([&] { return view->visible(); }, 240, 10)) << "shown with its day picture";
    }
    // What the player sees of the scene: texts inside their panels and not covered, faces with
    // pictures, digits that read.
    // The battle opened here has no fight on the server: it shows the lost-connection prompt in
    // the middle of its deal. The battle's own tests check it in its ready phase and at its result.
    if (!labels.empty() && screen != "scenes_fight_view") {
      world.driver.runFrames(30);
      const testing::Faults faults =
          testing::screenFaults({world.driver.stage(), world.driver.overlay()}, app->sceneView, labels);
      EXPECT_TRUE(faults.empty()) << screen << ":" << testing::joined(faults);
    }
    if (keep) world.driver.screenshot(dorvane::testing::tempShot("dorvane-walk-" + screen + ".png").string());
    walked.insert(screen);
  }
  EXPECT_GE(walked.size(), 19u) << "every scene row of the table";
}

}  // namespace
}  // namespace dorvane
