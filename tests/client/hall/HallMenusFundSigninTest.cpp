// The sign-in badge and the gift entry on the hall's menus.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "application/GameConfig.h"
#include "application/model/SigninProxy.h"
#include "application/utils/connection/ConnectionQueue.h"
#include "tests/client/hall/HallMenusFixture.h"

namespace dorvane {
namespace {

using json = nlohmann::json;
using testing::HallMenus;
using testing::Names;

// Covers two badges of the upper menu that are lit in different ways. The sign-in badge is read
// from its proxy when the menu is made, while the gift badge is lit on a living menu by a notice
// on chatPromptSignal. Tapping the gift entry clears its badge and starts a server request in
// place of opening a popup.
TEST_F(HallMenus, TheSigninBadgeFollowsTheClaimableDaysWhenTheMenuIsMade) {
  expectUpperBadges({{"sign-in", [] { SigninProxy::getInstance().signinLeng = 2; }, "popup_signin_view", true}});
  SigninProxy::getInstance().signinLeng = 0;
  auto menu = make<CentreUpMenuView>();
  EXPECT_FALSE(menu->badgeShown("popup_signin_view")) << "nothing to claim, no dot";
}

TEST_F(HallMenus, AGiftNoticeLightsTheGiftBadgeAndTheTapAsksForTheGiftList) {
  auto menu = make<CentreUpMenuView>();
  // These two codes lie on either side of the gift code 8003, so a menu that reacted to any notice
  // would fail here.
  GameSignals::chatPromptSignal.dispatch(8002);
  GameSignals::chatPromptSignal.dispatch(8004);
  EXPECT_FALSE(menu->badgeShown("popup_gift_view"));
  GameSignals::chatPromptSignal.dispatch(8003);
  EXPECT_TRUE(menu->badgeShown("popup_gift_view"));
  auto& config = GameConfig::getInstance();
  config.setHttpInterface({{"getGifts", "getGifts"}});
  // The interface name and the base path are set before the tap, which starts the request. The
  // loopback address keeps it on this machine.
  config.apiMainPath = "http://127.0.0.1:9/dorvane/";
  testing::Routed popups(GameSignals::popupViewSignal);
  ASSERT_TRUE(driver.tap(menu->button("gift_btn")));
  EXPECT_FALSE(menu->badgeShown("popup_gift_view"));
  EXPECT_TRUE(popups.seen.empty()) << "the box opens on the list's reply, not at once";
  EXPECT_TRUE(config.isRequestServer) << "the gift list is asked for";
  // The request must not outlive the test, and the busy flag is shared state that later tests
  // would otherwise find raised.
  ConnectionQueue::getInstance().cancelAll();
  config.isRequestServer = false;
  menu->delPanel();
  EXPECT_EQ(GameSignals::chatPromptSignal.numListeners(), 0u) << "disposal stops listening";
}

}  // namespace
}  // namespace dorvane
