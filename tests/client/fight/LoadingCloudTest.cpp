// The loading clouds: they close over the screen in 0.6 s, run the start callback at the merge,
// open on hide (at once when covered, right after the merge otherwise), and drop when the login
// screen opens.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "tests/client/fight/FightTestSupport.h"

namespace dorvane {
namespace {

using testing::advance;

// The current cloud and the GameConfig flags are reached through statics and outlive a test, so
// the reset runs on both sides of each one. The layer and the event log belong to the single test.
class Clouds : public ::testing::Test {
 protected:
  void SetUp() override { testing::resetFight(); }
  void TearDown() override { testing::resetFight(); }

  std::shared_ptr<LoadingCloud> startCloud(std::function<void()> fun) {
    auto cloud = LoadingCloud::createInstance();
    cloud->start(layer, std::move(fun));
    return cloud;
  }
  // The callback writes to this fixture through a captured pointer, so it must not run once the
  // fixture is gone.
  std::function<void()> log(const std::string& what) {
    return [this, what] { events.push_back(what); };
  }

  std::shared_ptr<engine::Sprite> layer = std::make_shared<engine::Sprite>();
  std::vector<std::string> events;
};

TEST_F(Clouds, TheyCoverTheScreenInSixTenthsAndThenRunTheStart) {
  // An error callback is planted first, so that finding it empty after the start proves that the
  // start cleared it.
  GameConfig::getInstance().loadFightErrorFun = [] {};
  auto cloud = startCloud(log("start"));
  EXPECT_TRUE(GameConfig::getInstance().loadFight);
  EXPECT_FALSE(GameConfig::getInstance().loadFightErrorFun);
  EXPECT_EQ(cloud->state(), LoadingCloud::Closing);
  EXPECT_TRUE(cloud->isShow());
  ASSERT_EQ(cloud->clouds().size(), 8u);
  EXPECT_EQ(cloud->clouds()[0]->scaleX(), -1);
  EXPECT_EQ(cloud->clouds()[4]->scaleX(), 1);
  EXPECT_EQ(cloud->clouds()[0]->x(), 100);
  EXPECT_EQ(cloud->parent(), layer.get());

  // 0.5 s is short of the merge at 0.6 s; the further 0.12 s makes 0.62 s, just past it.
  advance(0.5);
  EXPECT_TRUE(events.empty());
  EXPECT_GT(cloud->whiteQuad()->alpha(), 0.0f) << "the white fades in from 0.4 s";
  advance(0.12);
  EXPECT_EQ(events, std::vector<std::string>{"start"});
  EXPECT_EQ(cloud->state(), LoadingCloud::Covered);
  EXPECT_FLOAT_EQ(cloud->clouds()[0]->x(), 595);
  EXPECT_FLOAT_EQ(cloud->clouds()[7]->x(), 165);
  EXPECT_FLOAT_EQ(cloud->whiteQuad()->alpha(), 1);

  cloud->hide(log("finish"));
  // The flag falls with the hide itself, while the finish callback waits until the clouds have
  // parted.
  EXPECT_FALSE(GameConfig::getInstance().loadFight);
  EXPECT_EQ(cloud->state(), LoadingCloud::Opening);
  advance(0.62);
  EXPECT_EQ(events, (std::vector<std::string>{"start", "finish"}));
  EXPECT_EQ(cloud->state(), LoadingCloud::Ended);
  EXPECT_FALSE(cloud->isShow());
  EXPECT_EQ(cloud->parent(), nullptr);
  EXPECT_FALSE(LoadingCloud::current());
  // The ended cloud is not handed out again: the next request gets an idle one.
  EXPECT_EQ(LoadingCloud::createInstance()->state(), LoadingCloud::Idle);
}

TEST_F(Clouds, AHideWhileClosingWaitsForTheMergeAndTheStartRunsFirst) {
  auto cloud = startCloud(log("first start"));
  advance(0.2);
  // A second start while closing swaps the callback but does not restart the movement: 0.2 s +
  // 0.42 s = 0.62 s from the first start still reaches the merge, and "first start" is never
  // logged.
  cloud->start(layer, log("second start"));
  cloud->hide(log("finish"));
  EXPECT_TRUE(cloud->hidePending());
  advance(0.42);
  EXPECT_EQ(events, std::vector<std::string>{"second start"});
  EXPECT_EQ(cloud->state(), LoadingCloud::Opening);
  advance(0.3);
  // A second hide while opening replaces the finish callback.
  cloud->hide(log("last finish"));
  // A start while opening closes them again, and the merge runs it: a start is never lost.
  cloud->start(layer, log("late start"));
  EXPECT_EQ(cloud->state(), LoadingCloud::Closing);
  EXPECT_TRUE(GameConfig::getInstance().loadFight);
  // The clouds had been opening for only about 0.3 s, so they have just that way to go back, and
  // 0.35 s is enough where a full closing takes 0.6 s.
  advance(0.35);
  // Neither "finish" nor "last finish" appears: the start that interrupted the opening dropped the
  // pending finish callback.
  EXPECT_EQ(events, (std::vector<std::string>{"second start", "late start"}));
  EXPECT_EQ(cloud->state(), LoadingCloud::Covered);
  // The next hide's finish is the one that runs once they have parted.
  cloud->hide(log("parted"));
  advance(0.62);
  EXPECT_EQ(events, (std::vector<std::string>{"second start", "late start", "parted"}));
  EXPECT_EQ(cloud->state(), LoadingCloud::Ended);
}

TEST_F(Clouds, AStartOnCoveredCloudsRunsAtOnceAndOneAfterTheyEndedGetsNewClouds) {
  auto cloud = startCloud(log("first"));
  advance(0.62);
  ASSERT_EQ(cloud->state(), LoadingCloud::Covered);
  cloud->start(layer, log("second"));
  // No time passes between the start and this check, so the callback ran inside the call.
  EXPECT_EQ(events, (std::vector<std::string>{"first", "second"}));

  cloud->hide(nullptr);
  advance(0.62);
  ASSERT_EQ(cloud->state(), LoadingCloud::Ended);
  // A caller still holding the ended cloud hands its start to new clouds.
  cloud->start(layer, log("third"));
  auto fresh = LoadingCloud::current();
  ASSERT_TRUE(fresh && fresh != cloud);
  EXPECT_EQ(fresh->state(), LoadingCloud::Closing);
  advance(0.62);
  EXPECT_EQ(events, (std::vector<std::string>{"first", "second", "third"}));
}

TEST_F(Clouds, AHideBeforeAnyStartOpensTheNextCloudRightAfterItsMerge) {
  auto cloud = LoadingCloud::createInstance();
  // The cloud stays idle but remembers the hide and its callback, so the merge leads straight to
  // Opening instead of resting at Covered.
  cloud->hide(log("finish"));
  EXPECT_EQ(cloud->state(), LoadingCloud::Idle);
  cloud->start(layer, log("start"));
  advance(0.62);
  EXPECT_EQ(events, std::vector<std::string>{"start"});
  EXPECT_EQ(cloud->state(), LoadingCloud::Opening);
  advance(0.62);
  EXPECT_EQ(events, (std::vector<std::string>{"start", "finish"}));
}

TEST_F(Clouds, TheyTakeTapsWhileTheyCoverAndLetThemThroughOnceTheyPart) {
  // The quad fills the screen and is added before the cloud, so it receives a tap only when the
  // cloud lets it through.
  auto beneath = engine::Quad::create(768, 1024, 0x000000);
  layer->addChild(beneath);
  auto cloud = startCloud(nullptr);
  auto hitAt = [this] { return layer->hitTest({384, 900}); };
  auto onCloud = [&](engine::DisplayObject* hit) {
    // The hit may be a picture deep inside the cloud, so the walk goes up through the parents.
    for (auto* o = hit; o; o = o->parent())
      if (o == cloud.get()) return true;
    return false;
  };
  EXPECT_TRUE(onCloud(hitAt())) << "closing";
  advance(0.62);
  ASSERT_EQ(cloud->state(), LoadingCloud::Covered);
  EXPECT_TRUE(onCloud(hitAt())) << "covered";
  cloud->hide(nullptr);
  // Taps pass after 0.1 s of opening, long before the clouds have ended.
  advance(0.1);
  ASSERT_EQ(cloud->state(), LoadingCloud::Opening);
  EXPECT_EQ(hitAt(), beneath.get()) << "parting";
}

TEST_F(Clouds, TheLoginScreenDropsThemAtOnceAndLeavesTheFlags) {
  auto cloud = startCloud(log("start"));
  advance(0.62);
  // This is set after the start because a start clears it.
  GameConfig::getInstance().loadFightErrorFun = log("error return");
  // Another scene's name must leave the clouds alone; only the login view drops them.
  GameSignals::scenesViewSignal.dispatch(Payload::named("scenes_main_view"));
  EXPECT_EQ(cloud->state(), LoadingCloud::Covered);
  GameSignals::scenesViewSignal.dispatch(Payload::named("scenes_login_view"));
  EXPECT_EQ(cloud->state(), LoadingCloud::Ended);
  EXPECT_EQ(cloud->parent(), nullptr);
  EXPECT_FALSE(LoadingCloud::current());
  EXPECT_TRUE(GameConfig::getInstance().loadFight);
  EXPECT_TRUE(GameConfig::getInstance().loadFightErrorFun);
  // An ended cloud does nothing more.
  GameSignals::scenesViewSignal.dispatch(Payload::named("scenes_login_view"));
  advance(1);
  EXPECT_EQ(events, std::vector<std::string>{"start"});
  // The drop kept both values, so the test clears them itself; the error callback also points into
  // this fixture.
  GameConfig::getInstance().loadFight = false;
  GameConfig::getInstance().loadFightErrorFun = nullptr;
}

}  // namespace
}  // namespace dorvane
