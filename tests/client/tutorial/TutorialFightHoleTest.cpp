// The first fight tutorial's last guide line, over the battle screen of the shipped layout: the
// player is pointed at the start button, and a tap in the hole's middle starts the turn while
// auto, skip, flee and help lie under the shield.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "application/utils/StaticFunctionClass.h"
#include "system/utils/tcontrol/TButton.h"
#include "system/utils/tcontrol/TPanel.h"
#include "system/utils/tcontrol/UIMediator.h"
#include "tests/client/tutorial/TutorialTestSupport.h"

namespace dorvane {
namespace {

using namespace dorvane::testing;

constexpr int kFirstFightTutorial = 2;
constexpr int kStartStep = 14;

// The battle's panel as its scene manager places it on the device, with the turn's buttons as they
// stand once cards are on the table; counts the buttons' triggers.
struct BattleBelow {
  explicit BattleBelow(engine::TestDriver& driver) {
    host = engine::Sprite::create();
    StaticFunctionClass::adaptive(*host, 4);
    panel = UIMediator::getInstance().instanceUIAs<TPanel>("fight_panel");
    host->addChild(panel);
    driver.stage()->addChildAt(host, 0);
    for (const char* name : {"autofight_btn", "passFight_btn", "startFight_btn", "taopao_btn", "fightHelp_btn"}) {
      auto button = panel->sonDisplayAs<TButton>(name);
      buttons[name] = button;
      conns.push_back(button->triggeredSignal.add([this, n = std::string(name)] { ++triggered[n]; }));
    }
    panel->sonDisplay("atthebell_btn")->setVisible(false);
  }
  engine::Point centreOf(const std::string& name) const {
    const auto b = buttons.at(name)->getBounds(nullptr);
    return {b.x + b.width / 2, b.y + b.height / 2};
  }

  engine::SpritePtr host;
  std::shared_ptr<TPanel> panel;
  std::map<std::string, std::shared_ptr<TButton>> buttons;
  std::map<std::string, int> triggered;
  std::vector<engine::Connection> conns;
};

// Plays the tutorial's steps by their reports and dismissals up to the step's wait.
void stepTo(TutorialStage& stage, int tutorial, int step) {
  auto& runner = TutorialEventManager::getInstance();
  for (int i = 0; i < 100 && !(stage.step() == step && runner.currentEntry() &&
                               runner.currentEntry()->name == "WaitEventAction");
       ++i) {
    const auto* entry = runner.currentEntry();
    if (entry && entry->name == "WaitEventAction") stage.report(tutorial, entry->data.attribute("node").as_int());
    else if (entry && entry->name == "ShowDialogAction") runner.ShowDialogActionCallback();
    else stage.driver.runFrames(1);
  }
}

TEST(TutorialFightHole, TheLastGuideLinePointsAtTheStartButtonAndShieldsTheOthers) {
  for (const auto& [w, h] : {std::pair{768, 1024}, std::pair{768, 1136}, std::pair{640, 1136}}) {
    const std::string device = std::to_string(w) + "x" + std::to_string(h);
    TutorialStage stage(w, h);
    BattleBelow battle(stage.driver);
    stage.open(kFirstFightTutorial);
    stepTo(stage, kFirstFightTutorial, kStartStep);
    ASSERT_EQ(stage.step(), kStartStep) << device;
    auto view = stage.view();
    ASSERT_TRUE(view->maskMC()->visible()) << device << ": the step shows its mask";
    ASSERT_TRUE(view->tutorialArrow_panel()->visible()) << device << ": and its arrow";

    // The arrow hangs above its tip: the tip on the middle of the start button's top edge leaves the
    // button's word in sight.
    const engine::Rectangle start = battle.buttons.at("startFight_btn")->getBounds(nullptr);
    const auto& arrow = view->tutorialArrow_panel();
    const engine::Point tip = arrow->parent()->localToGlobal({arrow->x(), arrow->y()});
    EXPECT_NEAR(tip.x, start.x + start.width / 2, 1.0f) << device;
    EXPECT_NEAR(tip.y, start.y, 1.0f) << device;
    for (const char* name : {"autofight_btn", "passFight_btn", "taopao_btn", "fightHelp_btn"}) {
      const engine::Point p = battle.centreOf(name);
      stage.driver.tapAt(p.x, p.y);
    }
    EXPECT_TRUE(battle.triggered.empty()) << device << ": auto, skip, flee and help lie under the shield";
    const auto hole = shownHole(*view);
    ASSERT_TRUE(hole) << device;
    stage.driver.tapAt(hole->x + hole->width / 2, hole->y + hole->height / 2);
    EXPECT_EQ(battle.triggered["startFight_btn"], 1) << device << ": the tap in the hole starts the turn";
    EXPECT_EQ(battle.triggered.size(), 1u) << device;
  }
}

}  // namespace
}  // namespace dorvane
