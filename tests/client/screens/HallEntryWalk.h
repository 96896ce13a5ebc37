#pragma once
// A walk out of the hall and back, as the hall walks of the veteran and of the new player take
// it: a tap on a hall entry, a bar button or a status control shows a screen (a prompt, the
// notice page, a popup, an info box, the chat window or a scene), the walk lets it settle, hands
// it to the caller's look, and leaves it the way a player would (the prompt's button, a close
// control, the bottom bar's hall button) until the hall is back with nothing over it.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "application/GameConfig.h"
#include "application/view/ApplicationMediator.h"
#include "application/view/BottomManager.h"
#include "application/view/EmptyScreenHost.h"
#include "application/view/PopupViewManager.h"
#include "application/view/PromptManager.h"
#include "application/view/SceneManager.h"
#include "application/view/ui/components/mian/MainSceneManager.h"
#include "application/view/ui/components/notice/NoticeManager.h"
#include "application/view/ui/components/prompt/PromptPopuoView.h"
#include "engine/testing/TestDriver.h"

namespace dorvane::testing {

class HallEntryWalk {
 public:
  explicit HallEntryWalk(engine::TestDriver& driver) : driver_(driver) {}

  static std::shared_ptr<ApplicationMediator> app() { return GameConfig::getInstance().appView.lock(); }
  static std::shared_ptr<MainSceneManager> hall() {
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
    return !NoticeManager::getInstance().isOpen() && driver_.stage()->touchable();
  }
  // What the tap showed, or "" when nothing shows yet.
  static std::string shown() {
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
  // The view on top for what shows ("" being the hall).
  static engine::DisplayObjectPtr topView(const std::string& what) {
    auto a = app();
    if (what == "prompt") return a->promptView->promptView();
    if (what == "notice") return NoticeManager::getInstance().noticeUi();
    if (what == "popup") return a->popView;
    if (what == "info") return a->infoView;
    if (what == "window") return hall() ? hall()->chatView() : nullptr;
    if (what == "scene") return a->sceneView;
    return hall();
  }
  static engine::DisplayObjectPtr findNamed(const engine::DisplayObjectPtr& root, const std::string& name) {
    if (!root) return nullptr;
    if (root->name() == name && root->visible()) return root;
    if (auto c = std::dynamic_pointer_cast<engine::DisplayObjectContainer>(root))
      for (const auto& child : c->children())
        if (auto found = findNamed(child, name)) return found;
    return nullptr;
  }
  static std::shared_ptr<CueBtnView> barButton(const std::string& name) {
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
        if (auto btn = box ? box->shownButton(name) : nullptr) return driver_.tap(btn);
      return false;
    }
    if (what == "notice") {
      auto web = NoticeManager::getInstance().webView();
      return web && driver_.tap(web->getChildByName("web_close"));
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
        if (driver_.runUntil(own, 600, 10)) driver_.runFrames(30);
      }
      return close && driver_.tap(close);
    }
    // A scene: the bottom bar's hall button.
    auto& bar = BottomManager::getInstance();
    auto main = barButton("main_btn");
    if (!bar.visible() || !bar.touchable() || !main) return false;
    bar.setBtnName("");
    return driver_.tap(main);
  }

  // Taps the control from the hall, gives what shows (and its kind) to `look` once settled, and
  // goes back to the hall.
  void walk(const std::string& label, const engine::DisplayObjectPtr& control,
            const std::function<void(const std::string& what)>& look) {
    SCOPED_TRACE(label);
    ASSERT_TRUE(inHall()) << "the walk starts in the hall";
    ASSERT_TRUE(control) << "no such control";
    driver_.tap(control);
    std::string what;
    driver_.runUntil([&] { return !(what = shown()).empty(); }, 600, 10);
    if (what.empty()) driver_.screenshot((std::filesystem::temp_directory_path() / "dorvane-walk-nothing.png").string());
    ASSERT_FALSE(what.empty()) << "the tap showed nothing";
    // Long enough for a box to pop in and take touches, and for the screen's first request to be
    // answered: the spinner of a request in flight takes the touches, also the way back.
    driver_.runFrames(30);
    driver_.runUntil([] { return !GameConfig::getInstance().isRequestServer; }, 600, 10);
    what = shown();
    ASSERT_FALSE(what.empty()) << "what showed went again by itself";
    look(what);
    // A screen that asks the server as it opens takes no leave until the answer is in.
    driver_.runUntil([] { return !GameConfig::getInstance().isRequestServer; }, 600, 10);
    ASSERT_TRUE(goBack(what)) << "no way back from the " << what;
    EXPECT_TRUE(driver_.runUntil([&] { return inHall(); }, 900, 15))
        << "not back in the hall from the " << what << "; now showing: \"" << shown() << "\"";
  }

 private:
  engine::TestDriver& driver_;
};

}  // namespace dorvane::testing
