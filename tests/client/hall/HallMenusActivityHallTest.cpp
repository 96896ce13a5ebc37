// The activities' badges on the hall's menus.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "application/model/DailyLogProxy.h"
#include "application/model/OpenServiceProxy.h"
#include "application/view/ui/components/mian/RightMenuView.h"
#include "tests/client/hall/HallMenusFixture.h"

namespace dorvane {
namespace {

using json = nlohmann::json;
using testing::HallMenus;
using testing::Names;
using testing::kInsideOffers;
using testing::kOutsideOffers;

TEST_F(HallMenus, TheActivityBadgesComeFromTheActivityProxiesWhenTheMenuIsMade) {
  expectUpperBadges({
      {"login pack to take",
       [] {
         GameConfig::getInstance().initActivity = {{"1", "1"}};
         DailyLogProxy::getInstance().isDaily = true;
       },
       "popup_dailylog_view", true},
      {"activity hall", [] { OpenServiceProxy::getInstance().isTrue = true; }, "scenes_activity_view", true},
      {"level pack", [] { OpenServiceProxy::getInstance().setActivity(1005, true); }, "level_activity_view", true},
      {"level pack, nothing to take", [] { OpenServiceProxy::getInstance().setActivity(1005, false); },
       "level_activity_view", false},
      {"drinking", [] { OpenServiceProxy::getInstance().setActivity(1002, true); }, "dringk_activity_view", true},
  });
}

TEST_F(HallMenus, TheSideColumnsActivityEntryCarriesTheActivityMark) {
  auto menu = std::make_shared<RightMenuView>();
  root->addChild(menu);
  EXPECT_FALSE(menu->hasBadge("activity_btn"));
  menu->delPanel();
  OpenServiceProxy::getInstance().isTrue = true;
  auto again = std::make_shared<RightMenuView>();
  EXPECT_TRUE(again->hasBadge("activity_btn"));
  again->delPanel();
}

}  // namespace
}  // namespace dorvane
