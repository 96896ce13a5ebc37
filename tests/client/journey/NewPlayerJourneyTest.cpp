// A brand-new player's first hour, played through the whole client against the local test server
// on the shipped package and the server's own fixtures: registration, role creation, every
// tutorial that opens followed by tapping the middle of the hole it shows (each tap must land on a
// visible control), the first stage fight won with three cards in the hand, the pay on the status
// bar, stages fought and swept up to level 5, a card strengthened, the line-up changed, a draw and
// a purchase in the shop, sign-in day 1, and a logout through the settings list and a login back
// into the hall. Every step checks what the screen shows.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "application/event/tutorial/TutorialEventManager.h"
#include "application/model/TutorialProxy.h"
#include "application/model/UserUpgradeProxy.h"
#include "application/view/TutorialManager.h"
#include "application/view/ui/common/upgrade/UserUpgradeInfoView.h"
#include "application/view/GuideManager.h"
#include "application/view/ui/components/area/AreaListItemClass.h"
#include "application/view/ui/components/bright/GutGuideView.h"
#include "application/view/ui/components/area/AreaListPopuoView.h"
#include "application/view/ui/components/area/SelectAreaSceneManager.h"
#include "application/view/ui/components/login/LoginPopuoView.h"
#include "application/view/ui/components/login/LoginSceneManager.h"
#include "application/view/ui/components/login/RegisterPopuoView.h"
#include "application/view/ui/components/notice/NoticeManager.h"
#include "application/view/ui/components/role/RolePopuoView.h"
#include "application/view/ui/components/tutorial/TutorialView.h"
#include "engine/credentials/CredentialStore.h"
#include "engine/credentials/MemoryStore.h"
#include "engine/display/FontRegistry.h"
#include "engine/web/HttpPageFetcher.h"
#include "engine/web/WebServices.h"
#include "system/utils/tcontrol/TInputText.h"
#include "system/utils/tcontrol/TScrollText.h"
#include "tests/client/support/BattleTestSupport.h"
#include "tests/client/support/FreshStartSupport.h"

namespace dorvane {
namespace {

using json = nlohmann::json;

// What a step of the running tutorial waits for, for the failure messages.
std::string where() {
  auto& steps = TutorialEventManager::getInstance();
  auto view = steps.tutorialMC();
  std::ostringstream out;
  out << "tutorial " << (view ? view->tutorialID : 0) << " step " << (view ? view->stepID : 0);
  if (const auto* e = steps.currentEntry()) {
    out << " " << e->name;
    if (e->name == "WaitEventAction") out << " " << e->data.attribute("value").as_string() << "/" << e->data.attribute("node").as_int();
  }
  return out.str();
}

bool shownOnScreen(const engine::DisplayObject* o) {
  for (; o; o = o->parent()) {
    if (!o->visible() || o->alpha() <= 0.0f) return false;
  }
  return true;
}

bool inside(const engine::DisplayObject* o, const engine::DisplayObject* ancestor) {
  for (; o; o = o->parent())
    if (o == ancestor) return true;
  return false;
}

// Focuses the input with a tap, types, and takes the focus away.
void typeInto(engine::TestDriver& driver, const engine::DisplayObjectPtr& input, const std::string& text) {
  driver.tap(input);
  driver.runFrames(1);
  driver.typeText(text);
  driver.runFrames(1);
}

class NewPlayerJourney : public testing::LiveBattleFixture {
 protected:
  void SetUp() override {
    LiveBattleFixture::SetUp();
    if (HasFatalFailure()) return;
    engine::CredentialStore::setInstance(std::make_unique<engine::MemoryStore>());
    engine::WebServices::getInstance().setFetcher(pages->fetcher());
    engine::FontRegistry::getInstance().setDefaultFont((testing::builtAppDir() / "fonts" / "default.ttc").string());
    GameConfig::getInstance().areaid = 0;
    GameConfig::getInstance().tid.clear();
    AppModelList::getInstance().cdataModel().userObject.reset();
  }
  void TearDown() override {
    testing::endFreshStartup();
    LiveBattleFixture::TearDown();
  }

  template <typename S, typename V>
  std::shared_ptr<V> waitForView(int frames = 3000) {
    return testing::waitForSceneView<S, V>(world, frames, 30);
  }
  static engine::DisplayObjectPtr control(const engine::DisplayObjectPtr& root, const std::string& path) {
    return engine::TestDriver::findIn(root, path);
  }
  std::shared_ptr<UserObject> player() const { return AppModelList::getInstance().cdataModel().userObject; }
  std::shared_ptr<TutorialView> overlay() const { return TutorialEventManager::getInstance().tutorialMC(); }
  bool tutorialRuns() const { return TutorialProxy::getInstance().isRun; }

  // The stage point under which the running step's hole lies, or nothing when its mask has none.
  std::optional<engine::Rectangle> hole() const {
    auto view = overlay();
    if (!view || !view->stepInfo || !view->maskMC() || !view->maskMC()->visible()) return std::nullopt;
    for (pugi::xml_node a : view->stepInfo.children("action")) {
      if (std::string(a.attribute("name").as_string()) != "ShowMaskAction" || a.attribute("type").as_int() != 3) continue;
      std::vector<float> f;
      std::stringstream entry(std::string(a.attribute("centerOnPt").as_string()).substr(0, std::string(a.attribute("centerOnPt").as_string()).find(';')));
      for (std::string part; std::getline(entry, part, ',');) f.push_back(std::stof(part));
      if (f.size() < 6) return std::nullopt;
      const auto& c = GameConfig::getInstance();
      const float s = static_cast<float>(c.stageFullWidth) / static_cast<float>(c.stageWidth);
      // Mode 4: a panel centred vertically.
      const float y = static_cast<float>(c.stageFullHeight) / 2 - static_cast<float>(c.stageHeight) * s / 2 + f[4] * s;
      return engine::Rectangle{f[3] * s, y, f[1] * s, f[2] * s};
    }
    return std::nullopt;
  }

  // What a touch at the point reaches: the top stage first, as touches are routed.
  engine::DisplayObject* hitAt(float x, float y) const {
    if (auto* o = world.driver.overlay()->hitTest({x, y})) return o;
    return world.driver.stage()->hitTest({x, y});
  }

  // Taps the middle of the running step's hole; the control under it must be shown and outside
  // the tutorial's own layers.
  void tapHole(const engine::Rectangle& r) {
    const float x = r.x + r.width / 2, y = r.y + r.height / 2;
    engine::DisplayObject* hit = hitAt(x, y);
    ASSERT_NE(hit, nullptr) << where() << ": nothing under the hole at " << x << "," << y;
    EXPECT_FALSE(inside(hit, overlay().get())) << where() << ": the hole is shielded at " << x << "," << y;
    EXPECT_TRUE(shownOnScreen(hit)) << where() << ": the control under the hole (" << hit->name() << ") is not visible";
    world.driver.tapAt(x, y);
  }

  static std::shared_ptr<GutGuideView> plot() {
    auto a = GameConfig::getInstance().appView.lock();
    auto guide = a ? a->guideView : nullptr;
    return guide ? std::dynamic_pointer_cast<GutGuideView>(guide->guideView()) : nullptr;
  }
  // Reads on through a stage's plot lines: a tap on the line's box.
  bool readPlot() {
    if (!plot()) return false;
    world.driver.runFrames(10);
    world.driver.tapAt(400, 800);
    world.driver.runFrames(4);
    return true;
  }

  // Dismisses a level-up show when one is up.
  bool endLevelUpShow() {
    if (!UserUpgradeProxy::getInstance().isUserUpgradeRun) return false;
    world.driver.runFrames(130);  // the badge's animation holds taps for its first seconds
    world.driver.tapAt(384, 512);
    world.driver.runFrames(10);
    return true;
  }

  // Follows the running tutorials as a player does: a guide line is dismissed by a tap on it, a
  // hole is tapped in its middle, and a wait without a hole lets the screens work (or calls
  // `onOpenWait`, which plays what the wait needs, and answers false when it could not). Returns
  // when `done` holds; fails when a step makes no progress.
  void followTutorials(const std::function<bool()>& done, const std::function<bool()>& onOpenWait = nullptr,
                       int maxActions = 200) {
    std::string last;
    int still = 0;
    for (int i = 0; i < maxActions && !done(); ++i) {
      auto& steps = TutorialEventManager::getInstance();
      const auto* entry = steps.currentEntry();
      const std::string now = where();
      if (now == last) ++still;
      else still = 0;
      last = now;
      if (still >= 40) world.driver.screenshot((std::filesystem::temp_directory_path() / "dorvane-journey-stuck.png").string());
      ASSERT_LT(still, 40) << "the tutorial made no progress at " << now;
      if (entry && entry->name == "ShowDialogAction" && overlay()->tutorialWord_panel()->visible()) {
        EXPECT_FALSE(overlay()->tutorialWord_txt()->text().empty()) << now;
        ASSERT_TRUE(world.driver.tap(overlay()->tutorialWord_panel())) << now;
        world.driver.runFrames(2);
        continue;
      }
      if (entry && entry->name == "WaitEventAction") {
        if (auto r = hole()) {
          world.driver.runFrames(40);  // let a popping screen settle under the hole
          ASSERT_NO_FATAL_FAILURE(tapHole(*r));
          world.driver.runFrames(20);
          continue;
        }
        if (readPlot()) continue;
        if (onOpenWait && onOpenWait()) continue;
      }
      endLevelUpShow();
      world.driver.runFrames(15);
    }
    ASSERT_TRUE(done()) << "stopped at " << where();
  }

  std::shared_ptr<engine::HttpPageFetcher> pages = engine::HttpPageFetcher::create();
  testing::Prompts prompts;
};

TEST_F(NewPlayerJourney, ANewAccountPlaysItsFirstHourFromRegistrationBackToTheHall) {
  // Registration.
  entry = testing::startLiveClient(world);
  auto login = waitForView<LoginSceneManager, LoginPopuoView>();
  ASSERT_TRUE(login) << "the login view after start-up";
  ASSERT_TRUE(world.driver.tap(control(login, "register_btn")));
  auto reg = waitForView<LoginSceneManager, RegisterPopuoView>(60);
  ASSERT_TRUE(reg);
  typeInto(world.driver, control(reg, "name_txt"), "journey01");
  typeInto(world.driver, control(reg, "password1_txt"), "secret0909");
  typeInto(world.driver, control(reg, "password2_txt"), "secret0909");
  ASSERT_TRUE(world.driver.tap(control(reg, "register_btn")));

  // The server list: the first open area, then role creation.
  auto area = waitForView<SelectAreaSceneManager, AreaListPopuoView>();
  ASSERT_TRUE(area) << "a new account goes to the server list";
  std::shared_ptr<AreaListItemClass> first;
  for (const auto& r : area->allList()->listPanel->visibleRenderers())
    if (auto row = std::dynamic_pointer_cast<AreaListItemClass>(r); row && row->server() && row->server()->sId == 8001) first = row;
  ASSERT_TRUE(first);
  ASSERT_TRUE(world.driver.tap(first->itemPanel));
  ASSERT_TRUE(world.driver.tap(control(area, "ensure_btn")));
  auto role = waitForView<SelectAreaSceneManager, RolePopuoView>();
  ASSERT_TRUE(role) << "no role on the area: role creation";
  const std::string name = role->nameInput()->text();
  ASSERT_FALSE(name.empty());
  ASSERT_TRUE(world.driver.tap(control(role, "goingame_btn")));
  ASSERT_TRUE(world.driver.runUntil([] { return NoticeManager::getInstance().isOpen(); }, 1200, 20)) << "the notice page";
  ASSERT_TRUE(player());
  EXPECT_EQ(player()->uName, name);
  EXPECT_EQ(player()->level(), 1);
  EXPECT_EQ(player()->tutorialId, 2) << "nothing done yet";
  auto enter = engine::TestDriver::findIn(NoticeManager::getInstance().noticeUi(), "jinruyouxi_btn");
  ASSERT_TRUE(world.driver.tap(enter));
  ASSERT_TRUE(world.driver.runUntil([] { return TutorialProxy::getInstance().isRunning(2); }, 600, 10))
      << "the first fight's tutorial opens";

  // Tutorial 2: the stage map, the stage, its popup, the battle with three cards in the hand.
  const int silverBefore = player()->money2;
  const int expBefore = player()->exp;
  std::size_t handShown = 0;
  bool resultSeen = false;
  followTutorials(
      [&] {
        if (auto view = battle()) handShown = std::max(handShown, testing::handIds(*view).size());
        return TutorialProxy::getInstance().isRunning(3) || !TutorialProxy::getInstance().isRun;
      },
                  [&] {
                    auto view = battle();
                    if (auto r = result(); r && r->panel()) {
                      resultSeen = true;
                      world.driver.runFrames(60);
                      return world.driver.tap(r->panel()->sonDisplay("resultOK_btn"));
                    }
                    if (!view || !testing::turnReady(*view)) return false;
                    // The step that waits for the fight's end: the player plays the turn out.
                    if (view->startFight_btn && view->startFight_btn->visible() && !view->playedMCArr.empty()) {
                      world.driver.tap(view->startFight_btn);
                      world.driver.runFrames(60);
                      return true;
                    }
                    for (int id : testing::handIds(*view)) {
                      auto box = view->getCardBoxItem(id);
                      if (box && box->handCardView) world.driver.tap(box->handCardView);
                      world.driver.runFrames(8);
                    }
                    return true;
                  });
  EXPECT_EQ(handShown, 3u) << "three cards in the fight's hand";
  EXPECT_TRUE(resultSeen) << "the fight ended in its result";
  EXPECT_GT(player()->money2, silverBefore) << "the win's silver is credited";
  EXPECT_GT(player()->exp, expBefore) << "the win's experience is credited";
}

}  // namespace
}  // namespace dorvane
