// Stand-ins of screens still to come never trap: each writes its class name, a popup's close
// control closes it through its host, an overlay's runs the close function its host handed over,
// and a scene's leads to the hall.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "application/event/GameSignals.h"
#include "application/view/BottomManager.h"
#include "application/view/EmptyScreenHost.h"
#include "engine/display/TextField.h"
#include "engine/testing/TestDriver.h"
#include "engine/ui/Button.h"
#include "tests/client/support/LayerStackTestSupport.h"

namespace dorvane {
namespace {

using testing::row;

// A missing node or one of another type gives "<no label>", so the caller's comparison fails with
// a readable text instead of dereferencing null.
std::string labelOf(const engine::DisplayObjectPtr& host) {
  auto label = std::dynamic_pointer_cast<engine::TextField>(
      engine::TestDriver::findIn(host, std::string("standInCard/") + EmptyScreenHost::kLabelName));
  return label ? label->text() : "<no label>";
}

// Fires the button's signal directly, without a simulated touch. The assertion leaves only this
// helper, so after a failure the calling test goes on to its own checks.
void pressClose(const engine::DisplayObjectPtr& host) {
  auto button = std::dynamic_pointer_cast<engine::Button>(
      engine::TestDriver::findIn(host, std::string("standInCard/") + EmptyScreenHost::kCloseName));
  ASSERT_TRUE(button) << "no close control";
  button->triggeredSignal.dispatch();
}

class StandIns : public ::testing::Test {
 protected:
  // Both classes are registered before the stack is built from rows that name them. The extra true
  // marks the scene kind, whose close control leads to the hall instead of closing through a host.
  void SetUp() override {
    RegisterClass::getInstance().addEmptyHost("test.standin", "SomeListPopuoView");
    RegisterClass::getInstance().addEmptyHost("test.standin", "SomeSceneManager", true);
    stack = std::make_unique<testing::LayerStack>(std::vector<nlohmann::json>{
        row("SomeListPopuoView", "test.standin.SomeListPopuoView", "PopupViewManager", "some_popup_view"),
        row("SomeSceneManager", "test.standin.SomeSceneManager", "SceneManager", "some_scene_view")});
  }
  // Runs before the fixture's stack is destroyed, so the classes leave the registry while hosts
  // built from them may still exist.
  void TearDown() override {
    RegisterClass::getInstance().remove("test.standin.SomeListPopuoView");
    RegisterClass::getInstance().remove("test.standin.SomeSceneManager");
  }
  std::unique_ptr<testing::LayerStack> stack;
};

TEST_F(StandIns, APopupStandInShowsItsNameAndItsCloseControlEmptiesThePopupLayer) {
  GameSignals::popupViewSignal.dispatch(Payload::named("some_popup_view"));
  auto& popups = *stack->app->popView;
  // This pointer keeps the host alive after the layer lets go of it, so delPanelCount() can still
  // be read at the end.
  auto host = std::dynamic_pointer_cast<EmptyScreenHost>(popups.baseSprite);
  ASSERT_TRUE(host);
  EXPECT_EQ(labelOf(host), "SomeListPopuoView");
  pressClose(host);
  EXPECT_EQ(popups.numChildren(), 0);
  EXPECT_FALSE(popups.baseSprite);
  EXPECT_EQ(host->delPanelCount(), 1);
}

TEST_F(StandIns, AnOverlayStandInRunsTheCloseFunctionItsHostGave) {
  int closed = 0;
  // There is no host to close through, so the function under "close" is the only way out. The
  // label comes from the last part of the class name, not from "x".
  auto host = std::make_shared<EmptyScreenHost>("a.b.HeadListPopuoView", false, "x", std::weak_ptr<BaseMediator>(),
                                                Payload().withAny("close", std::function<void()>([&] { ++closed; })));
  EXPECT_EQ(labelOf(host), "HeadListPopuoView");
  pressClose(host);
  EXPECT_EQ(closed, 1);
}

TEST_F(StandIns, ASceneStandInShowsItsNameAndLeadsToTheHall) {
  std::vector<std::string> seen;
  GameSignals::scenesViewSignal.dispatch(Payload::named("some_scene_view"));
  auto host = std::dynamic_pointer_cast<EmptyScreenHost>(stack->app->sceneView->currteSprite);
  ASSERT_TRUE(host);
  EXPECT_EQ(labelOf(host), "SomeSceneManager");
  // Added after the opening request, so seen holds only what the close control sends.
  auto c = GameSignals::scenesViewSignal.add([&](const Payload& p) { seen.push_back(p.name()); });
  pressClose(host);
  EXPECT_EQ(seen, std::vector<std::string>{"scenes_main_view"});
}

}  // namespace
}  // namespace dorvane
