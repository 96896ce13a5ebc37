// The opposing player's reveal: the counter panel drops, the boxes slide into their row one after
// another with their skills listed while they come, the count of cards left shows before the
// first arrives, and a reveal with nothing to show goes on at once.

#include <gtest/gtest.h>

#include "application/view/fight/PVE/FightEnemyReadyMediator.h"
#include "tests/client/skills/SkillSceneSupport.h"

namespace dorvane {
namespace {

using json = nlohmann::json;
using EnemyReveal = testing::SkillScene;

// The timeline has two parts. The counter panel drops for 0.2 s, then the box slides for 0.3 s.
// The end callback runs when the slide is over, so `ends` stays 0 through the first checks.
TEST_F(EnemyReveal, OneCardDropsTheCounterAndSlidesItsBoxFrom320To100) {
  open(testing::pvpRound(), 2);
  auto& info = *scene->enemyInfoView;
  ASSERT_TRUE(info.enemyCardNum_panel);
  int ends = 0;
  auto reveal = std::make_shared<FightEnemyReadyMediator>(
      scene, record({{"c1", "-1,0"}, {"c5", "1"}, {"e5", 5}}), [&] { ++ends; });
  reveal->startReady();
  EXPECT_TRUE(info.PvpPlayedMCArr.empty()) << "the counter moves first";
  // The extra 1/60 s steps just past the drop, so the box already exists but has hardly left its
  // starting x.
  world.advance(0.2 + 1.0 / 60);
  EXPECT_FLOAT_EQ(info.enemyCardNum_panel->y(), 153);
  ASSERT_EQ(info.PvpPlayedMCArr.size(), 1u);
  auto box = info.PvpPlayedMCArr[0];
  EXPECT_EQ(box->parent(), info.enemyInfo_panel.get());
  EXPECT_LT(box->x(), 320.5f);
  EXPECT_GT(box->x(), 250.0f) << "coming in from x 320";
  EXPECT_FLOAT_EQ(box->y(), 80);
  ASSERT_TRUE(scene->fightRound->enemyList.front());
  EXPECT_EQ(scene->fightRound->enemyList.front()->overCardNum, 5);
  EXPECT_EQ(ends, 0);
  world.advance(0.3);
  EXPECT_FLOAT_EQ(box->x(), 100);
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(scene->skillsView->skillMCArr.empty()) << "the skill list is cleared at the end";
  EXPECT_EQ(info.getEnemyCardBoxItem(1), box) << "the box stays for the card's actions";
}

TEST_F(EnemyReveal, ThreeCardsEndAt22And100And178EachAfterTheOneBefore) {
  open(testing::pvpRound(), 2);
  auto& info = *scene->enemyInfoView;
  int ends = 0;
  auto reveal = std::make_shared<FightEnemyReadyMediator>(
      scene, record({{"c1", "-1,0"}, {"c5", "1,2,3"}, {"e5", 5}}), [&] { ++ends; });
  reveal->startReady();
  world.advance(0.2 + 1.0 / 60);
  for (int k = 0; k < 3; ++k) {
    // The size is checked before each slide is played out. A box that came early, together with
    // its neighbour, would fail here.
    ASSERT_EQ(info.PvpPlayedMCArr.size(), static_cast<std::size_t>(k + 1)) << "card " << k << " came alone";
    world.advance(0.3);
  }
  ASSERT_EQ(info.PvpPlayedMCArr.size(), 3u);
  // Neighbouring places are 78 apart: 22, 22 + 78 = 100, 100 + 78 = 178.
  EXPECT_FLOAT_EQ(info.PvpPlayedMCArr[0]->x(), 22);
  EXPECT_FLOAT_EQ(info.PvpPlayedMCArr[1]->x(), 100);
  EXPECT_FLOAT_EQ(info.PvpPlayedMCArr[2]->x(), 178);
  EXPECT_EQ(ends, 1);
}

TEST_F(EnemyReveal, TheCountLeftShowsBeforeTheFirstCardArrives) {
  open(testing::pvpRound(), 2);
  auto& info = *scene->enemyInfoView;
  int ends = 0;
  auto reveal = std::make_shared<FightEnemyReadyMediator>(
      scene, record({{"c1", "-1,0"}, {"c5", "2"}, {"e5", 5}}), [&] { ++ends; });
  reveal->startReady();
  // Two frames past the drop the slide has most of its 0.3 s left, so the text is read while the
  // reveal is still running.
  world.advance(0.2 + 2.0 / 60);
  auto counter = info.enemyCardNum_panel->sonDisplayAs<TText>("cardNum_txt");
  ASSERT_TRUE(counter);
  // The 5 is the e5 of the record.
  EXPECT_EQ(counter->text(), "5/8");
  EXPECT_EQ(ends, 0) << "the card is still on its way";
}

TEST_F(EnemyReveal, ARevealWithNothingToShowGoesOnAtOnce) {
  open(testing::pvpRound(), 2);
  // The lists are an empty one, four ids with one repeated, a card of the player's own side, and
  // two unknown ids.
  for (const char* c5 : {"", "1,2,3,1", "9", "42,43"}) {
    int ends = 0;
    auto reveal = std::make_shared<FightEnemyReadyMediator>(scene, record({{"c1", "-1,0"}, {"c5", c5}}), [&] { ++ends; });
    reveal->startReady();
    // No time has passed yet, so the callback must have run inside `startReady`. The check after 2
    // s catches a second call.
    EXPECT_EQ(ends, 1) << "\"" << c5 << "\"";
    world.advance(2);
    EXPECT_EQ(ends, 1) << "\"" << c5 << "\"";
    EXPECT_TRUE(scene->enemyInfoView->PvpPlayedMCArr.empty()) << c5;
  }
  // A known card among unknown ones still comes in, and the reveal ends once.
  int ends = 0;
  auto mixed = std::make_shared<FightEnemyReadyMediator>(scene, record({{"c1", "-1,0"}, {"c5", "42,3"}}), [&] { ++ends; });
  mixed->startReady();
  world.advance(1);
  EXPECT_EQ(ends, 1);
  ASSERT_EQ(scene->enemyInfoView->PvpPlayedMCArr.size(), 1u);
  // The unknown 42 still takes up the first place at 60, so card 3 lands one step of 78 further
  // on, at 138.
  EXPECT_FLOAT_EQ(scene->enemyInfoView->PvpPlayedMCArr[0]->x(), 60 + 78);
}

}  // namespace
}  // namespace dorvane
