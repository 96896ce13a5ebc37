// Until the battle is built, its scene parts the clouds as it opens and, once they have gone,
// hands the reply's end round to the dispatcher, so the result popup follows.

#include <gtest/gtest.h>

#include "application/controller/result/TutorialFightShowController.h"
#include "application/model/fight/FightHooks.h"
#include "application/view/PopupViewManager.h"
#include "application/view/fight/FightSceneManager.h"
#include "application/view/fight/PVE/components/FightResultView.h"
#include "tests/client/fight/FightTestSupport.h"
#include "tests/client/widgets/WidgetTestSupport.h"

namespace dorvane {
namespace {

using json = nlohmann::json;

// Opens a battle by dispatching scenes_fight_view with a reply, while a type 9 fight is the
// current one, and checks when the result popup appears. If clouds cover the screen, the result
// comes only after they have gone, and a reply without an end round brings none. result() is null
// as long as no result popup is open.
class BattleStandIn : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::resetFight();
    testing::loadFightLayout();
    connectFightHooks();
    FightTypeObject demo;
    demo.type = 9;
    demo.startType = 2;
    FightProxy::getInstance().currentFightType = demo;
  }
  void TearDown() override { testing::resetFight(); }
  std::shared_ptr<FightResultView> result() const {
    return std::dynamic_pointer_cast<FightResultView>(world.app()->popView->baseSprite);
  }
  void openBattle(const json& reply) {
    GameSignals::scenesViewSignal.dispatch(Payload::named("scenes_fight_view").with("data", reply));
  }

  testing::WidgetWorld world;
};

TEST_F(BattleStandIn, ItPartsTheCloudsAndThenShowsTheResult) {
  auto cloud = LoadingCloud::createInstance();
  cloud->start(world.app()->loadingView, nullptr);
  // The clouds get 0.7 seconds before the battle opens. Two frames later they are already parting,
  // and a further 0.7 seconds takes them away.
  world.advance(0.7);
  json reply = json::object();
  TutorialFightShowController::completeReply(reply);
  openBattle(reply);
  world.driver.runFrames(2);
  EXPECT_EQ(cloud->state(), LoadingCloud::Opening);
  EXPECT_FALSE(result()) << "the result waits for the clouds";
  world.advance(0.7);
  EXPECT_FALSE(LoadingCloud::current());
  ASSERT_TRUE(result());
}

TEST_F(BattleStandIn, AReplyWithoutAnEndRoundShowsNoResult) {
  // The only round has a1 0, whereas an end round carries a1 2.
  openBattle({{"round", json::array({{{"a1", 0}}})}});
  world.advance(0.5);
  EXPECT_FALSE(result());
  EXPECT_EQ(FightSceneManager::endRoundOf(json::object()), nullptr);
}

}  // namespace
}  // namespace dorvane
