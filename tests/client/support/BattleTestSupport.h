#pragma once
// What the suites that play a battle through the live client share: the battle scene and the
// result popup as they stand, whether the turn is the player's or its round has played, the
// player's hand, the tutorial that leads into the demo, a screenshot, and LiveBattleFixture, the live-hall
// fixture with the battle's process-wide state reset around each test.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "application/GameConfig.h"
#include "application/view/PopupViewManager.h"
#include "application/view/fight/FightSceneView.h"
#include "application/view/fight/LoadingCloud.h"
#include "application/view/fight/PVE/FightReadyMediator.h"
#include "application/view/fight/PVE/components/FightResultView.h"
#include "tests/client/fight/FightTestSupport.h"
#include "tests/client/support/ArtLabelChecks.h"
#include "tests/client/support/LiveHallFixture.h"
#include "tests/client/support/ScreenshotSupport.h"

namespace dorvane::testing {

// The tutorial whose one step is the scene action of type 2: it leads from the hall into the demo.
constexpr int kDemoTutorial = 90;

inline void shipDemoTutorial(StartupWorld& world) {
  world.ship("config/tutorial.xml",
             R"(<?xml version="1.0" encoding="UTF-8"?><tutorials><tutorial id="90" name="tutorial90" frontSendEnd="0" nextId="0">)"
             R"(<step id="1" savePoint="false"><action name="GotoSceneAction" type="2"/></step></tutorial></tutorials>)");
}

// The battle scene at or under `node`.
inline std::shared_ptr<FightSceneView> findFightView(const engine::DisplayObjectPtr& node) {
  if (auto view = std::dynamic_pointer_cast<FightSceneView>(node)) return view;
  if (auto c = std::dynamic_pointer_cast<engine::DisplayObjectContainer>(node))
    for (int i = 0; i < c->numChildren(); ++i)
      if (auto found = findFightView(c->getChildAt(i))) return found;
  return nullptr;
}

// The battle in the scene layer, or null.
inline std::shared_ptr<FightSceneView> shownBattle() {
  auto app = GameConfig::getInstance().appView.lock();
  return app ? findFightView(app->sceneView) : nullptr;
}

// The result popup, or null.
inline std::shared_ptr<FightResultView> shownFightResult() {
  auto app = GameConfig::getInstance().appView.lock();
  return app && app->popView ? std::dynamic_pointer_cast<FightResultView>(app->popView->baseSprite) : nullptr;
}

// The turn is the player's: the hand dealt, the command listening, the battle on screen.
inline bool turnReady(const FightSceneView& view) {
  auto ready = std::dynamic_pointer_cast<FightReadyMediator>(view.readyMediator);
  return ready && ready->command() && !ready->command()->ended() && view.visible() && !LoadingCloud::current();
}

// The command of the turn now dealt; null before the ready phase stands.
inline FightOutCardCommandPtr turnCommand(const FightSceneView& view) {
  auto ready = std::dynamic_pointer_cast<FightReadyMediator>(view.readyMediator);
  return ready ? ready->command() : nullptr;
}

// The round of `turn` has played: the result is open, or a later turn is the player's.
inline bool turnPlayed(const FightSceneView& view, const FightOutCardCommandPtr& turn) {
  return shownFightResult() || (turnReady(view) && turnCommand(view) != turn);
}

// The short ids of the cards in the player's hand, not yet played.
inline std::vector<int> handIds(const FightSceneView& view) {
  std::vector<int> ids;
  for (const auto& box : view.headCardBoxArr)
    if (box->handCardView && box->cardInfo && !box->isPlayed) ids.push_back(box->cardInfo->fCardIndex);
  return ids;
}

// Writes the frame as `file` in the temporary folder, removed after unless DORVANE_KEEP_SHOTS is
// set; with `largerThan`, the picture's size in bytes must pass it.
inline void saveShot(engine::TestDriver& driver, const std::string& file,
                     std::optional<std::uintmax_t> largerThan = std::nullopt) {
  namespace fs = std::filesystem;
  const fs::path path = dorvane::testing::tempShot(file);
  ASSERT_TRUE(driver.screenshot(path.string())) << file;
  if (largerThan) {
    EXPECT_GT(fs::file_size(path), *largerThan) << file;
  }
  if (!std::getenv("DORVANE_KEEP_SHOTS")) fs::remove(path);
}

class LiveBattleFixture : public LiveHallFixture {
 protected:
  void SetUp() override {
    LiveHallFixture::SetUp();
    if (HasFatalFailure()) return;
    resetFight();
  }
  void TearDown() override {
    resetFight();
    LiveHallFixture::TearDown();
  }
  std::shared_ptr<FightSceneView> battle() const { return shownBattle(); }
  std::shared_ptr<FightResultView> result() const { return shownFightResult(); }

  ArtLabels labels;
};

}  // namespace dorvane::testing
