// Where a story stage fight returns to while the battle tutorial runs: each way out of a fight
// that loaded reports the tutorial's step 9 instead of opening the story map; a fight that never
// loaded goes back to the map.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "application/model/TollgateProxy.h"
#include "application/model/fight/FightHooks.h"
#include "tests/client/fight/FightTestSupport.h"
#include "tests/client/tutorial/TutorialTestSupport.h"

namespace dorvane {
namespace {

using namespace dorvane::testing;

enum class Way { Result, Flee, LoadError };

void leave(Way way) {
  auto& proxy = FightProxy::getInstance();
  switch (way) {
    case Way::Result: {
      // The result popup's OK, as the popup hands the end round back.
      const Payload result(nlohmann::json{{"a1", 2}, {"f0", 1}});
      proxy.UserUpgradeEndJump(&result);
      break;
    }
    case Way::Flee:
      // What the battle's flee button calls once its prompt is confirmed.
      proxy.UserUpgradeEndJump();
      break;
    case Way::LoadError:
      proxy.loadingCloudErrorFun();
      break;
  }
}

TEST(StageReturn, InTheBattleTutorialEveryEndOfALoadedFightReportsStepNineAndALoadErrorGoesToTheMap) {
  struct Case {
    const char* what;
    Way way;
    bool tutorialRuns;
    bool reportsStepNine;  // otherwise the story map opens
  };
  const Case cases[] = {{"a result", Way::Result, true, true},
                        {"a flee", Way::Flee, true, true},
                        {"a load error", Way::LoadError, true, false},
                        {"a flee outside the tutorial", Way::Flee, false, false},
                        {"a result outside the tutorial", Way::Result, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    resetFight();
    connectFightHooks();
    TollgateProxy::getInstance().dispose();
    const std::string table =
        tutorialsXml({tutorialRow(2, 0, stepRow(1, waitAction(2, 9)) + stepRow(2, waitAction(2, 10)))});
    TutorialStage stage(768, 1024, tutorialTable(table));
    if (c.tutorialRuns) {
      stage.open(2);
      ASSERT_EQ(stage.step(), 1);
    }
    FightTypeObject fight;
    fight.type = 1;
    fight.startType = 1;
    fight.data = Payload(nlohmann::json{{"pid", 810101}, {"plevel", 1}});
    FightProxy::getInstance().currentFightType = fight;
    SceneLog scenes;

    leave(c.way);

    if (c.reportsStepNine) {
      EXPECT_TRUE(scenes.names.empty());
      EXPECT_EQ(stage.step(), 2) << "the step waiting for node 9 went on";
      EXPECT_EQ(TutorialProxy::getInstance().newbieSID, 9);
    } else {
      EXPECT_EQ(scenes.names, std::vector<std::string>{"scenes_bright_view"});
      if (c.tutorialRuns) {
        EXPECT_EQ(stage.step(), 1);
      }
    }
    resetFight();
  }
}

}  // namespace
}  // namespace dorvane
