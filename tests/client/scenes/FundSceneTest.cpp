// The growth fund scene: its one view.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "application/view/ui/components/fund/FundListPopuoView.h"
#include "application/view/ui/components/fund/FundSceneManager.h"
#include "tests/client/scenes/SceneFixture.h"

namespace dorvane {
namespace {

using json = nlohmann::json;
using Groups = std::vector<std::string>;

// Opens the fund scene both directly and through the scene layer, then checks the view, the bar
// and the texture group that result.
class FundScene : public testing::SceneFixture {};

TEST_F(FundScene, FundShowsItsOneView) {
  auto fund = open<FundSceneManager>();
  EXPECT_EQ(fund->viewClass(), "FundListPopuoView");
  EXPECT_TRUE(std::dynamic_pointer_cast<FundListPopuoView>(fund->view())) << "the registered fund list, no stand-in";
  EXPECT_FALSE(fund->view()->args().has("close")) << "the fund list takes no arguments";
  EXPECT_TRUE(barShown());
  // Keeping the pointer makes the later check one of identity: a rebuilt list of the same class
  // would pass a class name check but fail that one.
  auto list = fund->view();
  GameSignals::fundViewSignal.dispatch(Payload::named("updata_fund_list"));
  EXPECT_EQ(fund->view(), list) << "an unknown name keeps the view";
  EXPECT_FALSE(barShown()) << "and still reloads";
  // Two requests have been served by now, the opening one and the unknown name, yet fundUi is
  // listed once.
  EXPECT_EQ(*fund->textureGroup(), (Groups{"fundUi"}));
}

TEST_F(FundScene, TheSceneLayerOpensItOnTheViewItsCallerAsks) {
  expectRouted(Payload::named("scenes_fund_view"), "FundSceneManager", "FundListPopuoView");
}

}  // namespace
}  // namespace dorvane
