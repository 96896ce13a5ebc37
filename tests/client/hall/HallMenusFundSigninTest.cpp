// The sign-in badge and the gift entry on the hall's menus.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "application/model/GiftProxy.h"
#include "application/model/SigninProxy.h"
#include "tests/client/hall/HallMenusFixture.h"

namespace dorvane {
namespace {

using json = nlohmann::json;
using testing::HallMenus;
using testing::Names;
using testing::kInsideOffers;
using testing::kOutsideOffers;

TEST_F(HallMenus, TheSigninBadgeComesFromTheSigninProxyWhenTheMenuIsMade) {
  expectUpperBadges({{"sign-in", [] { SigninProxy::getInstance().signinLeng = 2; }, "popup_signin_view", true}});
}

TEST_F(HallMenus, TheGiftEntryGoesThroughTheGiftProxy) {
  auto menu = make<CentreUpMenuView>();
  const int gifts = GiftProxy::getInstance().getGiftCalls();
  menu->touchFun("gift_btn");
  EXPECT_EQ(GiftProxy::getInstance().getGiftCalls(), gifts + 1);
}

TEST_F(HallMenus, AGiftNoticeLightsTheGiftBadgeAndOtherNoticesDoNot) {
  auto menu = make<CentreUpMenuView>();
  GameSignals::chatPromptSignal.dispatch(8002);
  GameSignals::chatPromptSignal.dispatch(8004);
  EXPECT_FALSE(menu->badgeShown("popup_gift_view"));
  GameSignals::chatPromptSignal.dispatch(8003);
  EXPECT_TRUE(menu->badgeShown("popup_gift_view"));
  testing::Routed popups(GameSignals::popupViewSignal);
  ASSERT_TRUE(driver.tap(menu->button("gift_btn")));
  EXPECT_FALSE(menu->badgeShown("popup_gift_view"));
  EXPECT_EQ(popups.last(), "popup_gift_view");
  menu->delPanel();
  EXPECT_EQ(GameSignals::chatPromptSignal.numListeners(), 0u) << "disposal stops listening";
}

}  // namespace
}  // namespace dorvane
