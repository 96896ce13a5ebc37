// The common and skill-8 actions on a live battle scene: what each side shows and when it ends,
// the dispatch by side, and the cases that find nothing to show, each ending exactly once.

#include <gtest/gtest.h>

#include <cmath>

#include "application/RegisterClass.h"
#include "application/view/fight/PVE/action/skill/FightSkillKit.h"
#include "application/view/fight/PVE/action/skill/skill8/FightSkillAction8.h"
#include "application/view/fight/PVE/action/skill/skillCommon/FightSkillActionCommon.h"
#include "engine/ui/Label.h"
#include "tests/client/skills/SkillSceneSupport.h"

namespace dorvane {
namespace {

using json = nlohmann::json;
using testing::SkillScene;

// Durations are checked within a few of these steps, because an end is only noticed on a frame.
// For example, 2 * kFrame allows about 0.033 s.
constexpr double kFrame = 1.0 / 60;

// The labels under `node` whose text is `word`.
int countWords(const engine::DisplayObjectPtr& node, const std::string& word) {
  int n = 0;
  // A label counts only when its whole text matches. A null node fails both casts and counts 0.
  if (auto label = std::dynamic_pointer_cast<engine::Label>(node)) n += label->text() == word;
  if (auto c = std::dynamic_pointer_cast<engine::DisplayObjectContainer>(node))
    for (int i = 0; i < c->numChildren(); ++i) n += countWords(c->getChildAt(i), word);
  return n;
}

using SkillActions = SkillScene;

// `readFields` must give usable values for incomplete or malformed records too, since the side
// actions work from its result.
TEST_F(SkillActions, TheFieldsAreReadAsTheServerWritesThem) {
  struct Case {
    json entry;
    std::vector<int> targets;
    int index, value;
  };
  // The second number of c1 is the skill index, 0 when absent. In c4 a first number of 1 negates
  // the second: "1,300" gives -300 and "1,-5" gives 5, while "0,25" and "-1,7" keep their sign.
  // Without two readable numbers the value is 0. A c3 of "0" means no targets, but empty or
  // unreadable parts of a longer list stay in it as 0, so "7;;x" gives 7, 0, 0.
  const Case cases[] = {
      {{{"c1", "700010,1"}, {"c3", "7;8"}, {"c4", "1,300"}}, {7, 8}, 1, -300},
      {{{"c1", "700010"}, {"c3", "0"}, {"c4", "0,25"}}, {}, 0, 25},
      {{{"c1", "700010,0"}, {"c3", "7;;x"}, {"c4", "-1,7"}}, {7, 0, 0}, 0, 7},
      {{{"c1", ""}, {"c4", "1,-5"}}, {}, 0, 5},
      {{{"c4", "25"}}, {}, 0, 0},
      {{{"c4", "a,b"}}, {}, 0, 0},
  };
  for (const Case& c : cases) {
    const auto f = FightSkillSideAction::readFields(FightActionObject(c.entry));
    EXPECT_EQ(f.acceptSidArr, c.targets) << c.entry.dump();
    EXPECT_EQ(f.skillIndex, c.index) << c.entry.dump();
    EXPECT_EQ(f.skillValue, c.value) << c.entry.dump();
  }
  EXPECT_EQ(skillkit::valueWord(25), "atk +25");
  EXPECT_EQ(skillkit::valueWord(-300), "atk -300");
  // A value of 0 gives an empty word, so unreadable c4 text leads to no "atk" word.
  EXPECT_EQ(skillkit::valueWord(0), "");
}

// The value of +10000 would make a word on the sides that show one. Here it must not appear
// anywhere under the scene.
TEST_F(SkillActions, AnOwnCardsCommonSkillHoldsTheCardAMomentAndShowsNoWord) {
  open(testing::skillRound());
  auto card = face(9);
  ASSERT_TRUE(card);
  const float y = card->y();
  int ends = 0;
  auto action = start<FightSkillActionCommon>({{"c1", "700010,0"}, {"c2", 9}, {"c3", "9"}, {"c4", "0,10000"}}, ends);
  ASSERT_TRUE(std::dynamic_pointer_cast<FightSkillSelfActionCommon>(action->skillAction));
  EXPECT_NEAR(secondsUntilEnd(ends), 0.2, 2 * kFrame);
  EXPECT_FLOAT_EQ(card->y(), y) << "nothing moved";
  EXPECT_EQ(countWords(scene, "atk +10000"), 0);
  // The further second gives a late second call of the callback the chance to show up.
  world.advance(1);
  EXPECT_EQ(ends, 1);
}

TEST_F(SkillActions, AMonstersCommonSkillEndsInsideStartAction) {
  open(testing::skillRound());
  int ends = 0;
  // Nothing advances the clock in this test, so the end can only come from `startAction` itself.
  // The side action stays reachable through `skillAction` after it has ended.
  auto action = start<FightSkillActionCommon>({{"c1", "707010,0"}, {"c2", 7}, {"c3", "9"}, {"c4", "1,50"}}, ends);
  EXPECT_EQ(ends, 1) << "before startAction returned";
  EXPECT_TRUE(std::dynamic_pointer_cast<FightSkillEnemyActionCommon>(action->skillAction));
}

// The name label takes 2 s, then both boxes bounce for 0.6 s, up for 0.3 s and down for 0.3 s. The
// whole action lasts about 2.6 s.
TEST_F(SkillActions, TheOpposingPlayersSkillRaisesTheNameThenBouncesBothBoxesWithTheirWords) {
  open(testing::pvpRound(), 2);
  // The boxes must be in place before the action starts, because an opposing action without a
  // revealed box has nothing to move.
  auto first = reveal(1, 22), second = reveal(2, 100);
  int ends = 0;
  auto action = start<FightSkillActionCommon>({{"c1", "703010,0"}, {"c2", -1}, {"c3", "1;2"}, {"c4", "1,300"}}, ends);
  ASSERT_TRUE(std::dynamic_pointer_cast<FightSkillPVPEnemyActionCommon>(action->skillAction));
  auto label = scene->getChildByName("skillName_label");
  ASSERT_TRUE(label) << "the name rises on the scene";
  EXPECT_EQ(countWords(label, "破军"), 1);
  // The scene is 768 wide, so half of what the label leaves free lies on each side of it.
  EXPECT_NEAR(label->x(), (768 - label->width()) / 2, 0.5);
  EXPECT_FLOAT_EQ(label->y(), 220);
  world.advance(1.0);
  EXPECT_LT(label->y(), 200) << "rising";
  EXPECT_GT(label->y(), 100);
  EXPECT_LT(label->alpha(), 1.0f);
  // The additional frame carries the action over the label's end into the target step, where the
  // words appear.
  world.advance(1.0 + kFrame);
  EXPECT_FALSE(label->parent()) << "gone after 2 s";
  EXPECT_EQ(countWords(scene->enemyInfo_panel, "atk -300"), 2) << "one word per box, on the opponent panel";
  world.advance(0.3);
  // This is the top of the bounce: 80 - 30 = 50. The tolerance of 5 covers the frame by which the
  // clock has run ahead.
  EXPECT_NEAR(first->y(), 50, 5) << "bounced up 30";
  EXPECT_FLOAT_EQ(second->y(), first->y()) << "together";
  EXPECT_EQ(ends, 0);
  EXPECT_NEAR(secondsUntilEnd(ends), 0.3, 2 * kFrame) << "ends 0.6 s after the label";
  EXPECT_FLOAT_EQ(first->y(), 80);
  world.advance(1);
  EXPECT_EQ(countWords(scene, "atk -300"), 0) << "the words went";
  EXPECT_EQ(ends, 1);
}

// Types 0 and 1 are the own side, 2 is a monster, and 3 or a negative number is the opposing
// player.
TEST_F(SkillActions, TheSideOfTheActorPicksTheSkill8Action) {
  open(testing::skillRound());
  struct Case {
    int playerType;
    bool self, enemy, pvp;
  };
  for (const Case c : {Case{1, true, false, false}, Case{0, true, false, false}, Case{2, false, true, false},
                       Case{3, false, false, true}, Case{-1, false, false, true}}) {
    auto action = record({{"c1", "708010,0"}, {"c3", "0"}});
    // The type is set after `record` has built the action, so the dispatch is tested on this
    // number alone.
    action->playerType = c.playerType;
    auto dispatcher = RegisterClass::getInstance().buildSkillAction(
        "application.view.fight.PVE.action.skill.skill8.FightSkillAction8", scene, action, [] {});
    ASSERT_TRUE(std::dynamic_pointer_cast<FightSkillAction8>(dispatcher));
    dispatcher->startAction();
    // All three casts are compared for each type, so exactly one side class may match.
    EXPECT_EQ(static_cast<bool>(std::dynamic_pointer_cast<FightSkillSelfAction8>(dispatcher->skillAction)), c.self);
    EXPECT_EQ(static_cast<bool>(std::dynamic_pointer_cast<FightSkillEnemyAction8>(dispatcher->skillAction)), c.enemy);
    EXPECT_EQ(static_cast<bool>(std::dynamic_pointer_cast<FightSkillPVPEnemyAction8>(dispatcher->skillAction)), c.pvp);
  }
}

// Own targets leave their boxes 0.3 s after the start. A monster target pulses until 0.8 s, and
// the action ends with its slowest target.
TEST_F(SkillActions, AnOwnCardsSkill8ClearsTheOwnTargetsBoxesAndWaitsForAMonstersPulse) {
  open(testing::skillRound());
  int ends = 0;
  auto action = start<FightSkillAction8>({{"c1", "708010,0"}, {"c2", 9}, {"c3", "9;10"}}, ends);
  ASSERT_TRUE(std::dynamic_pointer_cast<FightSkillSelfAction8>(action->skillAction));
  world.advance(0.2 + kFrame);
  EXPECT_TRUE(scene->getCardBoxItem(9) && scene->getCardBoxItem(10)) << "still held";
  EXPECT_NEAR(secondsUntilEnd(ends), 0.1, 2 * kFrame) << "ends at 0.3 s";
  EXPECT_FALSE(scene->getCardBoxItem(9)) << "the caster among its targets leaves too";
  EXPECT_FALSE(scene->getCardBoxItem(10));
  // The head box itself remains in its array. Only its card view is gone.
  EXPECT_FALSE(scene->headCardBoxArr[0]->handCardView);

  // A fresh scene is needed because cards 9 and 10 have left their boxes in the first one.
  open(testing::skillRound());
  int second = 0;
  auto monster = scene->getEnemyItemInfo(7)->imgContainer;
  auto other = start<FightSkillAction8>({{"c1", "708010,0"}, {"c2", 9}, {"c3", "10;7"}}, second);
  // At 0.5 s the own card has been gone for 0.2 s, while the monster is still in the middle of its
  // pulse.
  world.advance(0.5);
  EXPECT_FALSE(scene->getCardBoxItem(10)) << "the own card left after 0.3 s";
  EXPECT_GT(monster->scaleX(), 1.0f) << "the monster still pulses";
  EXPECT_NEAR(secondsUntilEnd(second), 0.3, 3 * kFrame) << "ends at 0.8 s";
  EXPECT_FLOAT_EQ(monster->scaleX(), 1);
}

// The pulse and the bounce run one after the other, 0.6 s each. The checks fall on the two peaks,
// at 0.3 s and at 0.3 + 0.6 = 0.9 s.
TEST_F(SkillActions, AMonstersSkill8PulsesThenBouncesBothCardFaces) {
  open(testing::skillRound());
  auto monster = scene->getEnemyItemInfo(7)->imgContainer;
  auto a = face(9), b = face(10);
  // This one height serves for both faces, which works because the two cards rest at the same y.
  const float ay = a->y();
  int ends = 0;
  auto action = start<FightSkillAction8>({{"c1", "708010,0"}, {"c2", 7}, {"c3", "9;10"}}, ends);
  world.advance(0.3);
  EXPECT_NEAR(monster->scaleX(), 1.3, 0.02);
  EXPECT_FLOAT_EQ(a->y(), ay) << "the faces wait for the pulse";
  world.advance(0.6);
  EXPECT_NEAR(a->y(), ay - 30, 3);
  EXPECT_NEAR(b->y(), ay - 30, 3);
  EXPECT_NEAR(secondsUntilEnd(ends), 0.3, 3 * kFrame) << "about 1.2 s in all";
  EXPECT_FLOAT_EQ(a->y(), ay);
}

TEST_F(SkillActions, AnOpponentsSkill8PassesABoxOfItsTargetCardAcrossTheScene) {
  open(testing::pvpRound(), 2);
  int ends = 0;
  auto action = start<FightSkillAction8>({{"c1", "708010,1"}, {"c2", -1}, {"c3", "2"}}, ends);
  // The label's 2 s come first, and the additional frame lets the box appear close to its start at
  // x 520.
  world.advance(2.0 + kFrame);
  auto box = std::dynamic_pointer_cast<FightEnemyCardContainer>(scene->getChildByName("skill8Pass"));
  ASSERT_TRUE(box) << "the box passes once the label has gone";
  EXPECT_FLOAT_EQ(box->y(), 200);
  EXPECT_GE(box->x(), 520);
  EXPECT_LT(box->x(), 600) << "on its way from x 520";
  // The box shows the card of target 2, not something of the actor, whose short id is -1.
  EXPECT_EQ(box->cardInfo->cardId, 111503);
  const double left = secondsUntilEnd(ends);
  EXPECT_NEAR(left, 0.3, 2 * kFrame);
  EXPECT_FALSE(box->parent()) << "removed at its end";
}

// Every case that finds nothing to show still ends, once.
TEST_F(SkillActions, ActionsThatFindNothingToShowEndOnce) {
  struct Case {
    const char* what;
    bool pvp;
    json entry;
  };
  // The ids stand for distinct gaps: 0 and -1 are the players themselves, 11 is a card in no box,
  // 42 has no record, and 799999 has no skill record.
  const Case cases[] = {
      {"own side: the player acts", false, {{"c1", "700010,0"}, {"c2", 0}, {"c3", "9"}}},
      {"own side: a later skill step", false, {{"c1", "700010,1"}, {"c2", 9}}},
      {"own side: a card in no box", false, {{"c1", "700010,0"}, {"c2", 11}}},
      {"own skill 8: no caster, unknown and monster-less targets", false, {{"c1", "708010,1"}, {"c2", 0}, {"c3", "42;11"}}},
      {"monster skill 8: no record for the actor, a player's card of no box", false, {{"c1", "708010,0"}, {"c2", 7}, {"c3", "11;3"}}},
      {"opposing side: no revealed box", true, {{"c1", "703010,0"}, {"c2", 1}, {"c3", "1"}}},
      {"opposing side: the player's cards and unknown ids", true, {{"c1", "703010,1"}, {"c2", -1}, {"c3", "9;42;1"}, {"c4", "1,5"}}},
      {"opposing skill 8: no box for the actor, own targets", true, {{"c1", "708010,0"}, {"c2", 3}, {"c3", "9;10"}}},
      {"no skill record", true, {{"c1", "799999,1"}, {"c2", -1}, {"c3", "0"}}},
  };
  for (const Case& c : cases) {
    open(c.pvp ? testing::pvpRound() : testing::skillRound(), c.pvp ? 2 : 1);
    // Each entry runs through both dispatchers whatever its label says, so every gap is tried on
    // the common action and on skill 8. The two runs share one scene.
    for (int type : {3, 8}) {
      int ends = 0;
      auto action = record(c.entry);
      action->actionType = type;
      FightSkillActionPtr d = type == 8 ? FightSkillActionPtr(std::make_shared<FightSkillAction8>(scene, action, [&] { ++ends; }))
                                        : std::make_shared<FightSkillActionCommon>(scene, action, [&] { ++ends; });
      d->startAction();
      // 3 s outlasts the longest path here, a 2 s label followed by a target step of 0.6 s.
      world.advance(3);
      EXPECT_EQ(ends, 1) << c.what << ", type " << type;
      // Ending an action that has already ended must not run the callback again.
      d->endAction();
      EXPECT_EQ(ends, 1) << c.what << ", type " << type;
    }
  }
  // No scene, or a side no action plays.
  int ends = 0;
  // The action is a temporary that is destroyed with this statement, and no time passes, so the
  // callback has to run within `startAction`.
  std::make_shared<FightSkillActionCommon>(std::weak_ptr<FightSceneView>(), std::make_shared<FightActionObject>(),
                                           [&] { ++ends; })
      ->startAction();
  EXPECT_EQ(ends, 1);
  open(testing::skillRound());
  auto odd = std::make_shared<FightActionObject>();
  // Type 4 belongs to no side, so no side action is built and the dispatcher has to end by itself.
  odd->playerType = 4;
  std::make_shared<FightSkillAction8>(scene, odd, [&] { ++ends; })->startAction();
  // The counter carries on from the check above: one end without a scene plus one for the odd
  // side.
  EXPECT_EQ(ends, 2);
}

}  // namespace
}  // namespace dorvane
