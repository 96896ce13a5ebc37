// The mail mark on the hall's menus.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "application/model/EmailProxy.h"
#include "application/view/ui/components/mian/RightMenuView.h"
#include "tests/client/hall/HallMenusFixture.h"

namespace dorvane {
namespace {

using json = nlohmann::json;
using testing::HallMenus;
using testing::Names;
using testing::kInsideOffers;
using testing::kOutsideOffers;

// Follows the mail mark through its life on the lower menu. A menu made while isEmail is set shows
// the badge at once, and notice 8002 lights it on a living menu and sets the flag too. Tapping the
// mail entry opens the mail screen and leaves both cleared. The side column shows the same flag on
// its menu entry.
TEST_F(HallMenus, TheMailBadgeFollowsTheMailMarkAndTheNewMailNotice) {
  EmailProxy::getInstance().isEmail = true;
  auto marked = make<CentreDownMenuView>();
  EXPECT_TRUE(marked->badgeShown("scenes_email_view"));
  marked->delPanel();

  EmailProxy::getInstance().isEmail = false;
  auto menu = make<CentreDownMenuView>();
  EXPECT_FALSE(menu->badgeShown("scenes_email_view"));
  // 8003 is the gift notice, sent on the same signal, and must leave the mail badge dark.
  GameSignals::chatPromptSignal.dispatch(8003);
  EXPECT_FALSE(menu->badgeShown("scenes_email_view"));
  GameSignals::chatPromptSignal.dispatch(8002);
  EXPECT_TRUE(menu->badgeShown("scenes_email_view"));
  EXPECT_TRUE(EmailProxy::getInstance().isEmail);

  testing::Routed scenes(GameSignals::scenesViewSignal);
  ASSERT_TRUE(driver.tap(menu->button("mail_btn")));
  EXPECT_EQ(scenes.last(), "scenes_email_view");
  EXPECT_FALSE(menu->badgeShown("scenes_email_view"));
  EXPECT_FALSE(EmailProxy::getInstance().isEmail) << "the mail screen it opened took the mark";
}

TEST_F(HallMenus, TheSideColumnsMenuEntryCarriesTheMailMark) {
  // Set before the column is made, so the entry must carry the mark without any notice being sent.
  EmailProxy::getInstance().isEmail = true;
  auto menu = std::make_shared<RightMenuView>();
  root->addChild(menu);
  EXPECT_TRUE(menu->hasBadge("mianMenu_btn"));
  menu->delPanel();
}

}  // namespace
}  // namespace dorvane
