// The demonstration fight as a player meets it, against the local test server in-process: a
// tutorial whose one step is the scene action of type 2 leads from the hall into the demo; the
// clouds close, the request goes out, the clouds part and end, and the result popup shows the
// demo's loss, its texts over pictures that draw nothing beneath them. A process of its own: the
// bottom bar lives for the process.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "application/controller/result/UserAreaController.h"
#include "application/controller/result/UserLoginController.h"
#include "application/view/ui/components/notice/NoticeManager.h"
#include "system/utils/tcontrol/TButton.h"
#include "system/utils/tcontrol/TText.h"
#include "system/utils/tcontrol/UIMediator.h"
#include "engine/display/Image.h"
#include "engine/display/TextField.h"
#include "tests/client/support/BattleTestSupport.h"

namespace dorvane {
namespace {

using json = nlohmann::json;

class DemoEndToEnd : public testing::LiveBattleFixture {
 protected:
  void SetUp() override {
    LiveBattleFixture::SetUp();
    if (HasFatalFailure()) return;
    // The shipped table starts no type-2 step: a test tutorial of that one step.
    testing::shipDemoTutorial(world);
  }

  bool enterHall() { return testing::enterHallAs(world, entry, "veteran01", "secret03"); }
};

TEST_F(DemoEndToEnd, TheTypeTwoStepPlaysTheDemoBehindTheCloudsToItsResult) {
  ASSERT_TRUE(enterHall()) << "the hall did not open";
  int cloudsSeen = 0;
  ASSERT_TRUE(TutorialProxy::getInstance().startTutorial(testing::kDemoTutorial));
  ASSERT_TRUE(world.driver.runUntil(
      [&] {
        if (LoadingCloud::current() && LoadingCloud::current()->state() != LoadingCloud::Idle) ++cloudsSeen;
        return result() && result()->panel();
      },
      // The battle draws its full-screen day and night pictures on the software renderer, and
      // every round plays its attacks and skills.
      3600, 120));
  EXPECT_GT(cloudsSeen, 0) << "the clouds covered the start";
  EXPECT_EQ(world.server.requestCount("tutorialFightShow"), 1u);
  world.driver.runFrames(40);
  EXPECT_FALSE(LoadingCloud::current()) << "the clouds parted and ended";
  EXPECT_FALSE(GameConfig::getInstance().loadFight);

  auto view = result();
  ASSERT_TRUE(view->missingControls().empty()) << view->missingControls().front();
  auto text = [&](const std::string& path) {
    auto t = std::dynamic_pointer_cast<TText>(engine::TestDriver::findIn(view->panel(), path));
    return t ? t->text() : "<no " + path + ">";
  };
  auto shown = [&](const std::string& name) {
    auto o = view->panel()->sonDisplay(name);
    return o && o->visible();
  };
  EXPECT_EQ(text("frCoin_panel/num_txt"), "938");
  EXPECT_EQ(text("frExp_panel/num_txt"), "792");
  EXPECT_EQ(text("frShengw_panel/num_txt"), "0");
  EXPECT_EQ(text("word_txt"), "");
  EXPECT_EQ(text("tollgate_txt"), "战斗结束");
  EXPECT_TRUE(shown("fFailTitle_Image"));
  EXPECT_FALSE(shown("fWinTitle_Image"));
  EXPECT_TRUE(shown("shibaitixing_Image"));
  for (const char* b : {"qianghua_btn", "zhenrong_btn", "shangcheng_btn", "resultOK_btn"}) EXPECT_TRUE(shown(b)) << b;

  ASSERT_FALSE(labels.empty()) << "no label list beside the application directory";
  testing::expectNothingUnderTexts(view, labels);

  ASSERT_NO_FATAL_FAILURE(testing::saveShot(world.driver, "dorvane-demo-result.png"));

  // No tutorial leads on after the demo: OK goes to the hall.
  int halls = 0;
  auto c = GameSignals::scenesViewSignal.add([&](const Payload& p) { halls += p.name() == "scenes_main_view"; });
  ASSERT_TRUE(world.driver.tap(view->panel()->sonDisplay("resultOK_btn")));
  EXPECT_EQ(halls, 1);
}

}  // namespace
}  // namespace dorvane
