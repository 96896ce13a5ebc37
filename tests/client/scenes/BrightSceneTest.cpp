// The story map scene: its chain from the map background to the heads-up panel, the plot switch,
// and the stage, sweep and fame popups in one slot. The screens themselves are tested with the
// story map's own suites.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "application/model/GutProxy.h"
#include "application/view/ui/components/bright/BrightSceneManager.h"
#include "engine/data/XmlDocument.h"
#include "tests/client/scenes/SceneFixture.h"

namespace dorvane {
namespace {

using json = nlohmann::json;
using Groups = std::vector<std::string>;

// Drives the story map through its chain of requests with a recorder standing where the map
// background would answer. The scene asks for a background and hands over an onComplete callback;
// the tests call that callback themselves, so they can look at the scene both before and after the
// panel is built. Requests on brightViewSignal then fill and empty the one overlay slot above the
// panel. A test that skips the callback finds no panel.
class BrightScene : public testing::SceneFixture {};

TEST_F(BrightScene, StoryMapHandsTheOpenedPointToItsPanelAfterTheMapBackground) {
  // One line of plot for the point, so its dialogue stays open.
  GutProxy::getInstance().setGutList(std::make_shared<const engine::XmlDocument>(engine::XmlDocument::parse(
      R"(<dialogues><dialogue dialogueId="1" dialogueType="0" pointId="12" pensonName="甲" content="乙"/></dialogues>)")));
  // The recorder only keeps the request, so nothing lays the map out until the test calls the
  // callback. That holds the scene in its waiting state for as long as the checks need.
  testing::Requests backgrounds(GameSignals::brightBgViewSignal);
  testing::Requests guide(GameSignals::guideSignal);
  Groups groupsAtFirstMap;
  // Copies the group at the moment the background is asked for, because it grows later when the
  // plot dialogue opens. The scene is looked up as the top child of the scene layer since the
  // variable map is not declared yet at this point.
  auto c = GameSignals::brightBgViewSignal.add([&](const Payload&) {
    auto& layer = *stack.app->sceneView;
    if (auto scene = std::dynamic_pointer_cast<BrightSceneManager>(layer.getChildAt(layer.numChildren() - 1)))
      groupsAtFirstMap = *scene->textureGroup();
  });
  auto map = open<BrightSceneManager>(Payload().with("data", 12));
  driver.runFrames(2);
  ASSERT_EQ(backgrounds.seen.size(), 1u) << "the current map's background is asked for first";
  EXPECT_EQ(groupsAtFirstMap, (Groups{"BrightIcon", "Bright_map"})) << "the nodes' atlas loads before them";
  auto laidOut = backgrounds.seen[0].fn<void()>("onComplete");
  ASSERT_TRUE(laidOut);
  EXPECT_FALSE(map->view()) << "the panel waits for the background";
  // Stands in for the background reporting that it is laid out. Map layer and panel are both
  // checked straight after, with no frames in between.
  laidOut();
  ASSERT_TRUE(map->tolltageView());
  EXPECT_EQ(map->getChildIndex(map->tolltageView().get()), 0) << "the map lies under everything";
  EXPECT_EQ(map->viewClass(), "BrightListPopuoView");
  EXPECT_EQ(map->view()->args().value("pointId"), 12);
  EXPECT_TRUE(barShown());
  EXPECT_EQ(BottomManager::getInstance().btnName(), "scenes_bright_view");
  EXPECT_EQ(BottomManager::getInstance().nameSigin(), "scenes_bright_view");

  // The panel opening with a point asks for that point's plot dialogue through the switch.
  EXPECT_FALSE(map->view()->touchable());
  ASSERT_EQ(guide.seen.size(), 1u);
  EXPECT_EQ(guide.seen[0].name(), "guide_view");
  EXPECT_EQ(guide.seen[0].value("pointId"), 12);
  // A true on this signal gives the panel its touch back. The guide count stays at 1, so ending
  // the dialogue does not ask for the same plot again.
  GameSignals::brightBottomViewSignal.dispatch(true);
  EXPECT_TRUE(map->view()->touchable());
  EXPECT_EQ(guide.seen.size(), 1u);
  // The guide, the plot list and the bar's touch state live outside the map scene and would
  // outlast it, so they are put back before the test goes on to open a second map.
  GameSignals::guideSignal.dispatch(Payload::named("none"));
  GutProxy::getInstance().setGutList(nullptr);
  BottomManager::getInstance().setTouchable(true);
  EXPECT_EQ(*map->textureGroup(), (Groups{"BrightIcon", "Bright_map", "gutUi"}));

  map->delPanel();
  EXPECT_EQ(GameSignals::brightTollgeteSignal.numListeners(), 0u);
  // The test's own listener has to go first: the count of 1 below then leaves room for the
  // recorder alone and shows that the closed scene left nothing behind.
  c.disconnect();
  EXPECT_EQ(GameSignals::brightBgViewSignal.numListeners(), 1u) << "only the recorder";
  map->removeFromParent(true);
  auto plain = open<BrightSceneManager>();
  driver.runFrames(2);
  // The recorder still holds the first map's request, so the second map's request is number 2 and
  // sits at index 1.
  ASSERT_EQ(backgrounds.seen.size(), 2u);
  backgrounds.seen[1].fn<void()>("onComplete")();
  EXPECT_EQ(plain->view()->args().value("pointId"), 0) << "no payload gives point 0";
}

TEST_F(BrightScene, StoryMapStagePopupsShareOneSlot) {
  testing::Requests backgrounds(GameSignals::brightBgViewSignal);
  auto map = open<BrightSceneManager>();
  driver.runFrames(2);
  ASSERT_EQ(backgrounds.seen.size(), 1u);
  backgrounds.seen[0].fn<void()>("onComplete")();
  GameSignals::brightViewSignal.dispatch(Payload::named("toll_gate_scenes_view").with("point_id", 4));
  // Holding the popup here keeps it alive after it leaves the slot, so its missing parent can be
  // checked once the next popup has taken its place.
  auto gate = map->overlay();
  ASSERT_TRUE(gate);
  EXPECT_EQ(gate->shortName(), "TollgatePopuoView");
  EXPECT_EQ(gate->args().value("point_id"), 4);

  GameSignals::brightViewSignal.dispatch(Payload::named("toll_show_scenes_view").with("point_id", 4).with("level", 2));
  EXPECT_FALSE(gate->parent()) << "the stage popup closes first";
  EXPECT_EQ(map->overlayClass(), "TollgateShowPopuoView");
  EXPECT_EQ(map->overlay()->args().value("level"), 2);

  auto sweep = map->overlay();
  GameSignals::brightViewSignal.dispatch(Payload::named("toll_gate_scenes_view").with("point_id", 4));
  EXPECT_FALSE(sweep->parent()) << "the sweep popup closes first";
  EXPECT_EQ(map->overlayClass(), "TollgatePopuoView");

  // The third kind of popup takes the slot from a stage popup. The panel is in a slot of its own,
  // so it keeps its class and its parent through all these changes.
  GameSignals::brightViewSignal.dispatch(Payload::named("bright_famou_scenes_view").with("mapId", 3).with("famou", 17));
  EXPECT_EQ(map->overlayClass(), "BrightFamouPopuoView");
  EXPECT_EQ(map->overlay()->args().value("famou"), 17);
  EXPECT_EQ(map->viewClass(), "BrightListPopuoView") << "the panel stays under the popups";
  EXPECT_EQ(map->view()->parent(), map.get());
  map->overlay()->close();
  EXPECT_FALSE(map->overlay());
  // Groups pile up in the order the popups were first asked for, and closing a popup does not take
  // its group away. The stage popup was asked for twice but is named once, and gutUi is missing
  // because this map was opened without a point.
  EXPECT_EQ(*map->textureGroup(), (Groups{"BrightIcon", "Bright_map", "Bright_toll", "Bright_show", "Bright_Famou"}));
}

TEST_F(BrightScene, TheSceneLayerOpensItOnTheViewItsCallerAsks) {
  testing::Requests backgrounds(GameSignals::brightBgViewSignal);
  GameSignals::scenesViewSignal.dispatch(Payload::named("scenes_bright_view").with("data", 12));
  // The scene is built by the layer here, not by the test, so it is fetched from the layer's base
  // slot. The cast gives null if another scene was routed there.
  auto scene = std::dynamic_pointer_cast<BrightSceneManager>(stack.app->sceneView->baseSprite);
  ASSERT_TRUE(scene);
  driver.runFrames(2);
  ASSERT_EQ(backgrounds.seen.size(), 1u);
  backgrounds.seen[0].fn<void()>("onComplete")();
  EXPECT_EQ(scene->viewClass(), "BrightListPopuoView");
  EXPECT_EQ(scene->view()->args().value("pointId"), 12);
}

}  // namespace
}  // namespace dorvane
