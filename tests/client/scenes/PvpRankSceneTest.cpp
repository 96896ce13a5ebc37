// The rank arena scene: its own arena screen, loaded first on tab 0, and closed by the scene
// itself.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "application/view/ui/components/pvpRank/PvpRankPopuoView.h"
#include "application/view/ui/components/pvpRank/PvpRankSceneManager.h"
#include "tests/client/scenes/SceneFixture.h"

namespace dorvane {
namespace {

using json = nlohmann::json;
using Groups = std::vector<std::string>;

// Opens the arena without a payload, with its view named in eName, and through the scene layer,
// expecting the same screen in each case.
class PvpRankScene : public testing::SceneFixture {};

TEST_F(PvpRankScene, OpensOnItsFirstViewAndLetsGoWhenClosed) {
  expectOpensAndLetsGo("rank arena", open<PvpRankSceneManager>(), "PvpRankPopuoView", {"pvpRankUi"},
                       GameSignals::pvpRankViewSignal);
  expectOpensAndLetsGo("rank arena by name", openWith<PvpRankSceneManager>(json{{"eName", "pvp_rank_mian_view"}}),
                       "PvpRankPopuoView", {"pvpRankUi"}, GameSignals::pvpRankViewSignal);
  auto arena = open<PvpRankSceneManager>();
  // The cast pointer shares ownership of the screen, so closed() can still be read after the arena
  // has dropped its own reference.
  auto first = std::dynamic_pointer_cast<PvpRankPopuoView>(arena->view());
  ASSERT_TRUE(first) << "the arena's own screen, not a stand-in";
  EXPECT_EQ(first->args().value("page"), 0);
  arena->delPanel();
  // Both ends are checked: the manager no longer holds a view, and the view itself was told to
  // close rather than merely forgotten.
  EXPECT_FALSE(arena->view()) << "the arena closes its view itself";
  EXPECT_TRUE(first->closed());
}

TEST_F(PvpRankScene, TheSceneLayerOpensItOnTheViewItsCallerAsks) {
  // The last two arguments name a view argument and its expected value: page must be 0 although
  // the request carries no data.
  expectRouted(Payload::named("scenes_pvp_rank_view"), "PvpRankSceneManager", "PvpRankPopuoView", "page", 0);
}

}  // namespace
}  // namespace dorvane
