// The tower scene: its one view, the tower screen at the level reached.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "application/view/ui/components/pata/PataMainView.h"
#include "application/view/ui/components/pata/PataSceneManager.h"
#include "tests/client/scenes/SceneFixture.h"

namespace dorvane {
namespace {

using json = nlohmann::json;
using Groups = std::vector<std::string>;

// Opens the tower scene directly and by route, and checks that an update request leaves the same
// kind of view in place.
class PataScene : public testing::SceneFixture {};

TEST_F(PataScene, TowerShowsItsOneView) {
  auto tower = open<PataSceneManager>();
  EXPECT_EQ(tower->viewClass(), "PataMainView");
  EXPECT_TRUE(std::dynamic_pointer_cast<PataMainView>(tower->view())) << "the screen itself, no stand-in";
  // Only the type of the level is checked, because its value comes from the game's state and not
  // from this test.
  EXPECT_TRUE(tower->view()->args().value("level").is_number());
  GameSignals::pataSignal.dispatch(Payload::named("updata_pata_main_view"));
  // This compares the class name, not the object, so the test holds whether the update keeps the
  // screen or builds it anew.
  EXPECT_EQ(tower->viewClass(), "PataMainView");
  EXPECT_EQ(*tower->textureGroup(), (Groups{"pataUi"}));
}

TEST_F(PataScene, TheSceneLayerOpensItOnTheViewItsCallerAsks) {
  expectRouted(Payload::named("scenes_pata_view"), "PataSceneManager", "PataMainView");
}

}  // namespace
}  // namespace dorvane
