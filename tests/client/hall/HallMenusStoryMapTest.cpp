// The story map's entry on the hall's side column.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "application/model/BrightProxy.h"
#include "application/view/ui/components/mian/RightMenuView.h"
#include "tests/client/hall/HallMenusFixture.h"

namespace dorvane {
namespace {

using json = nlohmann::json;
using testing::HallMenus;
using testing::Names;
using testing::kInsideOffers;
using testing::kOutsideOffers;

TEST_F(HallMenus, TheSideColumnsMapEntryGoesThroughTheMapProxy) {
  auto menu = std::make_shared<RightMenuView>();
  root->addChild(menu);
  const int maps = BrightProxy::getInstance().tollgateCalls();
  menu->touchFun("mianBrightdart_btn");
  EXPECT_EQ(BrightProxy::getInstance().tollgateCalls(), maps + 1);
  menu->delPanel();
}

}  // namespace
}  // namespace dorvane
