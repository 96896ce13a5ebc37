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
  std::shared_ptr<MainSceneManager> hall() const {
    auto a = app();
    return a && a->sceneView ? std::dynamic_pointer_cast<MainSceneManager>(a->sceneView->currteSprite) : nullptr;
  }
  // The hall on screen with nothing over it, and the game taking touches.
  bool inHall() const {
    auto h = hall();
    auto a = app();
    if (!h || !h->userInfoView() || !h->userInfoView()->panel() || !a) return false;
    if (a->popView->numChildren() > 0 || a->infoView->numChildren() > 0 || a->promptView->promptView()) return false;
    if (h->chatView() && h->chatView()->parent() && h->chatView()->visible()) return false;  // the chat hides itself when closed
    return !NoticeManager::getInstance().isOpen() && world.driver.stage()->touchable();
  }
  // What the tap showed, or "" when nothing shows yet.
  std::string shown() const {
    auto a = app();
    if (!a) return "";
    if (a->promptView->promptView()) return "prompt";
    if (NoticeManager::getInstance().isOpen()) return "notice";
    if (a->popView->numChildren() > 0) return "popup";
    if (a->infoView->numChildren() > 0) return "info";
    if (auto h = hall(); h && h->chatView() && h->chatView()->parent() && h->chatView()->visible()) return "window";
    if (!hall() && a->sceneView->currteSprite && a->sceneView->baseSprite == a->sceneView->currteSprite)
      return "scene";
    return "";
  }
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
  static engine::DisplayObjectPtr findNamed(const engine::DisplayObjectPtr& root, const std::string& name) {
    if (!root) return nullptr;
    if (root->name() == name && root->visible()) return root;
    if (auto c = std::dynamic_pointer_cast<engine::DisplayObjectContainer>(root))
      for (const auto& child : c->children())
        if (auto found = findNamed(child, name)) return found;
    return nullptr;
  }
  std::shared_ptr<CueBtnView> barButton(const std::string& name) const {
    for (const auto& b : BottomManager::getInstance().buttons())
      if (b->name() == name) return b;
    return nullptr;
  }

  // Leaves what shows the way the player would; false when there is no way.
  bool goBack(const std::string& what) {
    auto a = app();
    if (what == "prompt") {
      auto box = std::dynamic_pointer_cast<PromptPopuoView>(a->promptView->promptView());
      for (const char* name : {"no_btn", "ok_btn", "pataTrQx_btn"})
        if (auto btn = box ? box->shownButton(name) : nullptr) return world.driver.tap(btn);
      return false;
    }
    if (what == "notice") {
      auto web = NoticeManager::getInstance().webView();
      return web && world.driver.tap(web->getChildByName("web_close"));
    }
    if (what == "popup" || what == "info" || what == "window") {
      engine::DisplayObjectPtr root = what == "popup" ? a->popView : what == "info" ? a->infoView : hall()->chatView();
      auto close = findNamed(root, EmptyScreenHost::kCloseName);
      if (!close && what == "window") close = findNamed(root, "shrink_btn");  // the chat panel's own close
      if (!close && what != "window") {
        // A built popup's own close; it loads its pictures first and takes touches once popped in.
        auto own = [&] {
          for (const char* name : {"close_btn", "vipPayClose_btn"})
            if ((close = findNamed(root, name))) return true;
          return false;
        };
        if (world.driver.runUntil(own, 600, 10)) world.driver.runFrames(30);
      }
      return close && world.driver.tap(close);
    }
    // A scene: the bottom bar's hall button.
    auto& bar = BottomManager::getInstance();
    auto main = barButton("main_btn");
    if (!bar.visible() || !bar.touchable() || !main) return false;
    bar.setBtnName("");
    return world.driver.tap(main);
  }

  // The view on top for what shows.
  engine::DisplayObjectPtr topView(const std::string& what) const {
    auto a = app();
    if (what == "prompt") return a->promptView->promptView();
    if (what == "notice") return NoticeManager::getInstance().noticeUi();
    if (what == "popup") return a->popView;
    if (what == "info") return a->infoView;
    if (what == "window") return hall() ? hall()->chatView() : nullptr;
    if (what == "scene") return a->sceneView;
    return hall();
  }
  // The screen checks: texts inside their panels and not covered, faces with pictures, digits
  // that read.
  void expectReadable(const std::string& label, const std::string& what) {
    if (labels.empty()) return;
    const testing::Faults faults = testing::screenFaults({world.driver.stage(), world.driver.overlay()}, topView(what), labels);
    EXPECT_TRUE(faults.empty()) << label << ":" << testing::joined(faults);
  }

  void walk(const std::string& label, const engine::DisplayObjectPtr& control) {
    SCOPED_TRACE(label);
    ASSERT_TRUE(inHall()) << "the walk starts in the hall";
    ASSERT_TRUE(control) << "no such control";
    world.driver.tap(control);
    std::string what;
    world.driver.runUntil([&] { return !(what = shown()).empty(); }, 600, 10);
    ASSERT_FALSE(what.empty()) << "the tap showed nothing";
    // Long enough for a box to pop in and take touches, and for the screen's first request to be
    // answered: the spinner of a request in flight takes the touches, also the way back.
    world.driver.runFrames(30);
    world.driver.runUntil([] { return !GameConfig::getInstance().isRequestServer; }, 600, 10);
    what = shown();
    ASSERT_FALSE(what.empty()) << "what showed went again by itself";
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
    // A screen that asks the server as it opens takes no leave until the answer is in.
    world.driver.runUntil([] { return !GameConfig::getInstance().isRequestServer; }, 600, 10);
    ASSERT_TRUE(goBack(what)) << "no way back from the " << what;
    EXPECT_TRUE(world.driver.runUntil([&] { return inHall(); }, 900, 15))
        << "not back in the hall from the " << what << "; now showing: \"" << shown() << "\"";
  }

  testing::StartupWorld world;
  testing::ArtLabels labels;
  std::shared_ptr<vollun> entry;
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
