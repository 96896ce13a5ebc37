// The sign-in list as the veteran reaches it, against the local test server in-process: the
// hall's sign-in entry opens the list, day 1 is claimed, and the silver rises in the status bar.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "application/GameConfig.h"
#include "application/model/SigninProxy.h"
#include "application/view/ApplicationMediator.h"
#include "application/view/PopupViewManager.h"
#include "application/view/ui/components/mian/CentreUpMenuView.h"
#include "application/view/ui/components/mian/MainSceneManager.h"
#include "application/view/ui/components/signin/SigninListItemClass.h"
#include "application/view/ui/components/signin/SigninListPopuoView.h"
#include "engine/display/Image.h"
#include "engine/display/TextField.h"
#include "system/utils/tcontrol/TText.h"
#include "system/utils/tcontrol/UIMediator.h"
#include "tests/client/hall/HallTestSupport.h"
#include "tests/client/support/ArtLabelChecks.h"
#include "tests/client/support/LiveClientSupport.h"
#include "tests/client/support/LiveHallFixture.h"
#include "tests/client/support/ScreenshotSupport.h"

namespace dorvane {
namespace {

namespace fs = std::filesystem;

// The base fixture supplies the running client and the entry point. This class adds only a reader
// for the status bar and the labels for the layout check.
class SigninEndToEnd : public testing::LiveHallFixture {
 protected:
  // A missing control gives a readable marker instead of a crash. If it stays missing, the text
  // never changes, so the wait for the silver below fails rather than passes.
  std::string barText(const std::string& name) const {
    auto t = world.driver.findAs<TText>("UserInfoView/" + name);
    return t ? t->text() : "<missing " + name + ">";
  }

  testing::ArtLabels labels;
};

TEST_F(SigninEndToEnd, TheVeteranClaimsDayOneFromTheHallAndSeesTheSilverRise) {
  // With an empty label list the later check of the texts would have nothing to compare.
  ASSERT_FALSE(labels.empty()) << "no label list beside the application directory";
  // Set before the login, so that the login is already answered at this time.
  world.server.setTime(1798000000);
  ASSERT_TRUE(testing::enterHallAs(world, entry, "veteran01", "secret03"));
  auto app = GameConfig::getInstance().appView.lock();
  // A lost application or a different scene gives null here, which the next assertion turns into a
  // failure.
  auto hall = app ? std::dynamic_pointer_cast<MainSceneManager>(app->sceneView->currteSprite) : nullptr;
  ASSERT_TRUE(hall && hall->centreUpMenuView());
  EXPECT_EQ(SigninProxy::getInstance().signinLeng, 1) << "the login block's \"1,0,…\"";
  EXPECT_TRUE(hall->centreUpMenuView()->badgeShown("popup_signin_view"));
  // The baseline for the last wait of the claim, so it must be read before the tap.
  const std::string silverBefore = barText("coin_txt");

  ASSERT_TRUE(world.driver.tap(hall->centreUpMenuView()->button("leijiqiandao_btn")));
  std::shared_ptr<SigninListPopuoView> list;
  // The condition also assigns list. It stays null while another popup or none is showing, and the
  // wait ends only once the panel is built too.
  ASSERT_TRUE(world.driver.runUntil(
      [&] { return (list = std::dynamic_pointer_cast<SigninListPopuoView>(app->popView->baseSprite)) && list->panel(); },
      900, 15));
  world.driver.runFrames(40);  // past the pop-in
  // The message is evaluated only on failure, so front() is not called on an empty vector.
  EXPECT_TRUE(list->missingControls().empty()) << list->missingControls().front();
  ASSERT_EQ(list->shownDays().size(), 20u);
  std::vector<std::string> titles;
  std::shared_ptr<SigninListItemClass> first;
  // Only rows in view have renderers, so the test asks for at least three titles rather than
  // twenty.
  for (const auto& r : list->list()->listPanel->visibleRenderers()) {
    auto row = std::dynamic_pointer_cast<SigninListItemClass>(r);
    if (!row) continue;
    if (!first) first = row;
    auto t = std::dynamic_pointer_cast<TText>(row->itemPanel->sonDisplay("title_txt"));
    // A row without a title adds an empty string, so the titles after it keep their day numbers
    // and the failure points at the right row.
    titles.push_back(t ? t->text() : "");
  }
  ASSERT_GE(titles.size(), 3u);
  for (std::size_t i = 0; i < titles.size(); ++i) EXPECT_EQ(titles[i], "签到第" + std::to_string(i + 1) + "天");
  ASSERT_TRUE(first && !first->greyed());
  testing::expectNothingUnderTexts(app->popView, labels);
  const fs::path shot = dorvane::testing::tempShot("dorvane_signin_list.png");
  ASSERT_TRUE(world.driver.screenshot(shot.string()));
  EXPECT_GT(fs::file_size(shot), 1000u);
  // The variable's presence alone keeps the picture, whatever its value.
  if (!std::getenv("DORVANE_KEEP_SHOTS")) fs::remove(shot);

  // The claim is followed in stages, so a failure shows where it stopped: the request reaches the
  // server, the list drops from 20 days to 19, then the silver text changes.
  ASSERT_TRUE(world.driver.tap(first->getButton()));
  ASSERT_TRUE(world.driver.runUntil([&] { return world.server.requestCount("getCheckLogin") == 1; }, 600, 10));
  ASSERT_TRUE(world.driver.runUntil([&] { return list->shownDays().size() == 19u; }, 600, 10));
  ASSERT_TRUE(world.driver.runUntil([&] { return barText("coin_txt") != silverBefore; }, 600, 10));
  // Day 1 was the only claimable day, so the count falls from 1 to 0.
  EXPECT_EQ(SigninProxy::getInstance().signinLeng, 0);
  ASSERT_TRUE(world.driver.tap(world.driver.find("SigninListPopuoView/suit_panel/close_btn")));
  // Gives the popup time to leave before the layer is counted.
  world.driver.runFrames(30);
  EXPECT_EQ(app->popView->numChildren(), 0) << "the list leaves the popup layer";
}

}  // namespace
}  // namespace dorvane
