// The activity hall as veteran01 reaches it, against the local test server in-process: the hall's
// activity entry opens the training panel under the icon bar (written as a screenshot, its texts
// read from the display tree and no placeholder name under a text), the god of wealth's icon
// leads to a prayer whose silver the player sees; the login-day packs popup from its hall button;
// and a first recharge through the test server's recharge route turns the gift's button to claim.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <httplib.h>

#include "application/GameConfig.h"
#include "application/event/GameSignals.h"
#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "application/model/ChatProxy.h"
#include "application/view/ui/components/activity/ActivitySceneManager.h"
#include "application/view/ui/components/activity/GameActivityListItemClass.h"
#include "application/view/ui/components/activity/GameActivityListPopuoView.h"
#include "application/view/ui/components/activity/NowActivityPopuoView.h"
#include "application/view/ui/components/activity/RechangeActivityPopuoView.h"
#include "application/view/ui/components/activity/WealthActivityPopuoView.h"
#include "application/view/ui/components/dailyLog/DailyLogListItemClass.h"
#include "application/view/ui/components/dailyLog/DailyLogListPopuoView.h"
#include "application/vo/object/UserObject.h"
#include "engine/display/Image.h"
#include "engine/display/TextField.h"
#include "engine/ui/Button.h"
#include "system/utils/tcontrol/UIMediator.h"
#include "tests/client/hall/HallTestSupport.h"
#include "tests/client/support/ArtLabelChecks.h"
#include "tests/client/support/LiveClientSupport.h"
#include "tests/client/support/LiveHallFixture.h"
#include "tests/client/support/ScreenshotSupport.h"

namespace dorvane {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

bool contains(const std::set<std::string>& texts, const std::string& s) { return texts.count(s) > 0; }

// Finds the hall, its panel and its icons afresh on each call, because tapping through the client
// replaces scenes and panels during a test.
class ActivityEndToEnd : public testing::LiveHallFixture {
 protected:
  // Null while the app view or its scene is missing, and also when the current scene is not the
  // activity hall, so callers can use it before the hall has opened.
  std::shared_ptr<ActivitySceneManager> hall() const {
    auto app = GameConfig::getInstance().appView.lock();
    return app && app->sceneView ? std::dynamic_pointer_cast<ActivitySceneManager>(app->sceneView->baseSprite)
                                 : nullptr;
  }
  template <typename View>
  std::shared_ptr<View> waitForPanel() {
    // Stays null if the wait runs out. The outcome of runUntil is not passed on, so callers must
    // assert the returned pointer.
    std::shared_ptr<View> view;
    world.driver.runUntil(
        [&] {
          auto h = hall();
          // The cast is repeated at each check, so a panel of another type, such as the one shown
          // before an icon was tapped, does not end the wait.
          view = h ? std::dynamic_pointer_cast<View>(h->panel()) : nullptr;
          return view != nullptr;
        },
        900, 15);
    return view;
  }
  // Searches the visible renderers alone: an activity without one gives null, just as a missing
  // hall, bar or list does.
  std::shared_ptr<GameActivityListItemClass> icon(int activityImg) const {
    auto h = hall();
    auto bar = h ? std::dynamic_pointer_cast<GameActivityListPopuoView>(h->tabBar()) : nullptr;
    if (!bar || !bar->list()) return nullptr;
    for (const auto& r : bar->list()->listPanel->visibleRenderers())
      if (auto row = std::dynamic_pointer_cast<GameActivityListItemClass>(r); row && row->activityImg() == activityImg)
        return row;
    return nullptr;
  }
  // Runs some frames first so that the picture shows the panel after its latest changes. A failed
  // ASSERT leaves this helper, not the calling test, which carries on.
  void shoot(const std::string& name) {
    world.driver.runFrames(30);
    const fs::path shot = dorvane::testing::tempShot("dorvane-" + name + ".png");
    ASSERT_TRUE(world.driver.screenshot(shot.string()));
    EXPECT_GT(fs::file_size(shot), 0u);
    // The variable's presence is what counts: even an empty value keeps the picture.
    if (!std::getenv("DORVANE_KEEP_SHOTS")) fs::remove(shot);
  }
  static std::shared_ptr<UserObject> user() { return AppModelList::getInstance().cdataModel().userObject; }

};

// One sitting in order: training panel, bar and artwork first, then the prayer. The free price,
// the red dot and the gain of 1500 all depend on no prayer having been made before.
TEST_F(ActivityEndToEnd, TheVeteranOpensTheTrainingUnderTheBarAndPraysToTheGodOfWealth) {
  ASSERT_TRUE(testing::enterHallAs(world, entry, "veteran01", "secret03"));
  ASSERT_TRUE(world.driver.tap(world.driver.find("activity_btn")));
  auto training = waitForPanel<NowActivityPopuoView>();
  ASSERT_TRUE(training) << "the hall opened on the first listed activity";
  EXPECT_TRUE(training->missingControls().empty());
  auto bar = std::dynamic_pointer_cast<GameActivityListPopuoView>(hall()->tabBar());
  ASSERT_TRUE(bar);
  // The first four of the six listed activities fit in the bar. At its left end nothing lies
  // before them, so the left arrow is dark, while two more to the right light the other.
  EXPECT_EQ(bar->shownIds(), (std::vector<int>{1003, 1006, 1001, 1005}));
  EXPECT_FALSE(bar->leftLit());
  EXPECT_TRUE(bar->rightLit());
  EXPECT_TRUE(training->track()->glowShown());

  shoot("activity-hall-training");
  // Collected from the display tree under the hall, so bar and panel texts are both included.
  const auto texts = testing::textsUnder(hall());
  for (const char* t : {"练武", "每天练武一次，打通一条经脉", "说明"}) EXPECT_TRUE(contains(texts, t)) << t;
  testing::ArtLabels labels;
  const std::pair<const char*, const char*> words[] = {{"activityIcon1003.png", "练武"},
                                                       {"activityIcon1006.png", "拜财神"},
                                                       {"activityIcon1001.png", "首充\n礼包"},
                                                       {"activityIcon1005.png", "等级\n礼包"},
                                                       {"activity_left_btn.png", "<"},
                                                       {"activity_right_btn.png", ">"}};
  // Compares the words recorded for each picture with the expected label. A picture without an
  // entry gives null, so the fatal check must come before the dereference.
  for (const auto& [name, w] : words) {
    const json* e = labels.named(name);
    ASSERT_TRUE(e) << name;
    EXPECT_EQ((*e)["words"], w) << name;
  }
  // The glow round the next point is a ring: a filled frame would hide the point under it.
  for (const char* frame : {"guang_panel0000", "guang_panel0007"}) {
    const json* e = labels.named(frame);
    ASSERT_TRUE(e) << frame;
    EXPECT_EQ((*e)["family"], "frame") << frame;
  }
  testing::expectNothingUnderTexts(hall(), labels);

  // The god of wealth: the free prayer, and the silver rises.
  auto wealthIcon = icon(1006);
  ASSERT_TRUE(wealthIcon);
  EXPECT_TRUE(wealthIcon->dot()) << "no prayer yet today";
  // Tapping the icon inside the row swaps the panel; the wait below ends once the wealth panel has
  // replaced the training one.
  ASSERT_TRUE(world.driver.tap(wealthIcon->icon()));
  auto wealth = waitForPanel<WealthActivityPopuoView>();
  ASSERT_TRUE(wealth);
  EXPECT_EQ(wealth->priceText(), "本次免费");
  // Read just before the tap, so the difference measured afterwards belongs to this prayer alone.
  const long long before = user()->money2;
  ASSERT_TRUE(world.driver.tap(world.driver.find("wealth_btn")));
  // Waits on the player's silver rather than on the panel, so the price check below also shows
  // that the panel followed the reply: one prayer made, so the next costs 5.
  ASSERT_TRUE(world.driver.runUntil([&] { return user()->money2 > before; }, 600, 10));
  EXPECT_EQ(user()->money2, before + 1500);
  EXPECT_EQ(wealth->priceText(), "5");
  world.driver.runFrames(2);
  // The row is looked up again after two frames, so the dot is read from the renderer the bar
  // shows now.
  EXPECT_FALSE(icon(1006)->dot());
  shoot("activity-hall-wealth");
  testing::expectNothingUnderTexts(hall(), labels);
}

// Day 1 is already taken in the fixture, so the first row must be day 2 with its claim button not
// grey.
TEST_F(ActivityEndToEnd, TheLoginPacksOpenFromTheHallsButtonOnDayTwo) {
  ASSERT_TRUE(testing::enterHallAs(world, entry, "veteran01", "secret03"));
  ASSERT_TRUE(world.driver.tap(world.driver.find("kaifulibao_btn")));
  std::shared_ptr<DailyLogListPopuoView> popup;
  // The condition stores the popup as it searches and also waits for its list, which the lines
  // below use without another check.
  ASSERT_TRUE(world.driver.runUntil(
      [&] { return (popup = world.driver.findAs<DailyLogListPopuoView>("DailyLogListPopuoView")) && popup->list(); },
      900, 15));
  world.driver.runFrames(30);
  EXPECT_TRUE(popup->missingControls().empty());
  auto renderers = popup->list()->listPanel->visibleRenderers();
  ASSERT_FALSE(renderers.empty());
  auto first = std::dynamic_pointer_cast<DailyLogListItemClass>(popup->list()->listPanel->rendererFor(0));
  ASSERT_TRUE(first);
  EXPECT_EQ(first->shownTitle(), "登陆第2天");
  EXPECT_FALSE(first->claimGrey());
  shoot("activity-login-packs");
  testing::ArtLabels labels;
  testing::expectNothingUnderTexts(popup, labels);

  // Looked up by its path under the popup, so a close button belonging to another view is not the
  // one tapped.
  auto close = world.driver.find("DailyLogListPopuoView/close_btn");
  ASSERT_TRUE(close);
  ASSERT_TRUE(world.driver.tap(close));
  auto app = GameConfig::getInstance().appView.lock();
  // Closing counts as done when the popup layer has no children left, not when the popup reports
  // itself closed; that flag is printed to help with a failure.
  EXPECT_TRUE(world.driver.runUntil([&] { return app->popView->numChildren() == 0; }, 120, 5))
      << "the popup leaves its layer; closed " << popup->closed();
}

// Follows the gift from recharge to claimable to claimed on one open panel, which is never
// reopened, so each button change must come from an update reaching it.
TEST_F(ActivityEndToEnd, AFirstRechargeWhileTheGiftIsOpenTurnsItsButtonToClaim) {
  // No recharge yet: the gift state 0 and nothing recharged.
  json activity = world.server.fixture("activity");
  // Changed before the sign-in, because the login is what carries these states to the client.
  activity["roles"]["80031"]["activeList"]["3"] = 0;
  // Replaces the role's whole user entry in this fixture, leaving the recharge sum as its single
  // field.
  activity["roles"]["80031"]["user"] = {{"money1Sum", 0}};
  world.server.setFixture("activity", activity);
  // The area the player taps on the server list, whose chat the recharge notice comes on.
  auto tapped = GameSignals::scenesViewSignal.add([](const Payload& p) {
    if (p.name() == "scenes_area_view") GameConfig::getInstance().areaid = 8001;
  });
  ASSERT_TRUE(testing::enterHallAs(world, entry, "veteran01", "secret03"));
  // The recharge notice travels over the chat connection, so the recharge must not be posted until
  // the chat has logged in.
  ASSERT_TRUE(world.driver.runUntil([] { return ChatProxy::getInstance().isOk; }, 900, 15)) << "the chat logged in";
  ASSERT_TRUE(world.driver.tap(world.driver.find("activity_btn")));
  // Waits for the opening panel before asking for an icon, since icon() gives null until the hall
  // and its bar exist.
  ASSERT_TRUE(waitForPanel<NowActivityPopuoView>());
  auto giftIcon = icon(1001);
  ASSERT_TRUE(giftIcon);
  ASSERT_TRUE(world.driver.tap(giftIcon->icon()));
  auto gift = waitForPanel<RechangeActivityPopuoView>();
  ASSERT_TRUE(gift);
  // Before the recharge the gift offers the recharge button and hides the claim button.
  EXPECT_TRUE(gift->rechargeShown());
  EXPECT_FALSE(gift->claimShown());

  // A separate HTTP client plays the payment side. Post blocks this thread, so no client frames
  // run until it returns; the notice is handled in the runUntil below.
  httplib::Client c("127.0.0.1", world.server.port());
  c.set_read_timeout(5);
  auto res = c.Post("/test/recharge", json{{"uId", 80031}, {"payId", 870002}}.dump(), "application/json");
  // The result is empty when the connection fails or times out, so it must be checked before its
  // status is read.
  ASSERT_TRUE(res);
  ASSERT_EQ(res->status, 200);
  ASSERT_TRUE(world.driver.runUntil([&] { return gift->claimActive(); }, 900, 15))
      << "the notice reached the panel: " << res->body << " state " << GameConfig::getInstance().initActivity.dump();
  EXPECT_FALSE(gift->rechargeShown());

  ASSERT_TRUE(world.driver.tap(world.driver.find("get_btn")));
  // After the claim the button stays visible but turns inactive, so both conditions are needed: an
  // inactive button alone would also fit the panel before the recharge.
  ASSERT_TRUE(world.driver.runUntil([&] { return !gift->claimActive() && gift->claimShown(); }, 600, 10));
  // For this gift -1 means taken, whereas for level and login packs -1 means not yet within reach
  // and 1 means taken.
  EXPECT_EQ(GameConfig::getInstance().initActivity["3"], -1);
  shoot("activity-first-recharge");
}

}  // namespace
}  // namespace dorvane
