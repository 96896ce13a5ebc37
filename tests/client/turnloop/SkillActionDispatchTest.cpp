// The contract of the battle's actions: the side action a dispatcher picks for each actor's side,
// skill type and single-or-group flag, and an end that reaches the round player exactly once.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "application/RegisterClass.h"
#include "application/view/fight/FightSceneView.h"
#include "application/view/fight/PVE/action/skill/FightSkillBaseAction.h"

namespace dorvane {
namespace {

TEST(SkillActionDispatch, EachSideSkillTypeAndTargetFlagNamesOneSideAction) {
  const std::string p = "application.view.fight.PVE.action.skill.";
  struct Case {
    int playerType, type, d1;
    std::string name;
  };
  const Case cases[] = {
      {3, 0, 0, p + "skill0.FightSkillPVPEnemySingleAction0"},
      {3, 0, 1, p + "skill0.FightSkillPVPEnemyGroupAction0"},
      {-1, 0, 7, p + "skill0.FightSkillPVPEnemyGroupAction0"},
      {-1, 0, 0, p + "skill0.FightSkillPVPEnemySingleAction0"},
      {0, 0, 0, p + "skill0.FightSkillSelfSingleAction0"},
      {1, 0, 0, p + "skill0.FightSkillSelfSingleAction0"},
      {1, 0, 2, p + "skill0.FightSkillSelfGroupAction0"},
      {2, 0, 0, p + "skill0.FightSkillEnemyAction0"},
      {2, 0, 1, p + "skill0.FightSkillEnemyAction0"},
      {1, 8, 0, p + "skill8.FightSkillSelfAction8"},
      {2, 8, 1, p + "skill8.FightSkillEnemyAction8"},
      {3, 8, 0, p + "skill8.FightSkillPVPEnemyAction8"},
      {-1, 8, 0, p + "skill8.FightSkillPVPEnemyAction8"},
      {0, 3, 0, p + "skillCommon.FightSkillSelfActionCommon"},
      {2, 12, 1, p + "skillCommon.FightSkillEnemyActionCommon"},
      {3, 5, 0, p + "skillCommon.FightSkillPVPEnemyActionCommon"},
      {4, 0, 0, ""},
      {7, 8, 0, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FightSkillBaseAction::sideActionName(c.playerType, c.type, c.d1), c.name)
        << "side " << c.playerType << " type " << c.type << " d1 " << c.d1;
}

// A dispatcher as the default attack's is built: it follows the rule for type 0.
class Dispatcher : public FightSkillBaseAction {
 public:
  using FightSkillBaseAction::FightSkillBaseAction;
  void startAction() override { dispatchSide(0); }
};

// A side action that reports its end twice.
class Stammering : public FightSkillBaseAction {
 public:
  using FightSkillBaseAction::FightSkillBaseAction;
  void startAction() override {
    endAction();
    endAction();
  }
  void delEvent() override { ++removed; }
  int removed = 0;
};

TEST(SkillActionDispatch, TheSideActionsEndReachesTheRoundPlayerOnce) {
  auto scene = std::make_shared<FightSceneView>([] {}, 1);
  auto action = std::make_shared<FightActionObject>(nlohmann::json{{"c1", "0,0"}, {"c2", 4}, {"d1", 0}});
  action->playerType = 2;
  std::shared_ptr<Stammering> side;
  RegisterClass::getInstance().addSkillAction(
      "application.view.fight.PVE.action.skill.skill0", "FightSkillEnemyAction0",
      [&](std::weak_ptr<FightSceneView> s, std::shared_ptr<FightActionObject> a, std::function<void()> end) {
        side = std::make_shared<Stammering>(std::move(s), std::move(a), std::move(end));
        return side;
      });

  int reached = 0;
  auto dispatcher = std::make_shared<Dispatcher>(scene, action, [&] { ++reached; });
  dispatcher->startAction();
  ASSERT_TRUE(side);
  EXPECT_EQ(dispatcher->skillAction, side);
  EXPECT_EQ(reached, 1) << "ended in the same call chain, once";
  EXPECT_EQ(side->removed, 1) << "the side action removed its listeners before its end";
  dispatcher->endAction();
  EXPECT_EQ(reached, 1);

  // A side with no action, or a side action not built yet: the dispatcher ends at once.
  for (int playerType : {9, 1}) {
    int ends = 0;
    auto other = std::make_shared<FightActionObject>();
    other->playerType = playerType;
    auto d = std::make_shared<Dispatcher>(scene, other, [&] { ++ends; });
    d->startAction();
    EXPECT_EQ(ends, 1) << "side " << playerType;
  }
  // Without an end callback it finishes silently; without a scene it ends at once.
  std::make_shared<Dispatcher>(scene, action, nullptr)->startAction();
  int lone = 0;
  std::make_shared<Dispatcher>(std::weak_ptr<FightSceneView>(), action, [&] { ++lone; })->startAction();
  EXPECT_EQ(lone, 1);

  // Back to the shipped registration.
  RegisterClass::setRegisterClass();
}

TEST(SkillActionDispatch, TheSkillsTextsAreSplitAtCommas) {
  auto action = std::make_shared<FightActionObject>();
  action->skillInfo = std::make_shared<SkillObject>();
  action->skillInfo->effectId = "3,4";
  action->skillInfo->soundId = "0";
  FightSkillBaseAction base({}, action, nullptr);
  EXPECT_EQ(base.effectList(), (std::vector<std::string>{"3", "4"}));
  EXPECT_EQ(base.soundList(), std::vector<std::string>{"0"});
  FightSkillBaseAction plain({}, std::make_shared<FightActionObject>(), nullptr);
  EXPECT_TRUE(plain.effectList().empty()) << "no skill record, no lists";
}

}  // namespace
}  // namespace dorvane
