// The bandits scene: the met bandit and the list it builds, and the side controls wired again after
// every request.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "application/view/ui/common/CommonButtonView.h"
#include "application/view/ui/components/bandits/BanditsListPopuoView.h"
#include "application/view/ui/components/bandits/BanditsSceneManager.h"
#include "application/view/ui/components/bandits/RandomBanditsPopuoView.h"
#include "tests/client/scenes/SceneFixture.h"

namespace dorvane {
namespace {

using json = nlohmann::json;
using Groups = std::vector<std::string>;

// Opens the bandits scene through the shared fixture, then drives it with named payloads on its
// own signal and reads back the view, the texture group and the parent of the side controls. The
// side controls are one shared object, so their display parent tells who holds them at a given
// moment. The last test comes in through the scene layer instead, which checks that a caller's
// data reaches the view by that path too.
class BanditsScene : public testing::SceneFixture {};

TEST_F(BanditsScene, BanditsWireTheSideControlsAfterEveryRequest) {
  auto bandits = open<BanditsSceneManager>(
      Payload().with("data", {{"name", "random_bandits_view"}, {"time", 40}, {"bandit", {{"id", 5}}}}));
  EXPECT_EQ(bandits->viewClass(), "RandomBanditsPopuoView");
  auto met = std::dynamic_pointer_cast<RandomBanditsPopuoView>(bandits->view());
  ASSERT_TRUE(met) << "the met bandit itself";
  EXPECT_EQ(met->bandit()->value("id", 0), 5) << "the view gets the whole payload";
  const auto& side = CommonButtonView::getInstance();
  EXPECT_EQ(side->parent(), bandits.get()) << "the side controls are over the scene";
  // Another screen takes the overlay; a request the scene does not handle wires the view again.
  driver.stage()->addChild(side);
  // Moving the side controls to the stage first gives the next check its worth: had they stayed
  // under the scene, their parent would be right whether or not this request wired them again.
  GameSignals::banditsViewSignal.dispatch(Payload::named("updata_bandits_time"));
  EXPECT_EQ(bandits->view(), met);
  EXPECT_EQ(side->parent(), bandits.get()) << "also after a name it does not handle";
  GameSignals::banditsViewSignal.dispatch(Payload::named("bandits_list_view").with("data", {{"time", 0}}));
  EXPECT_EQ(bandits->viewClass(), "BanditsListPopuoView");
  EXPECT_TRUE(std::dynamic_pointer_cast<BanditsListPopuoView>(bandits->view()));
  // Both views have been shown by now and the group still holds one name, so the list view adds
  // none of its own.
  EXPECT_EQ(*bandits->textureGroup(), (Groups{"banditsUi"}));
}

TEST_F(BanditsScene, TheSceneLayerOpensItOnTheViewItsCallerAsks) {
  expectRouted(Payload::named("scenes_bandits_view").with("data", {{"name", "bandits_list_view"}, {"time", 12}}),
               "BanditsSceneManager", "BanditsListPopuoView", "time", 12);
}

}  // namespace
}  // namespace dorvane
