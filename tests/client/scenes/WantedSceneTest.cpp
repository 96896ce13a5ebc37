// The wanted scene: the poster and the chase it builds, the step textures that follow the path, and
// the chain's end at a missing one.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "application/GameConfig.h"
#include "application/utils/asset/BasisAssetsManager.h"
#include "application/view/ui/components/wanted/WantedFightPopuoView.h"
#include "application/view/ui/components/wanted/WantedPopuoView.h"
#include "application/view/ui/components/wanted/WantedSceneManager.h"
#include "engine/display/Texture.h"
#include "tests/client/scenes/SceneFixture.h"

namespace dorvane {
namespace {

using json = nlohmann::json;
using Groups = std::vector<std::string>;

// Checks how a WantedSceneManager turns a request on wantedViewSignal into the poster or the
// chase. For a chase it looks up the ids in pathArr as images, collects their textures in one list
// of its own and hands that list to the view. If a lookup fails, neither the view nor the bar
// changes. The tests that need step images use a second fixture, which fills the shared GameConfig
// and empties it again.
class WantedScene : public testing::SceneFixture {};

// Sets up both ways a lookup can fail: 801 and 802 have an image entry and a texture, 803 has an
// entry but no texture, and 999, used below, has no entry.
class WantedSteps : public testing::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    GameConfig::getInstance().setImgXml(std::make_shared<engine::XmlDocument>(engine::XmlDocument::parse(
        R"(<images><image imageId="801" imageName="wantedStepA" imagePath="res/a.png"/>)"
        R"(<image imageId="802" imageName="wantedStepB" imagePath="res/b.png"/>)"
        R"(<image imageId="803" imageName="wantedStepMissing" imagePath="res/c.png"/></images>)")));
    // 4 by 4 pixels with 4 bytes each, so 64 bytes. Both textures look the same and are told apart
    // by pointer.
    const std::vector<std::uint8_t> px(4 * 4 * 4, 0xff);
    auto& store = GameConfig::getInstance().assetManager();
    store.addTexture("wantedStepA", a = engine::Texture::fromPixels(4, 4, px.data()));
    store.addTexture("wantedStepB", b = engine::Texture::fromPixels(4, 4, px.data()));
  }
  // Takes back what SetUp() put into the shared configuration, so that later tests do not find
  // these images.
  void TearDown() override {
    auto& store = GameConfig::getInstance().assetManager();
    store.removeTexture("wantedStepA");
    store.removeTexture("wantedStepB");
    GameConfig::getInstance().setImgXml(nullptr);
  }
  // "data" occurs twice on purpose: the outer one is the request's content, which holds pathArr
  // and an inner "data" with the step's own numbers.
  static Payload step(const json& path) {
    return Payload::named("setp_wanted_view")
        .with("data", {{"data", {{"currStep", 2}, {"currTime", 30}}}, {"pathArr", path}});
  }
  std::shared_ptr<engine::Texture> a, b;
};

TEST_F(WantedSteps, StepTexturesFollowThePathAndTheRequestKeepsItsList) {
  auto wanted =
      open<WantedSceneManager>(Payload().with("data", {{"name", "all_wanted_view"}, {"data", {{"currStep", 1}}}}));
  EXPECT_EQ(wanted->viewClass(), "WantedPopuoView");
  EXPECT_TRUE(std::dynamic_pointer_cast<WantedPopuoView>(wanted->view())) << "the poster itself";
  EXPECT_FALSE(barShown()) << "the poster makes no bar request";

  // Kept in a variable because it is sent twice. That works as long as the manager puts the
  // textures into its own list and leaves the ids in the request as they are.
  const Payload request = step({801, 802});
  GameSignals::wantedViewSignal.dispatch(request);
  ASSERT_EQ(wanted->viewClass(), "WantedFightPopuoView");
  auto textures = wanted->view()->args().shared<WantedSceneManager::TextureList>("textureArr");
  ASSERT_TRUE(textures);
  EXPECT_EQ(textures, wanted->textureArr()) << "the manager's one list";
  EXPECT_EQ(*textures, (WantedSceneManager::TextureList{a, b}));
  EXPECT_EQ(request.value("data").value("pathArr", json()), json({801, 802})) << "the request keeps its ids";
  EXPECT_EQ(wanted->view()->args().value("data").value("currStep", 0), 2);
  EXPECT_TRUE(std::dynamic_pointer_cast<WantedFightPopuoView>(wanted->view())) << "the chase itself";
  EXPECT_TRUE(barShown());
  EXPECT_EQ(BottomManager::getInstance().nameSigin(), "scenes_wanted_view");
  // The step images' names join the groups, after the scene's fixed ones and in path order.
  EXPECT_EQ(*wanted->textureGroup(), (Groups{"wantedUi", "gold", "wantedStepA", "wantedStepB"}));

  // The bar's line-up button now leads to the line-up with this step as the way back.
  // (The scene layer is held still, so the request is only recorded.)
  testing::Requests scenes(GameSignals::scenesViewSignal);
  stack.app->sceneView->setTouchable(false);
  BottomManager::getInstance().setBtnName("");
  BottomManager::getInstance().touchFun("mainLineUp_btn");
  stack.app->sceneView->setTouchable(true);
  ASSERT_EQ(scenes.names(), (std::vector<std::string>{"scenes_team_view"}));
  const json& data = scenes.seen[0].value("data");
  EXPECT_EQ(data.value("backName", ""), "scenes_wanted_view");
  EXPECT_EQ(data["backData"].value("name", ""), "setp_wanted_view");
  // backData is the entire step request, so the path runs through the request's "data" and the
  // inner "data" to currStep.
  EXPECT_EQ(data["backData"]["data"]["data"].value("currStep", 0), 2);

  // A shorter path after a longer one: the list must come out as {b}, not as {a, b, b}.
  GameSignals::wantedViewSignal.dispatch(step(json::array({802})));
  EXPECT_EQ(*wanted->textureArr(), (WantedSceneManager::TextureList{b})) << "emptied and refilled";
  GameSignals::wantedViewSignal.dispatch(request);
  EXPECT_EQ(*wanted->textureArr(), (WantedSceneManager::TextureList{a, b})) << "the same request serves again";
}

TEST_F(WantedSteps, AStepBackgroundThatCannotBeFoundEndsTheChain) {
  auto wanted = open<WantedSceneManager>(Payload().with("data", {{"name", "all_wanted_view"}}));
  BottomManager::getInstance().initData();
  // The first path fails on its second id, which has no image entry, after 801 was found. The
  // second fails on its first id, which has an entry but no texture, although 801 after it could
  // be found. Both leave the poster up, the bar hidden and no return screen set.
  for (const json& path : {json({801, 999}), json({803, 801})}) {
    GameSignals::wantedViewSignal.dispatch(step(path));
    EXPECT_EQ(wanted->viewClass(), "WantedPopuoView") << path;
    EXPECT_FALSE(barShown()) << path;
    EXPECT_EQ(BottomManager::getInstance().nameSigin(), "") << path;
  }
}

// The poster receives the contents of the inner "data" directly, so currStep is a top-level
// argument here, whereas the chase keeps it under "data".
TEST_F(WantedScene, TheSceneLayerOpensItOnTheViewItsCallerAsks) {
  expectRouted(Payload::named("scenes_wanted_view").with("data", {{"name", "all_wanted_view"}, {"data", {{"currStep", 3}}}}),
               "WantedSceneManager", "WantedPopuoView", "currStep", 3);
}

}  // namespace
}  // namespace dorvane
