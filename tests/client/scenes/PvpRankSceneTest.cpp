// The rank arena scene: its view, loaded first, and closed by the scene itself.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "application/view/ui/components/pvpRank/PvpRankSceneManager.h"
#include "tests/client/scenes/SceneFixture.h"

namespace dorvane {
namespace {

using json = nlohmann::json;
using Groups = std::vector<std::string>;

class PvpRankScene : public testing::SceneFixture {};

TEST_F(PvpRankScene, OpensOnItsFirstViewAndLetsGoWhenClosed) {
  expectOpensAndLetsGo("rank arena", open<PvpRankSceneManager>(), "PvpRankPopuoView", {"pvpRankUi"},
                       GameSignals::pvpRankViewSignal);
  expectOpensAndLetsGo("rank arena by name", openWith<PvpRankSceneManager>(json{{"eName", "pvp_rank_mian_view"}}),
                       "PvpRankPopuoView", {"pvpRankUi"}, GameSignals::pvpRankViewSignal);
  auto arena = open<PvpRankSceneManager>();
  EXPECT_EQ(arena->view()->args().value("page"), 0);
  auto first = arena->view();
  arena->delPanel();
  EXPECT_FALSE(arena->view()) << "the arena closes its view itself";
  EXPECT_GE(host(first)->delPanelCount(), 1);
}

TEST_F(PvpRankScene, TheSceneLayerOpensItOnTheViewItsCallerAsks) {
  expectRouted(Payload::named("scenes_pvp_rank_view"), "PvpRankSceneManager", "PvpRankPopuoView", "page", 0);
}

}  // namespace
}  // namespace dorvane
