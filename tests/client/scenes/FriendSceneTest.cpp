// The friends scene: its one list, loaded first and let go when closed.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "application/view/ui/components/friend/FriendSceneManager.h"
#include "tests/client/scenes/SceneFixture.h"

namespace dorvane {
namespace {

using json = nlohmann::json;
using Groups = std::vector<std::string>;

class FriendScene : public testing::SceneFixture {};

TEST_F(FriendScene, OpensOnItsFirstViewAndLetsGoWhenClosed) {
  expectOpensAndLetsGo("friends", open<FriendSceneManager>(), "FriendListPopuoView", {"friendUi"},
                       GameSignals::friendViewSignal);
}

TEST_F(FriendScene, TheSceneLayerOpensItOnTheViewItsCallerAsks) {
  expectRouted(Payload::named("scenes_friend_view"), "FriendSceneManager", "FriendListPopuoView");
}

}  // namespace
}  // namespace dorvane
