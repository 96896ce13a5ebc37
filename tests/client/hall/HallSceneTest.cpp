// The hall scene as a whole: the status bar, the banner under it, the upper menu under the
// banner and the lower menu on the bottom bar; what closing the hall keeps (the banner) and what
// it ends (the menus and their listeners); and a look at the hall on screen.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "application/model/FundProxy.h"
#include "application/view/ui/components/mian/MainSceneManager.h"
#include "tests/client/hall/HallTestSupport.h"
#include "tests/client/support/ScreenshotSupport.h"

namespace dorvane {
namespace {

class HallScene : public testing::HallFixture {
 protected:
  std::shared_ptr<MainSceneManager> open() {
    auto hall = std::make_shared<MainSceneManager>("scene", std::weak_ptr<BaseMediator>{});
    stack.app->sceneView->addChild(hall);
    driver.runFrames(1);
    return hall;
  }
  static void close(const std::shared_ptr<MainSceneManager>& hall) {
    hall->delPanel();
    hall->removeFromParent(true);
  }
};

TEST_F(HallScene, BarBannerAndMenusStandInTheirOrderAndPlaces) {
  player({{"money1", 300}, {"money2", 4500}, {"uName", "镖头"}}, 12, 2);
  auto hall = open();
  ASSERT_TRUE(hall->userInfoView());
  ASSERT_TRUE(hall->centreUpMenuView());
  ASSERT_TRUE(hall->centreDownMenuView());
  auto banner = ActivityManager::shared();
  ASSERT_EQ(banner->parent(), hall.get());
  auto bar = hall->userInfoView();
  // Drawn in build order: bar, banner, upper menu, lower menu.
  EXPECT_LT(hall->getChildIndex(bar.get()), hall->getChildIndex(banner.get()));
  EXPECT_LT(hall->getChildIndex(banner.get()), hall->getChildIndex(hall->centreUpMenuView().get()));
  EXPECT_LT(hall->getChildIndex(hall->centreUpMenuView().get()), hall->getChildIndex(hall->centreDownMenuView().get()));

  const float f = bar->scaleX();
  EXPECT_FLOAT_EQ(banner->y(), bar->y() + bar->height());
  EXPECT_FLOAT_EQ(hall->centreUpMenuView()->y(), banner->y() + banner->lenH() * f + 10 * f);
  EXPECT_FLOAT_EQ(hall->centreDownMenuView()->y(), BottomManager::getInstance().y());
  EXPECT_TRUE(BottomManager::getInstance().visible());
  EXPECT_EQ(BottomManager::getInstance().btnName(), "scenes_main_view");
  auto coins = driver.findAs<TText>("UserInfoView/coin_txt");
  ASSERT_TRUE(coins);
  EXPECT_EQ(coins->text(), "4,500");

  // Between the upper menu and the bottom bar's menu there is room: nothing overlaps.
  const auto up = hall->centreUpMenuView()->getBounds(nullptr);
  const auto down = hall->centreDownMenuView()->getBounds(nullptr);
  EXPECT_LE(up.bottom(), down.top());
  close(hall);
}

TEST_F(HallScene, ClosingKeepsTheBannerScrollingAndReopeningShowsItAsItIs) {
  player({});
  auto hall = open();
  auto banner = ActivityManager::shared();
  close(hall);
  EXPECT_EQ(banner->parent(), nullptr) << "taken off, not disposed";
  EXPECT_EQ(GameSignals::chatPromptSignal.numListeners(), 0u) << "the menus stopped listening";

  banner->htmlText("while away");
  driver.runFrames(30);
  auto again = open();
  ASSERT_EQ(banner->parent(), again.get());
  ASSERT_TRUE(banner->label());
  EXPECT_FLOAT_EQ(banner->label()->x(), -31) << "it went on scrolling while the hall was closed";
  EXPECT_EQ(banner->frameWidth(), 700);

  // Even a hall disposed without closing lets go of the banner rather than dispose it.
  again->removeFromParent(true);
  EXPECT_EQ(banner->parent(), nullptr);
  ASSERT_TRUE(banner->label());
  const float x = banner->label()->x();
  driver.runFrames(3);
  EXPECT_FLOAT_EQ(banner->label()->x(), x - 3);
  auto third = open();
  EXPECT_EQ(banner->parent(), third.get()) << "and shows again with the next hall";
  close(third);
}

TEST_F(HallScene, ReopeningEvaluatesTheBadgesAgain) {
  player({});
  SigninProxy::getInstance().signinLeng = 1;
  auto hall = open();
  auto signin = hall->centreUpMenuView()->button("leijiqiandao_btn");
  ASSERT_TRUE(driver.tap(signin));
  EXPECT_FALSE(hall->centreUpMenuView()->badgeShown("popup_signin_view"));
  close(hall);
  auto again = open();
  EXPECT_TRUE(again->centreUpMenuView()->badgeShown("popup_signin_view")) << "its condition still holds";
  close(again);
}

TEST_F(HallScene, MenuTapsOpenTheirScenesThroughTheRouting) {
  player({}, 12);
  auto hall = open();
  struct Case {
    const char* menu;
    const char* button;
    const char* scene;  // the row of the screen table the routing builds
  };
  const Case cases[] = {
      {"down", "mainSocial_btn", "FriendSceneManager"},
      {"up", "growth_btn", "FundSceneManager"},
  };
  FundProxy::getInstance().isTrue = true;  // the fund state was fetched this login
  for (const auto& c : cases) {
    if (!hall) hall = open();
    auto menu = std::string(c.menu) == "up" ? std::static_pointer_cast<HallMenuView>(hall->centreUpMenuView())
                                            : std::static_pointer_cast<HallMenuView>(hall->centreDownMenuView());
    ASSERT_TRUE(driver.tap(menu->button(c.button))) << c.button;
    auto opened = [&] {
      for (const auto& child : stack.app->sceneView->children())
        if (auto m = std::dynamic_pointer_cast<BaseMediator>(child); m && m->mediatorName == c.scene) return true;
      return false;
    };
    EXPECT_TRUE(driver.runUntil(opened, 300)) << c.button << " opens " << c.scene;
    EXPECT_TRUE(driver.runUntil([&] { return !hall->parent(); }, 300)) << "the hall makes way";
    hall.reset();
  }
}

TEST_F(HallScene, TheHallOnScreenIsReadable) {
  player({{"money1", 12800}, {"money2", 2500000}, {"uName", "林镖头"}, {"currVit", 22}, {"vit", 40}, {"exp", 320},
          {"icon", 90000003}},
         12, 3);
  GameConfig::getInstance().initActivity = {{"1", "1"}, {"3", 1}};
  SysTimeEventManager::getInstance().systimeNum = 1394000000;
  EmailProxy::getInstance().isEmail = true;
  auto hall = open();
  ActivityManager::getInstance().htmlText("<font color='#FFCC00'>开服活动</font>火热进行中");
  driver.runFrames(400);
  const auto shot = dorvane::testing::tempShot("dorvane-main-hall.png");
  ASSERT_TRUE(driver.screenshot(shot.string()));
  EXPECT_GT(std::filesystem::file_size(shot), 0u);
  if (!std::getenv("DORVANE_KEEP_SHOTS")) std::filesystem::remove(shot);
  close(hall);
}

}  // namespace
}  // namespace dorvane
