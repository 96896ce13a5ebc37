// The story map's entry on the hall's side column: the first entry after login asks the server for
// the map state; once it is known the map opens at once.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "application/model/BrightProxy.h"
#include "application/view/ui/components/mian/RightMenuView.h"
#include "tests/client/hall/HallMenusFixture.h"

namespace dorvane {
namespace {

using testing::HallMenus;
using testing::Routed;

TEST_F(HallMenus, TheSideColumnsMapEntryGoesThroughTheMapProxy) {
  auto menu = std::make_shared<RightMenuView>();
  root->addChild(menu);
  Routed scenes(GameSignals::scenesViewSignal);
  auto& bright = BrightProxy::getInstance();

  bright.isTrue = true;
  menu->touchFun("mianBrightdart_btn");
  EXPECT_TRUE(scenes.seen.empty()) << "the first entry waits for the map state";

  bright.isTrue = false;
  menu->touchFun("mianBrightdart_btn");
  ASSERT_EQ(scenes.seen.size(), 1u);
  EXPECT_EQ(scenes.seen.back().name(), "scenes_bright_view");
  bright.isTrue = true;
  menu->delPanel();
}

}  // namespace
}  // namespace dorvane
