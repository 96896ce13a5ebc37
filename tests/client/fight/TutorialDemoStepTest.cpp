// The tutorial script's scene action of type 2 starts the demonstration fight.

#include <gtest/gtest.h>

#include "application/model/fight/FightHooks.h"
#include "tests/client/fight/FightTestSupport.h"
#include "tests/client/tutorial/TutorialTestSupport.h"

namespace dorvane {
namespace {

using namespace dorvane::testing;

TEST(TutorialDemoStep, TheTypeTwoStepStartsKindNineAsAReplayUnderTheClouds) {
  resetFight();
  connectFightHooks();
  const std::string table = tutorialsXml(
      {tutorialRow(40, 0, stepRow(1, R"(<action name="GotoSceneAction" type="2"/>)") + stepRow(2, waitAction(40, 1)))});
  TutorialStage stage(768, 1024, tutorialTable(table));
  ScreenLog scenes(GameSignals::scenesViewSignal);
  stage.open(40);
  const auto& fight = FightProxy::getInstance().currentFightType;
  ASSERT_TRUE(fight);
  EXPECT_EQ(fight->type, 9);
  EXPECT_EQ(fight->startType, 2);
  EXPECT_EQ(fight->name, "新手引导高级战斗");
  EXPECT_FALSE(fight->data);
  EXPECT_TRUE(LoadingCloud::current());
  EXPECT_TRUE(GameConfig::getInstance().loadFight);
  EXPECT_TRUE(scenes.names.empty());
  // The step went on: the next one waits.
  EXPECT_EQ(stage.step(), 2);
  resetFight();
}

}  // namespace
}  // namespace dorvane
