// The shop tutorial played as a player plays it, against the local test server, on the design
// screen and on a phone: each hole is tapped in its middle, by screen point through the touch
// path, and that tap must reach the button the step waits for and move the tutorial on, from the
// hall's shop button through the shop's draw to the draw's way back, where the line-up tutorial
// takes over. The arrow points at each button without covering its word.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <ostream>
#include <string>

#include "application/event/tutorial/TutorialEventManager.h"
#include "application/model/TutorialProxy.h"
#include "application/view/ui/components/tutorial/TutorialView.h"
#include "engine/ui/Button.h"
#include "system/utils/tcontrol/TPanel.h"
#include "tests/client/support/LiveHallFixture.h"
#include "tests/client/tutorial/TutorialTestSupport.h"

namespace dorvane {
namespace {

using json = nlohmann::json;

constexpr int kShopTutorial = 3;
constexpr int kLineUpTutorial = 4;

// The control a touch on `o` reaches: the nearest object on the way up that listens for touches.
engine::DisplayObject* controlOf(engine::DisplayObject* o) {
  for (; o; o = o->parent())
    if (o->hasEventListener(engine::Event::TOUCH)) return o;
  return nullptr;
}

struct Device {
  int width, height;
};
void PrintTo(const Device& d, std::ostream* os) { *os << d.width << "x" << d.height; }

// Each device is a process of its own under the test runner: the bottom bar is built once per
// process, for the screen it first meets.
class TutorialHolesEndToEnd : public testing::LiveHallFixture, public ::testing::WithParamInterface<Device> {
 protected:
  TutorialHolesEndToEnd() : LiveHallFixture(device()) {}
  static engine::AppOptions device() {
    engine::AppOptions o;
    o.width = GetParam().width;
    o.height = GetParam().height;
    return o;
  }
  // The fixture role of tester01 with only these tutorials done.
  void completed(const json& ids) {
    json roles = world.server.fixture("roles");
    for (auto& role : roles["roles"])
      if (role.value("accId", 0) == 1001 && role.value("serverId", 0) == 8001) role["user"]["tutorialCompleted"] = ids;
    world.server.setFixture("roles", roles);
  }
  std::shared_ptr<TutorialView> overlay() const { return TutorialEventManager::getInstance().tutorialMC(); }
  std::string where() const {
    auto view = overlay();
    return view ? "tutorial " + std::to_string(view->tutorialID) + " step " + std::to_string(view->stepID) : "no tutorial";
  }

  // What a touch at the point reaches: the top stage first, as touches are routed.
  engine::DisplayObject* controlAt(float x, float y) const {
    auto* o = world.driver.overlay()->hitTest({x, y});
    if (!o || o == world.driver.overlay().get()) o = world.driver.stage()->hitTest({x, y});
    return controlOf(o);
  }
};

TEST_P(TutorialHolesEndToEnd, EachHoleOfTheShopTutorialLiesOnItsButtonAndTakesATapInItsMiddle) {
  completed({2});
  ASSERT_TRUE(testing::enterHallAs(world, entry, "tester01", "secret01"));
  ASSERT_TRUE(world.driver.runUntil([] { return TutorialProxy::getInstance().isRunning(kShopTutorial); }, 600, 10))
      << "the shop tutorial opens in the hall";

  // The step of each hole and the button it lies on.
  const std::map<int, std::string> holes = {{2, "mainShop_btn"}, {4, "card2_btn"}, {6, "return_btn"}};
  std::map<int, std::string> tapped;
  auto& runner = TutorialEventManager::getInstance();
  for (int i = 0; i < 60 && TutorialProxy::getInstance().isRunning(kShopTutorial); ++i) {
    const auto* action = runner.currentEntry();
    if (action && action->name == "ShowDialogAction" && overlay()->tutorialWord_panel()->visible()) {
      ASSERT_TRUE(world.driver.tap(overlay()->tutorialWord_panel())) << where();
      world.driver.runFrames(2);
      continue;
    }
    const auto hole = action && action->name == "WaitEventAction" ? testing::shownHole(*overlay()) : std::nullopt;
    if (!hole) {
      world.driver.runFrames(10);
      continue;
    }
    // Let a screen that pops in settle under the hole.
    world.driver.runFrames(40);
    const int step = overlay()->stepID;
    const std::string now = where();
    const float x = hole->x + hole->width / 2, y = hole->y + hole->height / 2;
    engine::DisplayObject* control = controlAt(x, y);
    ASSERT_TRUE(control) << now << ": nothing takes a touch in the hole's middle (" << x << "," << y << ")";
    tapped[step] = control->name();
    if (auto* button = dynamic_cast<engine::Button*>(control); button && !button->label().empty()) {
      // The arrow points at the button without covering its word.
      auto& field = button->labelField();
      const engine::Rectangle word = field.getTransformationMatrix(nullptr).transformRect(field.textBounds());
      const engine::Rectangle arrow = overlay()->tutorialArrow_panel()->sonDisplay("tutorialArrow_Image")->getBounds(nullptr);
      EXPECT_FALSE(arrow.x < word.right() && word.x < arrow.right() && arrow.y < word.bottom() && word.y < arrow.bottom())
          << now << ": the arrow covers \"" << button->label() << "\"";
    }
    if (GetParam().width == 768 && GetParam().height == 1024) {
      // On the design screen the hole lies wholly on its button.
      const engine::Rectangle b = control->getBounds(nullptr);
      EXPECT_TRUE(hole->x >= b.x - 1 && hole->y >= b.y - 1 && hole->right() <= b.right() + 1 && hole->bottom() <= b.bottom() + 1)
          << now << ": the hole (" << hole->x << "," << hole->y << " " << hole->width << "x" << hole->height
          << ") lies off " << control->name() << " (" << b.x << "," << b.y << " " << b.width << "x" << b.height << ")";
    }
    world.driver.tapAt(x, y);
    ASSERT_TRUE(world.driver.runUntil([&] { return where() != now; }, 600, 10))
        << now << ": the tap in the hole's middle (" << x << "," << y << ", on " << control->name() << ") moved nothing on";
  }
  EXPECT_EQ(tapped, holes) << "each hole's middle lies on the button its step waits for";
  EXPECT_TRUE(world.driver.runUntil([] { return TutorialProxy::getInstance().isRunning(kLineUpTutorial); }, 600, 10))
      << "the line-up tutorial follows: " << where();
}

// The design size, and a phone: narrower, and taller in proportion.
INSTANTIATE_TEST_SUITE_P(Devices, TutorialHolesEndToEnd, ::testing::Values(Device{768, 1024}, Device{640, 1136}),
                         [](const ::testing::TestParamInfo<Device>& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace dorvane
