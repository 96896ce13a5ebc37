// A walk through the hall as the veteran account sees it: every entry of the two hall menus,
// every bottom-bar button and every control of the status bar shows a screen, and from each the
// player finds the way back to the hall (the bottom bar, a close control, a prompt's button or
// the notice page's close control). A stand-in counts as a screen when it shows its name.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Game.h"
#include "application/GameConfig.h"
#include "application/controller/result/UserAreaController.h"
#include "application/controller/result/UserLoginController.h"
#include "application/event/GameSignals.h"
#include "application/view/ApplicationMediator.h"
#include "application/view/BottomManager.h"
#include "application/view/EmptyScreenHost.h"
#include "application/view/PopupViewManager.h"
#include "application/view/PromptManager.h"
#include "application/view/SceneManager.h"
#include "application/view/ui/components/mian/CentreDownMenuView.h"
#include "application/view/ui/components/mian/CentreUpMenuView.h"
#include "application/view/ui/components/mian/MainSceneManager.h"
#include "application/view/ui/components/notice/NoticeManager.h"
#include "application/view/ui/components/prompt/PromptPopuoView.h"
#include "engine/display/TextField.h"
#include "tests/client/hall/HallTestSupport.h"
#include "tests/client/screens/HallEntryWalk.h"
#include "tests/client/screens/ScreenChecks.h"
#include "tests/client/support/LiveClientSupport.h"

namespace dorvane {
namespace {

class HallWalk : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(world.started) << world.server.lastError();
    testing::resetHallState();
    testing::prepareLiveStartup(world);
  }
  void TearDown() override {
    testing::resetHallState();
    testing::keepBottomBar();
  }

  bool enterHall() { return testing::enterHallAs(world, entry, "veteran01", "secret03", [&] { return inHall(); }); }

  static std::shared_ptr<ApplicationMediator> app() { return GameConfig::getInstance().appView.lock(); }
  static std::shared_ptr<MainSceneManager> hall() { return testing::HallEntryWalk::hall(); }
  bool inHall() const { return walker.inHall(); }
  // A stand-in on screen writes its name.
  static bool standInNamed(const engine::DisplayObjectPtr& root) {
    if (!root) return true;
    if (auto host = std::dynamic_pointer_cast<EmptyScreenHost>(root)) {
      auto label = std::dynamic_pointer_cast<engine::TextField>(engine::TestDriver::findIn(host, std::string("standInCard/") + EmptyScreenHost::kLabelName));
      return label && label->visible() && label->text() == host->shortName();
    }
    if (auto c = std::dynamic_pointer_cast<engine::DisplayObjectContainer>(root))
      for (const auto& child : c->children())
        if (!standInNamed(child)) return false;
    return true;
  }
  static std::shared_ptr<CueBtnView> barButton(const std::string& name) { return testing::HallEntryWalk::barButton(name); }

  // The screen checks: texts inside their panels and not covered, faces with pictures, digits
  // that read.
  void expectReadable(const std::string& label, const std::string& what) {
    if (labels.empty()) return;
    const testing::Faults faults = testing::screenFaults({world.driver.stage(), world.driver.overlay()}, testing::HallEntryWalk::topView(what), labels);
    EXPECT_TRUE(faults.empty()) << label << ":" << testing::joined(faults);
  }

  void walk(const std::string& label, const engine::DisplayObjectPtr& control) {
    walker.walk(label, control, [&](const std::string& what) {
      // DORVANE_SHOT_DIR keeps a picture of every screen of the walk, for a person to look at.
      if (const char* dir = std::getenv("DORVANE_SHOT_DIR"); dir && *dir) {
        std::string file = label;
        for (char& ch : file)
          if (ch == ' ') ch = '-';
        world.driver.screenshot(std::string(dir) + "/walk-" + file + ".png");
      }
      expectReadable(label, what);
      auto a = app();
      EXPECT_TRUE(standInNamed(a->sceneView) && standInNamed(a->popView) && standInNamed(a->infoView) &&
                  (!hall() || standInNamed(hall()->chatView())))
          << "a stand-in without its name";
    });
  }

  testing::StartupWorld world;
  testing::ArtLabels labels;
  std::shared_ptr<vollun> entry;
  testing::HallEntryWalk walker{world.driver};
};

TEST_F(HallWalk, EveryEntryBarButtonAndStatusControlShowsAScreenAndLeadsBack) {
  world.server.setTime(1798000000);
  ASSERT_TRUE(enterHall()) << "did not reach the hall";
  ASSERT_FALSE(labels.empty()) << "no label list beside the application directory (build dorvane_appdir)";
  world.driver.runFrames(30);
  if (const char* dir = std::getenv("DORVANE_SHOT_DIR"); dir && *dir) world.driver.screenshot(std::string(dir) + "/walk-hall.png");
  expectReadable("the hall", "");
  std::vector<std::string> upper, lower;
  for (const auto& b : hall()->centreUpMenuView()->buttons()) upper.push_back(b->name());
  for (const auto& b : hall()->centreDownMenuView()->buttons()) lower.push_back(b->name());
  ASSERT_FALSE(upper.empty());
  for (const auto& name : upper) walk("hall entry " + name, hall()->centreUpMenuView()->button(name));
  for (const auto& name : lower) walk("hall entry " + name, hall()->centreDownMenuView()->button(name));
  for (const char* name : {"mainLineUp_btn", "mianBrightdart_btn", "mianBackpack_btn", "mianAthletics_btn",
                           "mainShop_btn"})
    walk(std::string("bar button ") + name, barButton(name));
  for (const char* name : {"money_panel", "gold_panel", "user_panel", "vit_btn"})
    walk(std::string("status bar ") + name, world.driver.find(std::string("UserInfoView/") + name));
}

}  // namespace
}  // namespace dorvane
