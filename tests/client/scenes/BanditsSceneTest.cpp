// The bandits scene: the side controls wired after every request.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "application/view/ui/components/bandits/BanditsSceneManager.h"
#include "tests/client/scenes/SceneFixture.h"

namespace dorvane {
namespace {

using json = nlohmann::json;
using Groups = std::vector<std::string>;

class BanditsScene : public testing::SceneFixture {};

TEST_F(BanditsScene, BanditsWireTheSideControlsAfterEveryRequest) {
  auto bandits = open<BanditsSceneManager>(
      Payload().with("data", {{"name", "random_bandits_view"}, {"time", 40}, {"bandit", {{"id", 5}}}}));
  EXPECT_EQ(bandits->viewClass(), "RandomBanditsPopuoView");
  EXPECT_EQ(bandits->view()->args().value("bandit").value("id", 0), 5) << "the view gets the whole payload";
  EXPECT_EQ(host(bandits->view())->initCommonCount(), 1);
  auto met = bandits->view();
  GameSignals::banditsViewSignal.dispatch(Payload::named("updata_bandits_time"));
  EXPECT_EQ(bandits->view(), met);
  EXPECT_EQ(host(met)->initCommonCount(), 2) << "also after a name it does not handle";
  GameSignals::banditsViewSignal.dispatch(Payload::named("bandits_list_view").with("data", {{"time", 0}}));
  EXPECT_EQ(bandits->viewClass(), "BanditsListPopuoView");
  EXPECT_EQ(host(bandits->view())->initCommonCount(), 1);
  EXPECT_EQ(*bandits->textureGroup(), (Groups{"banditsUi"}));
}

TEST_F(BanditsScene, TheSceneLayerOpensItOnTheViewItsCallerAsks) {
  expectRouted(Payload::named("scenes_bandits_view").with("data", {{"name", "bandits_list_view"}, {"time", 12}}),
               "BanditsSceneManager", "BanditsListPopuoView", "time", 12);
}

}  // namespace
}  // namespace dorvane
