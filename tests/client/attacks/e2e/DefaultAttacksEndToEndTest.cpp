// The default attacks as a player sees them, against the local test server in-process: stage
// 810101 played turn by turn (single strikes with chase hits and an HP change, a group strike in
// the third turn, the monsters' strikes with a chase) and the tutorial's demo, each to its result
// popup with flights and hits on the way. A picture is taken in mid-flight; the battle's texts
// read as they should then and nothing is drawn under them.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "application/utils/debug/DebugStatement.h"
#include "application/view/fight/PVE/effect/FrameActionEffect.h"
#include "system/utils/tcontrol/TText.h"
#include "tests/client/support/BattleTestSupport.h"

namespace dorvane {
namespace {

using json = nlohmann::json;

// What the battle showed, noted frame by frame.
struct Seen {
  int flights = 0, hits = 0, numbers = 0;
  // These addresses serve as identity marks and are compared but not dereferenced, so it does not
  // matter that an object noted here may have left the battle by the next frame.
  std::vector<const void*> last;
  std::vector<json> actions;
  // The round whose actions were copied last. It is kept as an address so that a new round is told
  // from the current one without reading it.
  const void* round = nullptr;

  // This has to run on every frame of interest, because an object is counted when it is present
  // now and was absent from the frame noted before. A clip that stays for ten noted frames adds
  // one; an object that leaves and comes back adds one again.
  void note(const FightSceneView& view) {
    std::vector<const void*> now;
    for (int i = 0; i < view.numChildren(); ++i) {
      auto child = view.getChildAt(i);
      if (child->name() == "fightHit_number" && std::find(last.begin(), last.end(), child.get()) == last.end())
        ++numbers;
      if (child->name() == "fightHit_number") now.push_back(child.get());
      auto clip = std::dynamic_pointer_cast<FrameActionEffect>(child);
      // Without this test an effect with no clip would be counted as a flight and its effectData
      // read below.
      if (!clip || !clip->hasClip()) continue;
      // The clip is remembered before the test for old ones. If old clips were skipped first, they
      // would drop out of the list and be counted anew every second frame.
      now.push_back(clip.get());
      if (std::find(last.begin(), last.end(), clip.get()) != last.end()) continue;
      (clip->effectData->effectId == 10 ? hits : flights) += 1;
    }
    // The list is replaced, not extended, so it holds just the children of this frame.
    last = std::move(now);
    // The actions of every round played.
    if (view.roundMediator.get() != round) {
      // The address is stored even when it is null. The gap between two rounds therefore resets
      // it, and the actions of one round are copied once, however many frames it lasts.
      round = view.roundMediator.get();
      if (round && view.fightRound && view.fightRound->a2.is_array())
        for (const json& a : view.fightRound->a2) actions.push_back(a);
    }
  }
  // The key is looked up with contains first, because operator[] on a const json needs the key to
  // exist. With no actions noted the answer is false.
  bool any(const char* key, const std::function<bool(const json&)>& test) const {
    for (const json& a : actions)
      if (a.contains(key) && test(a[key])) return true;
    return false;
  }
};

// A flight clip on its way to the target: it draws back, then shrinks as it flies.
std::shared_ptr<FrameActionEffect> flyingClip(const FightSceneView& view) {
  // The limits pick a clip in mid-flight: a scale within 0.01 of 1 counts as not yet moving, and
  // an alpha of 0.05 or less as already gone. Effect 10 is left out because it is the hit, as in
  // Seen::note. The first match in child order is returned, or null.
  for (int i = 0; i < view.numChildren(); ++i)
    if (auto clip = std::dynamic_pointer_cast<FrameActionEffect>(view.getChildAt(i));
        clip && clip->hasClip() && clip->effectData->effectId != 10 && std::abs(clip->scaleX() - 1) > 0.01f &&
        clip->alpha() > 0.05f)
      return clip;
  return nullptr;
}

// A damage number risen to full view over a struck target.
engine::DisplayObjectPtr shownNumber(const FightSceneView& view) {
  // The high alpha limit passes over numbers still fading in or out, so that the picture shows one
  // that can be read.
  for (int i = 0; i < view.numChildren(); ++i)
    if (auto child = view.getChildAt(i); child->name() == "fightHit_number" && child->alpha() > 0.95f) return child;
  return nullptr;
}

class DefaultAttacksEndToEnd : public testing::LiveBattleFixture {
 protected:
  // The picture of the battle as it stands, with the battle's texts checked.
  void shoot(const std::shared_ptr<FightSceneView>& view, const std::string& file) {
    // A missing text gives a marker with its path instead of a null access, so the comparison
    // fails with a message that says which text was not found.
    auto text = [&](const std::string& path) {
      auto t = std::dynamic_pointer_cast<TText>(engine::TestDriver::findIn(view->fight_panel, path));
      return t ? t->text() : "<no " + path + ">";
    };
    EXPECT_EQ(text("myHp_txt"), "HP:" + std::to_string(view->fightRound->p2));
    EXPECT_EQ(text("roundNum_txt"), std::to_string(view->roundIndex));
    // The enemy panel is compared only while it is on show and has an enemy to describe; at other
    // moments its texts have nothing to match.
    if (view->enemyInfo_panel->visible() && view->enemyInfoView->enemyInfo) {
      EXPECT_EQ(text("enemyInfo_panel/name_txt"), view->enemyInfoView->enemyInfo->name);
      EXPECT_EQ(text("enemyInfo_panel/hp_txt"), "HP:" + std::to_string(view->enemyInfoView->enemyInfo->hp));
    }
    // A fatal assertion leaves this helper alone, not the test that called it: the picture is
    // skipped, the failure is recorded and the turns play on.
    ASSERT_FALSE(labels.empty()) << "no label list beside the application directory";
    testing::expectNothingUnderTexts(view, labels);
    testing::saveShot(world.driver, file, 0u);
  }
};

TEST_F(DefaultAttacksEndToEnd, StageOneIsWonWithFlightsHitsChasesAndAGroupStrike) {
  // The card list is changed in the server's state before the player enters, so the battle starts
  // from these cards.
  world.server.withState([](testserver::GameState& s) {
    s.playerData(*s.findRole(1003, 8001))["cardList"] = "1,11,12,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0";
  });
  ASSERT_TRUE(testing::enterHallAs(world, entry, "veteran01", "secret03")) << "the hall did not open";
  // Every turn here is made by taps on cards, target and start button, so the automatic fight must
  // not play in between.
  GameConfig::getInstance().isOpenAutoFight = false;
  ASSERT_TRUE(DebugStatement::getInstance().fightStarter);
  DebugStatement::getInstance().fightStarter(1, {{"pid", 810101}, {"plevel", 1}});
  ASSERT_TRUE(world.driver.runUntil([&] { return battle() != nullptr; }, 1200, 20)) << "no battle opened";
  auto view = battle();
  ASSERT_TRUE(world.driver.runUntil([&] { return testing::turnReady(*view); }, 900, 20)) << "the first turn never came";
  ASSERT_EQ(view->fightRound->enemyList.size(), 2u);
  // The second monster is kept as the target for the whole fight. The size check above makes index
  // 1 valid.
  const auto second = view->fightRound->enemyList[1];

  Seen seen;
  bool shot = false, numberShot = false;
  int turns = 0;
  // The limit of eight turns ends a fight that does not reach its result; the assertion after the
  // loop then reports it.
  while (!result() && turns < 8) {
    ++turns;
    const std::vector<int> ids = testing::handIds(*view);
    // The two taps below read ids[0] and ids[1], so a smaller hand has to stop the test here.
    ASSERT_GE(ids.size(), 2u) << "turn " << turns;
    for (std::size_t i = 0; i < 2; ++i) {
      ASSERT_TRUE(world.driver.tap(view->getCardBoxItem(ids[i])->handCardView));
      world.driver.runFrames(8);
    }
    // Once the second monster has fallen or is hidden there is nothing to tap, and the turn is
    // started without choosing a target.
    if (second->hp > 0 && second->imgContainer->visible()) {
      ASSERT_TRUE(world.driver.tap(second->imgContainer));
      world.driver.runFrames(2);
    }
    // The command is read before the button is tapped, since turnPlayed needs the state from
    // before the turn to tell that it has passed.
    const auto turn = testing::turnCommand(*view);
    ASSERT_TRUE(world.driver.tap(view->startFight_btn));
    ASSERT_TRUE(world.driver.runUntil(
        [&] {
          // The condition doubles as the observer: it notes the frame first, then takes pictures,
          // and last says whether the turn is over.
          seen.note(*view);
          // The flag lives outside the turn loop, so one flight is pictured in the whole fight,
          // whichever turn shows it first.
          if (!shot) {
            if (auto clip = flyingClip(*view)) {
              shot = true;
              EXPECT_TRUE(clip->parent() == view.get() && clip->stage()) << "the clip is in the display tree";
              shoot(view, "dorvane-stage-flight.png");
            }
          }
          if (!numberShot) {
            if (auto number = shownNumber(*view)) {
              numberShot = true;
              auto glyphs = std::dynamic_pointer_cast<engine::DisplayObjectContainer>(number);
              // More than one glyph is expected because the sign comes first and at least one
              // digit follows it.
              EXPECT_TRUE(glyphs && glyphs->numChildren() > 1);
              if (glyphs && glyphs->numChildren() > 0) {
                EXPECT_EQ(glyphs->getChildAt(0)->name(), "numberG0010") << "a loss, with its sign";
              }
              shoot(view, "dorvane-stage-hit.png");
            }
          }
          return testing::turnPlayed(*view, turn);
        },
        2400, 40))
        << "turn " << turns;
  }
  ASSERT_TRUE(result()) << "no result after " << turns << " turns";
  EXPECT_TRUE(shot) << "a flight was seen in the air";
  EXPECT_TRUE(numberShot) << "a number was seen over a struck monster";
  // Two cards are played in each turn, so three turns need at least 6 flights. It is a lower bound
  // because chases and monsters may add their own.
  EXPECT_GE(seen.flights, 2 * turns) << "each played card flies";
  EXPECT_GT(seen.hits, turns) << "the cards' and the monsters' hits";
  EXPECT_GT(seen.numbers, 0) << "numbers rose over the monsters";
  EXPECT_TRUE(seen.any("d1", [](const json& v) { return v == 1; })) << "a group strike";
  // The type is tested before get, which throws on a value that is not a string.
  EXPECT_TRUE(seen.any("d3", [](const json& v) { return v.is_string() && !v.get<std::string>().empty(); })) << "a chase";
  EXPECT_TRUE(seen.any("d4", [](const json& v) { return v == "1,10;0,40"; })) << "an HP change";
  for (const auto& enemy : view->fightRound->enemyList) {
    EXPECT_EQ(enemy->hp, 0);
    EXPECT_TRUE(enemy->isDeath);
  }
  // The result can exist before its panel does, so the panel is waited for before its text is
  // looked up.
  ASSERT_TRUE(world.driver.runUntil([&] { return result()->panel() != nullptr; }, 300, 20));
  EXPECT_EQ(result()->panel()->sonDisplayAs<TText>("tollgate_txt") ? 1 : 0, 1);
}

TEST_F(DefaultAttacksEndToEnd, TheDemoPlaysItsAttacksToItsResult) {
  // The tutorial has to be in place before the hall is entered, as it is started by its id right
  // after.
  testing::shipDemoTutorial(world);
  ASSERT_TRUE(testing::enterHallAs(world, entry, "veteran01", "secret03")) << "the hall did not open";
  ASSERT_TRUE(TutorialProxy::getInstance().startTutorial(testing::kDemoTutorial));
  Seen seen;
  bool shot = false;
  ASSERT_TRUE(world.driver.runUntil(
      [&] {
        // The tutorial opens the battle by itself at some later frame, so there may be no view
        // yet. A null battle is skipped, not treated as a failure.
        if (auto view = battle()) {
          seen.note(*view);
          if (auto clip = flyingClip(*view); clip && !shot) {
            shot = true;
            shoot(view, "dorvane-demo-flight.png");
          }
        }
        // Waiting for the result's panel, not just the result, proves that the demo ran through to
        // the popup the player sees.
        return result() && result()->panel();
      },
      3600, 120));
  EXPECT_GT(seen.flights, 0);
  EXPECT_GT(seen.hits, 0);
  EXPECT_TRUE(shot);
}

}  // namespace
}  // namespace dorvane
