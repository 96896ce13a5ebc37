// The demonstration fight as the debug console starts it, against the local test server
// in-process: all five rounds play with the opposing player's reveals, the skill-name banners,
// the skills and the attacks, to the result popup with the demo's loss. A banner is captured at
// the height of its sweep: its texts are found with their strings, and no placeholder picture
// draws its name under them. A process of its own: the bottom bar lives for the process.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "application/RegisterClass.h"
#include "application/utils/debug/DebugStatement.h"
#include "application/view/fight/PVE/FightRoundMediator.h"
#include "application/view/PopupViewManager.h"
#include "application/view/fight/FightSceneView.h"
#include "application/view/fight/PVE/components/FightResultView.h"
#include "engine/display/FontRegistry.h"
#include "engine/display/TextField.h"
#include "system/utils/tcontrol/TText.h"
#include "tests/client/support/BattleTestSupport.h"
#include "tests/client/support/ScreenshotSupport.h"

namespace dorvane {
namespace {

namespace fs = std::filesystem;

class SkillPlaybackEndToEnd : public testing::LiveBattleFixture {
 protected:
  void SetUp() override {
    LiveBattleFixture::SetUp();
    if (HasFatalFailure()) return;
    // As the executable does: "Arial" of the value words falls back to the default font.
    engine::FontRegistry::getInstance().setDefaultFont((testing::builtAppDir() / "fonts/default.ttc").string());
  }
};

TEST_F(SkillPlaybackEndToEnd, TheDemoPlaysItsRevealsBannersAndSkillsToTheResult) {
  ASSERT_TRUE(testing::enterHallAs(world, entry, "veteran01", "secret03")) << "the hall did not open";
  EXPECT_EQ(DebugStatement::getInstance().execute("fight 9"), "fight of kind 9 started");

  std::set<std::string> banners;
  std::set<std::size_t> revealed;
  int maxRound = 0;
  bool shot = false;
  const auto shotFile = dorvane::testing::tempShot("dorvane-skill-banner.png");
  ASSERT_TRUE(world.driver.runUntil(
      [&]() -> bool {
        auto view = battle();
        if (view) {
          maxRound = std::max(maxRound, view->roundIndex);
          if (view->enemyInfoView) revealed.insert(view->enemyInfoView->PvpPlayedMCArr.size());
          auto banner = view->fightSkillName;
          auto stripe = banner ? banner->_skillNameBg : nullptr;
          if (stripe && stripe->nameLabel() && stripe->stripe() && stripe->stripe()->visible()) {
            const std::set<std::string> texts = testing::textsUnder(banner->skillNameView);
            banners.insert(texts.begin(), texts.end());
            // At the height of the sweep the name stands clear of the portrait.
            if (!shot && stripe->headIconLayer()->x() > 150) {
              shot = true;
              EXPECT_TRUE(banner->skillObj);
              if (banner->skillObj) {
                EXPECT_EQ(texts, std::set<std::string>{banner->skillObj->skillName});
              }
              EXPECT_EQ(stripe->stripe()->name(), "hongtiao_bg") << "the demo's first banner is the player's card";
              testing::expectNothingUnderTexts(banner->skillNameView, labels, "banner", true);
              EXPECT_TRUE(world.driver.screenshot(shotFile.string()));
            }
          }
        }
        return result() && result()->panel();
      },
      // The battle draws its full-screen day and night pictures on the software renderer.
      3600, 120));
  EXPECT_TRUE(shot) << "no banner was seen at the height of its sweep";
  // The demo's skills: 700010 twice, 708010, 707010, 713007 twice.
  EXPECT_EQ(banners, (std::set<std::string>{"浩然正气", "乾坤挪移", "以逸待劳", "暴雨梨花"}));
  EXPECT_TRUE(revealed.count(1)) << "the opposing player's cards came in";
  EXPECT_EQ(maxRound, 3) << "every battle round was reached";

  auto view = result();
  auto text = [&](const std::string& path) {
    auto t = std::dynamic_pointer_cast<TText>(engine::TestDriver::findIn(view->panel(), path));
    return t ? t->text() : "<no " + path + ">";
  };
  EXPECT_EQ(text("frCoin_panel/num_txt"), "938");
  EXPECT_EQ(text("frExp_panel/num_txt"), "792");
  auto lost = view->panel()->sonDisplay("fFailTitle_Image");
  EXPECT_TRUE(lost && lost->visible()) << "a loss";
  if (!std::getenv("DORVANE_KEEP_SHOTS")) fs::remove(shotFile);
}

TEST_F(SkillPlaybackEndToEnd, OneRecordOfEachFamilyTypePlaysThroughItsDispatcherOnTheDemosBattle) {
  ASSERT_TRUE(testing::enterHallAs(world, entry, "veteran01", "secret03")) << "the hall did not open";
  EXPECT_EQ(DebugStatement::getInstance().execute("fight 9"), "fight of kind 9 started");
  std::shared_ptr<FightSceneView> view;
  ASSERT_TRUE(world.driver.runUntil(
      [&] {
        view = battle();
        return view && view->visible() && view->getCardBoxItem(11) && !LoadingCloud::current();
      },
      1200, 60))
      << "the demo's hand was not dealt";
  world.driver.runFrames(30);

  // The console plays a value word on the player's card 11.
  EXPECT_EQ(DebugStatement::getInstance().execute(R"(skill 7 {"c1":"745007,1","c2":"0","c3":"11","c4":"0,30"})"),
            "skill 7 played");
  engine::DisplayObjectPtr word;
  ASSERT_TRUE(world.driver.runUntil(
      [&] {
        word = view->getChildByName("valueWord");
        return word != nullptr;
      },
      120, 10));
  // Drawn on the next frame.
  world.driver.runFrames(2);
  EXPECT_GT(word->width(), 60) << "the word is drawn";
  EXPECT_EQ(testing::textsUnder(word), std::set<std::string>{"atk +30"});
  // The battle panel with the word over it (a banner of the demo may be sweeping across meanwhile;
  // its own screen is checked above).
  testing::expectNothingUnderTexts(std::vector<engine::DisplayObjectPtr>{view->fight_panel, word}, labels, "value word");
  const auto shotFile = dorvane::testing::tempShot("dorvane-skill-word.png");
  EXPECT_TRUE(world.driver.screenshot(shotFile.string()));
  if (!std::getenv("DORVANE_KEEP_SHOTS")) fs::remove(shotFile);
  EXPECT_EQ(DebugStatement::getInstance().execute("skill x"), "skill: the type must be a number");
  EXPECT_EQ(DebugStatement::getInstance().execute("skill 8 [1]"), "skill 8: the record is not a JSON object");

  // Every type at once, by the player and by the opposing player, each ending once.
  std::vector<FightSkillActionPtr> playing;
  std::vector<int> ends;
  ends.reserve(28);
  for (int n : {1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15}) {
    for (const char* actor : {"0", "-1"}) {
      std::string c1 = "7450";
      c1 += n < 10 ? "0" : "";
      c1 += std::to_string(n);
      c1 += ",1";
      auto action = FightRoundMediator::actionOf({{"c1", c1}, {"c2", actor}, {"c3", "0"}, {"c4", "1,10"}}, view.get());
      std::string name = FightSkillBaseAction::kSkillPackage;
      name += ".skill";
      name += std::to_string(n);
      name += ".FightSkillAction";
      name += std::to_string(n);
      ends.push_back(0);
      int* count = &ends.back();
      auto d = RegisterClass::getInstance().buildSkillAction(name, view, action, [count] { ++*count; });
      ASSERT_TRUE(d) << name;
      EXPECT_EQ(action->actionType, n);
      playing.push_back(d);
      d->startAction();
    }
  }
  world.driver.runFrames(4 * 60);
  for (std::size_t i = 0; i < ends.size(); ++i) EXPECT_EQ(ends[i], 1) << "record " << i;
}

}  // namespace
}  // namespace dorvane
