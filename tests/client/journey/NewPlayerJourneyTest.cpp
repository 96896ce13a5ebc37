// A brand-new player's first hour, played through the whole client against the local test server
// on the shipped package and the server's own fixtures: registration, role creation, every
// tutorial that opens followed by tapping the middle of the hole it shows (each tap must land on a
// visible control), the first stage fight won with three cards in the hand, the pay on the status
// bar, stages fought and swept up to level 5, a card strengthened, the line-up changed, a draw and
// a purchase in the shop, sign-in day 1, and a logout through the settings list and a login back
// into the hall. Every step checks what the screen shows.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <typeinfo>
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
#include "application/utils/StaticFunctionClass.h"
#include "application/view/BottomManager.h"
#include "application/view/GuideManager.h"
#include "application/view/ui/components/bright/BrightSceneManager.h"
#include "application/view/ui/components/bandits/RandomBanditsPopuoView.h"
#include "application/view/ui/components/bright/BrightResultView.h"
#include "application/view/ui/components/bright/TollgatePopuoView.h"
#include "application/view/ui/components/bright/TollgateShowPopuoView.h"
#include "application/view/ui/components/bright/TolltageListPopuoView.h"
#include "application/view/ui/components/bright/TolltageView.h"
#include "system/utils/tcontrol/TText.h"
#include "application/view/ui/components/area/AreaListItemClass.h"
#include "application/view/ui/components/bright/GutGuideView.h"
#include "application/view/ui/components/area/AreaListPopuoView.h"
#include "application/view/ui/components/area/SelectAreaSceneManager.h"
#include "application/view/ui/components/login/LoginPopuoView.h"
#include "application/view/ui/components/login/LoginSceneManager.h"
#include "application/view/ui/components/login/RegisterPopuoView.h"
#include "application/view/ui/components/notice/NoticeManager.h"
#include "application/view/ui/components/prompt/PromptOnePopuoView.h"
#include "application/view/ui/components/role/RolePopuoView.h"
#include "application/view/ui/components/setting/HeadListItemClass.h"
#include "application/view/ui/components/setting/HeadListPopuoView.h"
#include "application/view/ui/components/setting/HelpContentlPopuoView.h"
#include "application/view/ui/components/setting/HelpListItemClass.h"
#include "application/view/ui/components/setting/HelpListPopuoView.h"
#include "application/view/ui/components/setting/SystemSetListItemClass.h"
#include "application/view/ui/components/setting/SystemSetListPopuoView.h"
#include "application/view/ui/components/signin/SigninListItemClass.h"
#include "application/view/ui/components/signin/SigninListPopuoView.h"
#include "application/view/ui/components/shop/ShopChouPopuoView.h"
#include "application/view/ui/components/shop/ShopItemListPopuoView.h"
#include "application/view/ui/components/shop/ShopListItemClass.h"
#include "application/view/ui/components/shop/ShopListPopuoView.h"
#include "application/view/ui/components/shop/ShopOneCardView.h"
#include "application/view/ui/components/strengthen/StrengView.h"
#include "application/view/ui/components/strengthen/StrengthenCardPopuoView.h"
#include "application/view/ui/components/team/TeamCardListItemClass.h"
#include "application/view/ui/components/team/TeamCardListPopuoView.h"
#include "application/view/ui/components/team/TeamListPopuoView.h"
#include "application/view/ui/components/tutorial/TutorialView.h"
#include "engine/credentials/CredentialStore.h"
#include "engine/credentials/MemoryStore.h"
#include "engine/display/FontRegistry.h"
#include "engine/web/HttpPageFetcher.h"
#include "engine/web/WebServices.h"
#include "system/utils/tcontrol/TInputText.h"
#include "system/utils/tcontrol/TScrollText.h"
#include "tests/client/screens/HallEntryWalk.h"
#include "tests/client/screens/ScreenChecks.h"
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

// The control a touch on `o` reaches: the nearest object on the way up that takes touches.
const engine::DisplayObject* controlOf(const engine::DisplayObject* o) {
  for (; o; o = o->parent())
    if (o->hasEventListener(engine::Event::TOUCH)) return o;
  return nullptr;
}

// Something on the way up from the touched object takes touches: a control, not a bare picture.
bool takesTouches(const engine::DisplayObject* o) { return controlOf(o) != nullptr; }

// The control and everything above it are shown (its touch surface itself may be clear).
bool shownOnScreen(const engine::DisplayObject* o) {
  const engine::DisplayObject* c = controlOf(o);
  if (!c) return false;
  for (; c; c = c->parent()) {
    if (!c->visible() || c->alpha() <= 0.0f) return false;
  }
  return true;
}

// The first object of class T at or under `node` that is on screen, breadth first.
template <typename T>
std::shared_ptr<T> shownOf(const engine::DisplayObjectPtr& node) {
  std::vector<engine::DisplayObjectPtr> queue{node};
  for (std::size_t i = 0; i < queue.size(); ++i) {
    if (!queue[i]->visible()) continue;
    if (auto found = std::dynamic_pointer_cast<T>(queue[i])) return found;
    if (auto c = std::dynamic_pointer_cast<engine::DisplayObjectContainer>(queue[i]))
      for (int k = 0; k < c->numChildren(); ++k) queue.push_back(c->getChildAt(k));
  }
  return nullptr;
}

// The first object of class T at or under `node`, breadth first.
template <typename T>
std::shared_ptr<T> firstOf(const engine::DisplayObjectPtr& node) {
  std::vector<engine::DisplayObjectPtr> queue{node};
  for (std::size_t i = 0; i < queue.size(); ++i) {
    if (auto found = std::dynamic_pointer_cast<T>(queue[i])) return found;
    if (auto c = std::dynamic_pointer_cast<engine::DisplayObjectContainer>(queue[i]))
      for (int k = 0; k < c->numChildren(); ++k) queue.push_back(c->getChildAt(k));
  }
  return nullptr;
}

// The two textures draw the same pixels (loaded once, or loaded again from the same file).
bool samePicture(const engine::Texture& a, const engine::Texture& b) {
  if (a.root() == b.root() && a.region().x == b.region().x && a.region().y == b.region().y) return true;
  if (a.nativeWidth() != b.nativeWidth() || a.nativeHeight() != b.nativeHeight() || !a.root()->hasPixels() ||
      !b.root()->hasPixels())
    return false;
  for (int i = 0; i < 8; ++i)
    for (int j = 0; j < 8; ++j) {
      const int x = static_cast<int>(a.nativeWidth() * (i + 0.5f) / 8), y = static_cast<int>(a.nativeHeight() * (j + 0.5f) / 8);
      if (a.root()->pixel(static_cast<int>(a.region().x) + x, static_cast<int>(a.region().y) + y) !=
          b.root()->pixel(static_cast<int>(b.region().x) + x, static_cast<int>(b.region().y) + y))
        return false;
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

  // The stage rectangle of the hole a step's mask leaves open, or nothing when it has none.
  static std::optional<engine::Rectangle> holeIn(const pugi::xml_node& step) {
    for (pugi::xml_node a : step.children("action")) {
      if (std::string(a.attribute("name").as_string()) != "ShowMaskAction" || a.attribute("type").as_int() != 3) continue;
      std::vector<float> f;
      std::stringstream entry(std::string(a.attribute("centerOnPt").as_string()).substr(0, std::string(a.attribute("centerOnPt").as_string()).find(';')));
      for (std::string part; std::getline(entry, part, ',');) f.push_back(std::stof(part));
      if (f.size() < 6) return std::nullopt;
      const auto& c = GameConfig::getInstance();
      const int mode = static_cast<int>(f[5]);
      const float s = static_cast<float>(StaticFunctionClass::getScale(mode));
      const float fullH = static_cast<float>(c.stageFullHeight), designH = static_cast<float>(c.stageHeight);
      float y = f[4] * s;
      if (mode == 2) y = f[4] * fullH / designH;
      if (mode == 4) y = fullH / 2 - designH * s / 2 + f[4] * s;
      return engine::Rectangle{f[3] * s, y, f[1] * s, f[2] * s};
    }
    return std::nullopt;
  }
  // The stage point under which the running step's hole lies, or nothing when its mask has none.
  std::optional<engine::Rectangle> hole() const {
    auto view = overlay();
    if (!view || !view->stepInfo || !view->maskMC() || !view->maskMC()->visible()) return std::nullopt;
    return holeIn(view->stepInfo);
  }
  // The hole of the step after the running one: where the player taps once the guide has spoken.
  std::optional<engine::Rectangle> nextHole() const {
    auto view = overlay();
    if (!view || !view->tutorialInfo) return std::nullopt;
    for (pugi::xml_node step : view->tutorialInfo.children("step"))
      if (step.attribute("id").as_int() == view->stepID + 1) return holeIn(step);
    return std::nullopt;
  }

  // The guide's portrait stands clear of what the player is told to tap next.
  void expectPortraitClearOfNextHole(const std::string& now) {
    auto next = nextHole();
    if (!next) return;
    const auto portrait = [&] { return overlay()->narratorMC()->getChildByName("narratorImg"); };
    ASSERT_TRUE(world.driver.runUntil([&] { return portrait() != nullptr; }, 120, 5)) << now << ": the guide's portrait";
    const engine::Rectangle p = portrait()->getBounds(nullptr);
    const bool clear = p.x + p.width <= next->x || next->x + next->width <= p.x || p.y + p.height <= next->y ||
                       next->y + next->height <= p.y;
    EXPECT_TRUE(clear) << now << ": the portrait (" << p.x << "," << p.y << " " << p.width << "x" << p.height
                       << ") covers the next hole (" << next->x << "," << next->y << " " << next->width << "x"
                       << next->height << ")";
    keepShot("tutorial " + std::to_string(overlay()->tutorialID) + " step " + std::to_string(overlay()->stepID));
  }

  // DORVANE_SHOT_DIR keeps a picture of each screen looked at, for a person to look at too.
  void keepShot(const std::string& moment) {
    const char* dir = std::getenv("DORVANE_SHOT_DIR");
    if (!dir || !*dir) return;
    std::string file = moment;
    for (char& ch : file)
      if (ch == ' ' || ch == '/' || ch == ',') ch = '-';
    world.driver.screenshot(std::string(dir) + "/journey-" + file + ".png");
  }
  // The screen checks on what shows, `view` being the view on top: texts inside their panels and
  // not covered, faces with pictures, digits that read.
  void expectReadable(const std::string& moment, const engine::DisplayObjectPtr& view,
                      const std::set<std::string>& aside = {}) {
    keepShot(moment);
    ASSERT_FALSE(labels.empty()) << "no label list beside the application directory (build dorvane_appdir)";
    ASSERT_TRUE(view) << moment << ": no view";
    const testing::Faults faults = testing::screenFaults({world.driver.stage(), world.driver.overlay()}, view, labels, aside);
    EXPECT_TRUE(faults.empty()) << moment << ":" << testing::joined(faults);
  }
  // In a battle, a card face's camp backgrounds (drawn after its name) and the hand box's
  // selection ring (a ring drawn round the box) are not taken as covering.
  void expectBattleReadable(const std::string& moment) {
    expectReadable(moment, battle(), {"cardCampBg0_Image", "cardCampBg1_Image", "cardCampBg2_Image", "xuanpaiguangquan"});
  }

  // What a touch at the point reaches: the top stage first, as touches are routed.
  engine::DisplayObject* hitAt(float x, float y) const {
    // A stage answers itself where none of its children is hit.
    auto* o = world.driver.overlay()->hitTest({x, y});
    if (o && o != world.driver.overlay().get()) return o;
    o = world.driver.stage()->hitTest({x, y});
    return o == world.driver.stage().get() ? nullptr : o;
  }

  // Taps the middle of the running step's hole; the control under it must be shown and outside
  // the tutorial's own layers.
  void tapHole(const engine::Rectangle& r) {
    const float x = r.x + r.width / 2, y = r.y + r.height / 2;
    // As a player would, wait for what the hole points at to come (a dealt card flies in).
    world.driver.runUntil(
        [&] {
          auto* h = hitAt(x, y);
          return h && !inside(h, overlay().get()) && shownOnScreen(h) && takesTouches(h);
        },
        600, 10);
    engine::DisplayObject* hit = hitAt(x, y);
    if (!hit || !shownOnScreen(hit) || !takesTouches(hit)) {
      world.driver.screenshot((std::filesystem::temp_directory_path() / "dorvane-journey-hole.png").string());
      for (const engine::DisplayObject* o = hit; o; o = o->parent())
        std::fprintf(stderr, "[journey] under the hole: %s '%s' visible %d alpha %.2f\n", typeid(*o).name(), o->name().c_str(),
                     o->visible(), o->alpha());
    }
    ASSERT_NE(hit, nullptr) << where() << ": nothing under the hole at " << x << "," << y;
    ASSERT_FALSE(inside(hit, overlay().get())) << where() << ": the hole is shielded at " << x << "," << y;
    ASSERT_TRUE(shownOnScreen(hit)) << where() << ": the control under the hole (" << hit->name() << ") is not visible";
    ASSERT_TRUE(takesTouches(hit)) << where() << ": nothing under the hole (" << hit->name() << " at " << x << "," << y
                                   << ") takes a touch";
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
        ASSERT_NO_FATAL_FAILURE(expectPortraitClearOfNextHole(now));
        ASSERT_TRUE(world.driver.tap(overlay()->tutorialWord_panel())) << now;
        world.driver.runFrames(2);
        continue;
      }
      if (entry && entry->name == "WaitEventAction") {
        if (auto r = hole()) {
          world.driver.runFrames(40);  // let a popping screen settle under the hole
          ASSERT_NO_FATAL_FAILURE(tapHole(*r));
          // What the tap starts (a request, a strengthening's show) runs before the step moves on.
          world.driver.runUntil([&] { return where() != now; }, 400, 10);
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

  static std::shared_ptr<BrightSceneManager> mapScene() {
    auto a = GameConfig::getInstance().appView.lock();
    return a ? std::dynamic_pointer_cast<BrightSceneManager>(a->sceneView->baseSprite) : nullptr;
  }
  static std::shared_ptr<TollgatePopuoView> stagePopup() {
    auto s = mapScene();
    return s ? std::dynamic_pointer_cast<TollgatePopuoView>(s->overlay()) : nullptr;
  }
  static bool mapShown() {
    auto s = mapScene();
    return s && s->tolltageView() && !s->tolltageView()->nodes().empty() && s->tolltageView()->nodes().front()->picture();
  }
  std::string statusText(const std::string& name) const {
    auto t = std::dynamic_pointer_cast<TText>(world.driver.find("UserInfoView/" + name));
    return t ? t->text() : "<no " + name + ">";
  }
  std::shared_ptr<CueBtnView> bottomButton(const std::string& name) const {
    for (const auto& b : BottomManager::getInstance().buttons())
      if (b->name() == name) return b;
    return nullptr;
  }

  // Plays the open battle turn by turn, every card of the hand each turn, to its result, and
  // closes the result; true when it was won (a star more on the stage).
  void playBattleToItsEnd() {
    const bool opened = world.driver.runUntil([&] { return battle() != nullptr; }, 1200, 20);
    if (!opened) world.driver.screenshot((std::filesystem::temp_directory_path() / "dorvane-journey-battle.png").string());
    ASSERT_TRUE(opened) << "no battle opened; last prompt: " << (prompts.seen.empty() ? "" : prompts.seen.back().content);
    auto view = battle();
    int turns = 0;
    while (!result() && turns < 12) {
      ASSERT_TRUE(world.driver.runUntil([&] { return result() || testing::turnReady(*view); }, 1800, 30)) << "turn " << turns;
      if (result()) break;
      if (!battleLooked && turns == 0) {
        world.driver.runFrames(30);
        expectBattleReadable("battle ready phase");
      }
      ++turns;
      for (int id : testing::handIds(*view)) {
        auto box = view->getCardBoxItem(id);
        if (box && box->handCardView) world.driver.tap(box->handCardView);
        world.driver.runFrames(8);
      }
      const auto turn = testing::turnCommand(*view);
      ASSERT_TRUE(world.driver.tap(view->startFight_btn));
      ASSERT_TRUE(world.driver.runUntil([&] { return testing::turnPlayed(*view, turn); }, 1800, 30)) << "turn " << turns;
    }
    ASSERT_TRUE(result()) << "no result after " << turns << " turns";
    ASSERT_TRUE(world.driver.runUntil([&] { return result()->panel() != nullptr; }, 300, 20));
    world.driver.runFrames(60);
    if (!battleLooked) expectBattleReadable("battle result");
    battleLooked = true;
    ASSERT_TRUE(world.driver.tap(result()->panel()->sonDisplay("resultOK_btn")));
    world.driver.runFrames(20);
  }

  // From wherever the player stands: the map by the bottom bar's button.
  void openMap() {
    if (auto popup = stagePopup(); popup && popup->panel()) {
      world.driver.runFrames(30);
      world.driver.tap(control(popup->panel(), "close_btn"));
      world.driver.runUntil([&] { return !stagePopup(); }, 300, 10);
      world.driver.runFrames(10);
    }
    if (mapShown()) return;
    auto button = bottomButton("mianBrightdart_btn");
    ASSERT_TRUE(button) << "the bottom bar's map button";
    ASSERT_TRUE(world.driver.tap(button));
    const bool shown = world.driver.runUntil(mapShown, 1200, 20);
    if (!shown) world.driver.screenshot((std::filesystem::temp_directory_path() / "dorvane-journey-map.png").string());
    ASSERT_TRUE(shown) << "the map never showed";
    world.driver.runFrames(20);
  }

  // A sweep's result on screen (one closed may linger off the display list).
  std::shared_ptr<BrightResultView> sweepResult() const {
    auto r = shownOf<BrightResultView>(world.driver.stage());
    return r && r->panel() && r->panel()->visible() ? r : nullptr;
  }
  std::shared_ptr<TollgateShowPopuoView> sweepPopup() const { return firstOf<TollgateShowPopuoView>(world.driver.stage()); }
  void sweepOnce(const std::shared_ptr<TollgateShowPopuoView>& sweep) {
    world.driver.runFrames(30);
    ++sweeps;
    if (sweep && sweep->panel() && !sweepResult()) {
      ASSERT_TRUE(world.driver.tap(control(sweep->panel(), "zoubiao_btn")));
    }
    std::shared_ptr<BrightResultView> shown;
    ASSERT_TRUE(world.driver.runUntil([&] { return (shown = sweepResult()) != nullptr; }, 600, 10)) << "the sweep's result";
    world.driver.runFrames(30);
    // A level-up the sweep brings shows over its result: the player closes the show first (a
    // tutorial it opens may take the player elsewhere).
    if (endLevelUpShow()) levelUpClosed = true;
    if (sweepResult()) {
      ASSERT_TRUE(world.driver.tap(control(shown->panel(), "resultOK_btn")));
      world.driver.runFrames(20);
    }
    if (auto still = sweepPopup(); still && still->panel()) {
      ASSERT_TRUE(world.driver.tap(control(still->panel(), "close_btn")));
      world.driver.runFrames(20);
    }
    ASSERT_TRUE(world.driver.runUntil([&] { return !sweepResult(); }, 300, 10)) << "the sweep's result closes on its 确定";
    // A sweep may meet a bandit: the player goes back from its screen.
    if (auto bandit = shownOf<RandomBanditsPopuoView>(world.driver.stage())) {
      world.driver.runFrames(30);
      ASSERT_TRUE(world.driver.tap(world.driver.find("return2_btn"))) << "the bandit screen's way back";
      world.driver.runFrames(30);
    }
  }

  // The newest open stage of the map's first page, fought at difficulty 1 from its popup.
  void fightNewestStage() {
    lastWasSweep = false;
    levelUpClosed = false;
    ASSERT_NO_FATAL_FAILURE(openMap());
    TolltageViewPtr newest;
    for (const auto& n : mapScene()->tolltageView()->nodes())
      if (n->open()) newest = n;
    ASSERT_TRUE(newest) << "no open stage";
    ASSERT_TRUE(world.driver.tap(newest->picture() ? engine::DisplayObjectPtr(newest->picture()) : engine::DisplayObjectPtr(newest)));
    const bool opened = world.driver.runUntil(
        [&] { return readPlot() || (stagePopup() && stagePopup()->panel()) || (sweepPopup() && sweepPopup()->panel()); }, 300, 10);
    if (!opened) world.driver.screenshot((std::filesystem::temp_directory_path() / "dorvane-journey-stage.png").string());
    ASSERT_TRUE(opened) << "stage " << newest->toll()->pointId << " opened nothing";
    if (auto sweep = sweepPopup()) {
      lastWasSweep = true;
      ASSERT_NO_FATAL_FAILURE(sweepOnce(sweep));
      return;
    }
    while (readPlot()) {
    }
    ASSERT_TRUE(world.driver.runUntil([&] { return stagePopup() && stagePopup()->panel(); }, 300, 10)) << "no stage popup";
    world.driver.runFrames(30);
    if (auto sweep = stagePopup()->sweepButton(1); sweep && sweep->visible()) {
      // A stage won before is swept: once, for one fight's stamina.
      ASSERT_TRUE(world.driver.tap(sweep));
      const bool shown = world.driver.runUntil([&] { return (sweepPopup() && sweepPopup()->panel()) || sweepResult(); }, 300, 10);
      ASSERT_TRUE(shown) << "the sweep of stage " << newest->toll()->pointId;
      lastWasSweep = true;
      ASSERT_NO_FATAL_FAILURE(sweepOnce(sweepPopup()));
      return;
    }
    ASSERT_TRUE(world.driver.tap(stagePopup()->fightButton(1)));
    ASSERT_NO_FATAL_FAILURE(playBattleToItsEnd());
  }

  int sweeps = 0;
  bool battleLooked = false;  // the first battle after the tutorials is looked at
  testing::HallEntryWalk walker{world.driver};
  bool lastWasSweep = false;
  bool levelUpClosed = false;  // the last sweep's level-up show, closed over its result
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

  // Tutorials 3 and 4 follow: the shop's draw and the line-up, back to the hall.
  ASSERT_NO_FATAL_FAILURE(followTutorials([] { return !TutorialProxy::getInstance().isRun; }));
  ASSERT_TRUE(world.driver.runUntil([&] { return world.driver.find("UserInfoView") != nullptr; }, 1200, 20))
      << "the hall's status bar";
  world.driver.runFrames(30);
  std::string coins = statusText("coin_txt");
  coins.erase(std::remove(coins.begin(), coins.end(), ','), coins.end());
  EXPECT_EQ(coins, std::to_string(player()->money2)) << "silver on the status bar";
  EXPECT_NE(statusText("exp_txt").find(std::to_string(player()->exp)), std::string::npos)
      << "experience on the status bar: " << statusText("exp_txt");
  ASSERT_TRUE(world.driver.runUntil([&] { return !GameConfig::getInstance().isRequestServer; }, 600, 10));
  for (int id : {2, 3, 4}) {
    const auto& done = TutorialProxy::getInstance().pastTutorialArr;
    EXPECT_NE(std::find(done.begin(), done.end(), id), done.end()) << "tutorial " << id << " counts as done";
  }

  // The hall after the tutorials, and every hall entry and status control from it, as the new
  // player sees them.
  ASSERT_TRUE(world.driver.runUntil([&] { return walker.inHall(); }, 900, 15)) << "the hall with nothing over it";
  expectReadable("hall after the tutorials", testing::HallEntryWalk::hall());
  {
    // Each control is looked up as its walk starts: a scene left for the hall builds the hall anew.
    using Control = std::function<engine::DisplayObjectPtr()>;
    std::vector<std::pair<std::string, Control>> entries;
    const auto hall = [] { return testing::HallEntryWalk::hall(); };
    for (const auto& b : hall()->centreUpMenuView()->buttons())
      entries.emplace_back("hall entry " + b->name(), [hall, name = b->name()] { return hall()->centreUpMenuView()->button(name); });
    for (const auto& b : hall()->centreDownMenuView()->buttons())
      entries.emplace_back("hall entry " + b->name(), [hall, name = b->name()] { return hall()->centreDownMenuView()->button(name); });
    ASSERT_FALSE(entries.empty());
    for (const char* name : {"money_panel", "gold_panel", "user_panel", "vit_btn"})
      entries.emplace_back(std::string("status bar ") + name,
                           [this, name] { return world.driver.find(std::string("UserInfoView/") + name); });
    for (const auto& [label, control] : entries)
      ASSERT_NO_FATAL_FAILURE(walker.walk(label, control(), [&, label = label](const std::string& what) {
        expectReadable(label, testing::HallEntryWalk::topView(what));
      }));
  }

  // Sign-in day 1, from the hall's button.
  ASSERT_TRUE(world.driver.runUntil([&] { return world.driver.find("leijiqiandao_btn") != nullptr; }, 600, 10))
      << "the sign-in button in the hall";
  ASSERT_TRUE(world.driver.tap(world.driver.find("leijiqiandao_btn")));
  std::shared_ptr<SigninListPopuoView> signin;
  ASSERT_TRUE(world.driver.runUntil([&] { return (signin = firstOf<SigninListPopuoView>(world.driver.stage())) != nullptr; }, 600, 10));
  world.driver.runFrames(40);
  ASSERT_FALSE(signin->shownDays().empty());
  EXPECT_EQ(signin->shownDays().front(), 1);
  auto day1 = firstOf<SigninListItemClass>(signin);
  ASSERT_TRUE(day1 && day1->getButton());
  ASSERT_FALSE(day1->greyed()) << "day 1 is claimable on the first day";
  const int silverBeforeSignin = player()->money2;
  ASSERT_TRUE(world.driver.tap(day1->getButton()));
  ASSERT_TRUE(world.driver.runUntil([&] { return signin->shownDays().empty() || signin->shownDays().front() != 1; }, 600, 10))
      << "the claimed day leaves the list";
  EXPECT_GT(player()->money2, silverBeforeSignin) << "the day's silver is credited";
  signin->close();
  world.driver.runFrames(30);

  // The settings list: 更换头像 to another face, then the help and one of its topics, and back to
  // the hall, whose portrait shows the chosen face.
  std::shared_ptr<engine::Texture> chosenFace;
  {
    ASSERT_TRUE(world.driver.tap(world.driver.find("mianMenu_btn"))) << "the settings entry";
    std::shared_ptr<SystemSetListPopuoView> settings;
    ASSERT_TRUE(world.driver.runUntil([&] { return (settings = firstOf<SystemSetListPopuoView>(world.driver.stage())) && settings->list(); }, 600, 10));
    world.driver.runFrames(30);
    expectReadable("settings list", settings);
    const auto row = [&](int sid) -> std::shared_ptr<SystemSetListItemClass> {
      const auto& rows = settings->list()->listPanel;
      for (int i = 0; i < static_cast<int>(rows->data().size()); ++i)
        if (auto r = std::dynamic_pointer_cast<SystemSetListItemClass>(rows->rendererFor(i)); r && r->sid() == sid) return r;
      return nullptr;
    };
    auto avatarRow = row(1);
    ASSERT_TRUE(avatarRow && avatarRow->button());
    ASSERT_TRUE(world.driver.tap(avatarRow->button())) << "更换头像";
    std::shared_ptr<HeadListPopuoView> chooser;
    ASSERT_TRUE(world.driver.runUntil([&] {
      return (chooser = world.driver.findAs<HeadListPopuoView>("HeadListPopuoView")) && chooser->list() &&
             !chooser->list()->listPanel->visibleRenderers().empty();
    }, 600, 10)) << "the avatar chooser";
    world.driver.runFrames(30);
    expectReadable("avatar chooser", chooser);
    std::shared_ptr<HeadListItemClass> tile;
    for (const auto& r : chooser->list()->listPanel->visibleRenderers())
      if (auto t = std::dynamic_pointer_cast<HeadListItemClass>(r); t && !tile && t->iconId() != player()->icon) tile = t;
    ASSERT_TRUE(tile) << "a face other than the player's";
    const long long icon = tile->iconId();
    auto tileFace = std::dynamic_pointer_cast<engine::Image>(engine::TestDriver::findIn(tile->itemPanel, "head_Image"));
    ASSERT_TRUE(tileFace && tileFace->texture()) << "the tile's face";
    ASSERT_TRUE(world.driver.tap(tileFace)) << "the face tapped";
    world.driver.runFrames(10);
    ASSERT_TRUE(world.driver.find("HeadListPopuoView")) << "the chooser stays open";
    expectReadable("avatar chooser with a face chosen", chooser);
    chosenFace = tileFace->texture();
    ASSERT_TRUE(world.driver.tap(control(chooser, "ok_btn")));
    ASSERT_TRUE(world.driver.runUntil([&] { return player()->icon == icon; }, 600, 10)) << "the new head is taken";
    ASSERT_TRUE(world.driver.runUntil([&] { return world.driver.find("HeadListPopuoView") == nullptr; }, 300, 10));
    world.driver.runFrames(20);

    // The help, where the settings list opens it.
    auto helpRow = row(7);
    ASSERT_TRUE(helpRow && helpRow->button());
    ASSERT_TRUE(world.driver.tap(helpRow->button())) << "the help row";
    std::shared_ptr<HelpListPopuoView> help;
    ASSERT_TRUE(world.driver.runUntil([&] {
      return (help = world.driver.findAs<HelpListPopuoView>("HelpListPopuoView")) && help->list() &&
             !help->list()->listPanel->visibleRenderers().empty();
    }, 600, 10)) << "the help list";
    world.driver.runFrames(30);
    expectReadable("help list", help);
    auto topic = std::dynamic_pointer_cast<HelpListItemClass>(help->list()->listPanel->rendererFor(0));
    ASSERT_TRUE(topic && topic->topicPanel());
    ASSERT_TRUE(world.driver.tap(topic->topicPanel())) << "the first topic";
    std::shared_ptr<HelpContentlPopuoView> page;
    ASSERT_TRUE(world.driver.runUntil([&] {
      return (page = world.driver.findAs<HelpContentlPopuoView>("HelpContentlPopuoView")) && page->content() &&
             page->content()->visible();
    }, 600, 10)) << "the topic's page";
    world.driver.runFrames(40);
    EXPECT_FALSE(page->content()->text().empty()) << "the topic's text";
    expectReadable("help topic", page);
    ASSERT_TRUE(world.driver.tap(control(page, "close_btn")));
    ASSERT_TRUE(world.driver.runUntil([&] { return world.driver.find("HelpContentlPopuoView") == nullptr; }, 300, 10));
    world.driver.runFrames(20);
    ASSERT_TRUE(walker.goBack("scene")) << "the bottom bar's hall button";
    ASSERT_TRUE(world.driver.runUntil([&] { return walker.inHall(); }, 900, 15)) << "back in the hall";
    world.driver.runFrames(30);
    expectReadable("hall with the chosen face", testing::HallEntryWalk::hall());
    auto face = testing::HallEntryWalk::hall()->userInfoView()->avatar();
    ASSERT_TRUE(face && face->visible() && face->texture()) << "the hall's portrait";
    EXPECT_TRUE(samePicture(*face->texture(), *chosenFace)) << "the hall's portrait is the chosen face";
  }

  // Logout through the settings list, at its end.
  const int levelBeforeLogout = player()->level();
  const auto uIdBefore = player()->uId;
  ASSERT_TRUE(world.driver.tap(world.driver.find("mianMenu_btn"))) << "the settings entry";
  std::shared_ptr<SystemSetListPopuoView> settings;
  ASSERT_TRUE(world.driver.runUntil([&] { return (settings = firstOf<SystemSetListPopuoView>(world.driver.stage())) && settings->list(); }, 600, 10));
  world.driver.runFrames(30);
  const auto& list = settings->list()->listPanel;
  const auto box = list->getBounds(nullptr);
  for (int i = 0; i < 4; ++i) {
    world.driver.dragAt(box.x + box.width / 2, box.y + box.height - 40, 0, -500, 10);
    world.driver.runFrames(90);
  }
  auto account = std::dynamic_pointer_cast<SystemSetListItemClass>(list->rendererFor(static_cast<int>(list->data().size()) - 1));
  ASSERT_TRUE(account && account->button());
  EXPECT_LE(account->itemPanel->getBounds(nullptr).y + SystemSetListItemClass::kRowHeight, box.y + box.height + 0.5f)
      << "切换账号 rests whole in view";
  const std::size_t promptsBefore = prompts.seen.size();
  ASSERT_TRUE(world.driver.tap(account->button()));
  ASSERT_EQ(prompts.seen.size(), promptsBefore + 1);
  EXPECT_EQ(prompts.seen.back().content, SystemSetListPopuoView::kSwitchText);
  // The prompt's 确定.
  world.driver.runFrames(20);
  std::shared_ptr<PromptOnePopuoView> ask;
  ASSERT_TRUE(world.driver.runUntil([&] { return (ask = firstOf<PromptOnePopuoView>(world.driver.stage())) != nullptr; }, 300, 10));
  ASSERT_TRUE(world.driver.tap(control(ask, "ok_btn")));
  auto again = waitForView<LoginSceneManager, LoginPopuoView>();
  ASSERT_TRUE(again) << "the login view after logout";
  EXPECT_TRUE(!player() || player()->uId != uIdBefore) << "the player is forgotten";

  // And back in: the remembered account, the recent area, the hall.
  ASSERT_TRUE(world.driver.tap(control(again, "loginGame_btn")));
  auto areas = waitForView<SelectAreaSceneManager, AreaListPopuoView>();
  if (!areas) world.driver.screenshot((std::filesystem::temp_directory_path() / "dorvane-journey-login.png").string());
  ASSERT_TRUE(areas) << "the server list after login; last prompt: " << (prompts.seen.empty() ? "" : prompts.seen.back().content);
  EXPECT_EQ(GameConfig::getInstance().areaid, 8001) << "the recent area is preselected";
  ASSERT_TRUE(world.driver.tap(control(areas, "ensure_btn")));
  ASSERT_TRUE(world.driver.runUntil([] { return NoticeManager::getInstance().isOpen(); }, 1200, 20));
  ASSERT_TRUE(player());
  EXPECT_EQ(player()->uName, name);
  EXPECT_EQ(player()->level(), levelBeforeLogout);
  ASSERT_TRUE(world.driver.tap(engine::TestDriver::findIn(NoticeManager::getInstance().noticeUi(), "jinruyouxi_btn")));
  ASSERT_TRUE(world.driver.runUntil([&] { return world.driver.find("UserInfoView") != nullptr; }, 1200, 20)) << "the hall";
  EXPECT_FALSE(TutorialProxy::getInstance().isRun) << "the tutorials met are done and do not come back";
  world.driver.runFrames(30);
  {
    auto face = testing::HallEntryWalk::hall()->userInfoView()->avatar();
    ASSERT_TRUE(face && face->texture()) << "the hall's portrait after logging in again";
    EXPECT_TRUE(samePicture(*face->texture(), *chosenFace)) << "the chosen face is kept";
  }
  // Stages up to level 5, with the stamina of the day; tutorial 6 opens at level 5.
  int fights = 0;
  while (player()->level() < 5 && fights < 16) {
    ++fights;
    const int silver = player()->money2, exp = player()->exp, level = player()->level();
    ASSERT_GE(player()->currVit, 2) << "out of stamina after " << fights - 1 << " fights at level " << level;
    ASSERT_NO_FATAL_FAILURE(fightNewestStage()) << "fight " << fights;
    std::fprintf(stderr, "[journey] %s %d: silver %d -> %d, exp %d -> %d, level %d -> %d\n", lastWasSweep ? "sweep" : "fight",
                 fights, silver, player()->money2, exp, player()->exp, level, player()->level());
    EXPECT_TRUE(player()->money2 > silver && (player()->exp > exp || player()->level() > level))
        << (lastWasSweep ? "sweep " : "fight ") << fights << " paid silver and experience";
    if (player()->level() > level) {
      ASSERT_TRUE(levelUpClosed || endLevelUpShow()) << "the level-up show of level " << player()->level();
    }
    world.driver.runFrames(30);
    if (TutorialProxy::getInstance().isRun) break;
  }
  ASSERT_EQ(player()->level(), 5) << "after " << fights << " fights";
  EXPECT_GT(sweeps, 0) << "stages won before were swept";
  ASSERT_TRUE(world.driver.runUntil([] { return TutorialProxy::getInstance().isRunning(6); }, 600, 10))
      << "the strengthening tutorial opens at level 5";
  // Tutorial 6: the backpack, a card's 强化, materials put in, the strengthening, back to the map.
  const int silverBeforeStrengthen = player()->money2;
  const auto& cards = AppModelList::getInstance().cdataModel().cardArray;
  const std::size_t cardsBefore = cards.size();
  std::vector<std::pair<double, long long>> growthBefore;  // owned id, level and experience
  for (const auto& c : cards) growthBefore.emplace_back(c->id, static_cast<long long>(c->level) * 1000000 + c->currExp);
  // The materials' hole lies on 自动添加 and the next one on 强化, both of the strengthening screen.
  const auto onStep = [&](int step) {
    return [step] {
      auto view = TutorialEventManager::getInstance().tutorialMC();
      return !TutorialProxy::getInstance().isRunning(6) || (view && view->stepID == step);
    };
  };
  const auto holeOn = [&](const char* button) {
    auto r = hole();
    ASSERT_TRUE(r) << where();
    auto* hit = hitAt(r->x + r->width / 2, r->y + r->height / 2);
    const engine::DisplayObject* c = controlOf(hit);
    ASSERT_TRUE(c && c->name() == button) << where() << ": the hole lies on " << (c ? c->name() : "nothing") << ", not " << button;
    ASSERT_TRUE(firstOf<StrengthenCardPopuoView>(world.driver.stage())) << "the strengthening screen is open";
  };
  ASSERT_NO_FATAL_FAILURE(followTutorials(onStep(6)));
  world.driver.runFrames(40);
  ASSERT_NO_FATAL_FAILURE(holeOn("zidong_btn"));
  ASSERT_NO_FATAL_FAILURE(followTutorials(onStep(7)));
  world.driver.runFrames(40);
  ASSERT_NO_FATAL_FAILURE(holeOn("qianghua_btn"));
  {
    // The spare cards 自动添加 picked show their faces.
    auto screen = firstOf<StrengthenCardPopuoView>(world.driver.stage());
    std::vector<std::shared_ptr<StrengView>> filled;
    std::vector<engine::DisplayObjectPtr> queue{screen};
    for (std::size_t i = 0; i < queue.size(); ++i) {
      if (auto slot = std::dynamic_pointer_cast<StrengView>(queue[i]); slot && slot->card()) filled.push_back(slot);
      if (auto c = std::dynamic_pointer_cast<engine::DisplayObjectContainer>(queue[i]))
        for (int k = 0; k < c->numChildren(); ++k) queue.push_back(c->getChildAt(k));
    }
    ASSERT_FALSE(filled.empty()) << "自动添加 put spare cards in";
    for (const auto& slot : filled) {
      auto icon = std::dynamic_pointer_cast<engine::Image>(slot->getChildByName("icon"));
      EXPECT_TRUE(slot->iconShown() && icon && icon->texture() && icon->texture()->width() > 1)
          << slot->card()->cardName << " shows no face";
    }
    expectReadable("strengthening with the picked cards", screen);
  }
  ASSERT_NO_FATAL_FAILURE(followTutorials(onStep(9)));
  world.driver.runFrames(40);
  ASSERT_NO_FATAL_FAILURE(followTutorials([] { return !TutorialProxy::getInstance().isRunning(6); }));
  {
    const auto& done = TutorialProxy::getInstance().pastTutorialArr;
    EXPECT_NE(std::find(done.begin(), done.end(), 6), done.end()) << "tutorial 6 counts as done";
  }
  EXPECT_LT(player()->money2, silverBeforeStrengthen) << "the strengthening cost silver";
  EXPECT_LT(cards.size(), cardsBefore) << "the materials were used up";
  int grown = 0;
  for (const auto& [id, before] : growthBefore)
    if (auto c = AppModelList::getInstance().cdataModel().getCard(id); c && static_cast<long long>(c->level) * 1000000 + c->currExp > before) ++grown;
  EXPECT_EQ(grown, 1) << "one card gained experience or a level";
  world.driver.runFrames(30);

  // The line-up: a spare hero into the first empty slot, from the bottom bar's button.
  auto lineUpBtn = bottomButton("mainLineUp_btn");
  ASSERT_TRUE(lineUpBtn);
  const auto at = lineUpBtn->localToGlobal({lineUpBtn->pivotX(), lineUpBtn->pivotY()});
  world.driver.tapAt(at.x, at.y);
  const auto lineUp = [&] { return world.driver.findAs<TeamListPopuoView>("TeamListPopuoView"); };
  ASSERT_TRUE(world.driver.runUntil([&] { return lineUp() && !lineUp()->entries().empty(); }, 600, 10)) << "the line-up screen";
  world.driver.runFrames(30);
  int empty = 0;
  for (const auto& e : lineUp()->entries())
    if (e.status == TeamSlotEntry::Empty) {
      empty = e.index;
      break;
    }
  ASSERT_GT(empty, 0) << "a level-5 line-up has an empty slot";
  // A hero of a name already in the line-up is refused ("只能添加一个相同的镖师！"): the player picks
  // another.
  std::set<std::string> inLineUp;
  for (const auto& e : lineUp()->entries())
    if (e.card) inLineUp.insert(e.card->cardName);
  for (int page = 0; page < (empty - 1) / TeamListPopuoView::kHeadsPerPage; ++page) {
    ASSERT_TRUE(world.driver.tap(world.driver.find("TeamListPopuoView/teamNextPage_btn")));
    world.driver.runFrames(30);
  }
  auto head = lineUp()->headList()->listPanel->rendererFor(empty - 1);
  ASSERT_TRUE(head) << "the head of slot " << empty;
  ASSERT_TRUE(world.driver.tap(head));
  ASSERT_TRUE(world.driver.runUntil([&] { return lineUp()->infoView()->itemObj() && lineUp()->infoView()->itemObj()->index == empty; }, 120, 5))
      << "the empty slot's detail";
  ASSERT_TRUE(world.driver.tap(world.driver.find("TeamListPopuoView/unselectedBg_Image"))) << "the empty slot's +";
  std::shared_ptr<TeamCardListPopuoView> chooser;
  ASSERT_TRUE(world.driver.runUntil(
      [&] { return (chooser = world.driver.findAs<TeamCardListPopuoView>("TeamCardListPopuoView")) != nullptr; }, 300, 5))
      << "the hero chooser";
  world.driver.runFrames(30);
  std::shared_ptr<TeamCardListItemClass> spare;
  // Looked for down the list, as a player scrolls it.
  for (int scroll = 0; scroll < 6 && !spare; ++scroll) {
    for (const auto& r : chooser->list()->listPanel->visibleRenderers())
      if (auto row = std::dynamic_pointer_cast<TeamCardListItemClass>(r);
          row && row->card() && row->showsPutIn() && !inLineUp.count(row->card()->cardName)) {
        spare = row;
        break;
      }
    if (spare) break;
    const auto box = chooser->list()->listPanel->getBounds(nullptr);
    world.driver.dragAt(box.x + box.width / 2, box.y + box.height - 40, 0, -300, 10);
    world.driver.runFrames(90);
  }
  if (spare) {
    const double chosen = spare->card()->id;
    const std::string chosenName = spare->card()->cardName;
    ASSERT_TRUE(world.driver.tap(engine::TestDriver::findIn(spare->itemPanel, "played_btn"))) << "上阵";
    ASSERT_TRUE(world.driver.runUntil([&] { return lineUp() && lineUp()->entries().size() >= static_cast<std::size_t>(empty) &&
                                                   lineUp()->entries()[static_cast<std::size_t>(empty - 1)].card; },
                                      600, 10))
        << "the hero takes the slot; last prompt: " << (prompts.seen.empty() ? "" : prompts.seen.back().content);
    world.driver.runFrames(30);
    EXPECT_EQ(lineUp()->entries()[static_cast<std::size_t>(empty - 1)].card->id, chosen);
    EXPECT_EQ(AppModelList::getInstance().cdataModel().getCard(chosen)->teamIndex, empty);
    auto shownName = world.driver.findAs<TText>("TeamListPopuoView/name_txt");
    ASSERT_TRUE(shownName);
    EXPECT_EQ(shownName->text(), chosenName) << "the slot's detail names the new hero";
  } else {
    // Every spare is of a kind the line-up holds already (the draws are random): the game refuses
    // it with its prompt, and the player goes on.
    std::shared_ptr<TeamCardListItemClass> same;
    std::string seen;
    for (const auto& r : chooser->list()->listPanel->visibleRenderers())
      if (auto row = std::dynamic_pointer_cast<TeamCardListItemClass>(r); row && row->card()) {
        seen += " " + row->card()->cardName;
        if (!same && row->showsPutIn()) same = row;
      }
    ASSERT_TRUE(same) << "a spare hero to put in; the list shows" << seen;
    std::fprintf(stderr, "[journey] every spare is of a kind in the line-up:%s\n", seen.c_str());
    const std::size_t promptsBefore = prompts.seen.size();
    ASSERT_TRUE(world.driver.tap(engine::TestDriver::findIn(same->itemPanel, "played_btn"))) << "上阵";
    ASSERT_TRUE(world.driver.runUntil([&] { return prompts.seen.size() > promptsBefore; }, 300, 10)) << "the refusal";
    EXPECT_EQ(prompts.seen.back().content, TeamCardListPopuoView::kSameCard);
    world.driver.runFrames(30);
    if (testing::HallEntryWalk::shown() == "prompt") {
      ASSERT_TRUE(walker.goBack("prompt"));
    }
  }
  world.driver.runFrames(30);

  // The shop from the bottom bar: a draw of the first draw goods, then an item bought for silver.
  auto shopBtn = bottomButton("mainShop_btn");
  ASSERT_TRUE(shopBtn);
  ASSERT_TRUE(world.driver.tap(shopBtn));
  const auto shopView = [&] {
    auto v = world.driver.findAs<ShopListPopuoView>("ShopListPopuoView");
    return v && v->panel() ? v : nullptr;
  };
  ASSERT_TRUE(world.driver.runUntil([&] { return shopView() != nullptr; }, 900, 15)) << "the shop";
  world.driver.runFrames(30);
  // Every tab of the shop as it shows, then back to the draws.
  for (int tab = 0; tab < shopView()->tabBar()->numTabs(); ++tab) {
    ASSERT_TRUE(world.driver.tap(shopView()->tabBar()->tabAt(tab))) << "shop tab " << tab;
    world.driver.runFrames(30);
    world.driver.runUntil([] { return !GameConfig::getInstance().isRequestServer; }, 600, 10);
    world.driver.runFrames(30);
    expectReadable("shop tab " + std::to_string(tab), shopView());
  }
  ASSERT_TRUE(world.driver.tap(shopView()->tabBar()->tabAt(0)));
  world.driver.runFrames(30);
  const auto shopText = [&](const std::string& path) {
    auto t = world.driver.findAs<TText>(path);
    return t ? t->text() : "<no " + path + ">";
  };
  EXPECT_EQ(shopText("ShopListPopuoView/money1_txt"), std::to_string(player()->money2)) << "silver in the shop";
  EXPECT_EQ(shopText("ShopListPopuoView/money2_txt"), std::to_string(player()->money1)) << "ingots in the shop";
  const std::size_t cardsBeforeDraw = cards.size();
  const long long silverBeforeDraw = player()->money2, ingotsBeforeDraw = player()->money1;
  ASSERT_TRUE(world.driver.tap(world.driver.find("ShopListPopuoView/card1_btn"))) << "the first draw";
  std::shared_ptr<ShopChouPopuoView> drawn;
  ASSERT_TRUE(world.driver.runUntil(
      [&] { return (drawn = world.driver.findAs<ShopChouPopuoView>("ShopChouPopuoView")) && drawn->items(); }, 900, 15))
      << "the draw's result; last prompt: " << (prompts.seen.empty() ? "" : prompts.seen.back().content);
  ASSERT_TRUE(world.driver.runUntil([&] { return drawn->returnAllowed(); }, 1200, 30));
  ASSERT_EQ(drawn->items()->numChildren(), 1);
  auto one = std::dynamic_pointer_cast<ShopOneCardView>(drawn->items()->getChildAt(0));
  ASSERT_TRUE(one && one->card());
  EXPECT_EQ(one->nameText()->text(), one->card()->cardName) << "the drawn card's name";
  EXPECT_EQ(cards.size(), cardsBeforeDraw + 1) << "the drawn card is in the bag";
  EXPECT_EQ(player()->money1, ingotsBeforeDraw) << "the silver draw costs no ingots";
  EXPECT_TRUE(player()->money2 == silverBeforeDraw || player()->money2 == silverBeforeDraw - 8000)
      << "a free draw, or 10000 silver at 80 %: " << silverBeforeDraw << " -> " << player()->money2;
  EXPECT_EQ(shopText("ShopChouPopuoView/money1_txt"), std::to_string(player()->money2)) << "silver after the draw";
  {
    const float barTop = BottomManager::getInstance().getBounds(nullptr).y;
    for (const char* b : {"return_btn", "two_btn"}) {
      auto button = world.driver.find(std::string("ShopChouPopuoView/") + b);
      ASSERT_TRUE(button) << b;
      const auto box = button->getBounds(nullptr);
      EXPECT_LE(box.y + box.height, barTop + 0.5f) << b << " rests above the bottom bar";
    }
  }
  ASSERT_TRUE(world.driver.tap(world.driver.find("ShopChouPopuoView/return_btn")));
  const bool backInShop = world.driver.runUntil([&] { return shopView() != nullptr; }, 900, 15);
  if (!backInShop) world.driver.screenshot((std::filesystem::temp_directory_path() / "dorvane-journey-shop.png").string());
  ASSERT_TRUE(backInShop) << "back in the shop";
  world.driver.runFrames(30);

  // The items tab: 910101 sells one 501001 for 1000 silver at 90 %.
  ASSERT_TRUE(world.driver.tap(shopView()->tabBar()->tabAt(2))) << "the items tab";
  ASSERT_TRUE(world.driver.runUntil([&] { return shopView()->itemView() && shopView()->itemView()->loaded(); }, 600, 10));
  world.driver.runFrames(30);
  std::shared_ptr<ShopListItemClass> goodsRow;
  for (const auto& r : shopView()->itemView()->list()->listPanel->visibleRenderers())
    if (auto row = std::dynamic_pointer_cast<ShopListItemClass>(r); row && row->goods() && row->goods()->goodsId == 910101) goodsRow = row;
  ASSERT_TRUE(goodsRow && goodsRow->buyButton() && goodsRow->buyButton()->visible()) << "the row of 910101 with its buy button";
  const long long silverBeforeBuy = player()->money2, ingotsBeforeBuy = player()->money1;
  const auto& model = AppModelList::getInstance().cdataModel();
  const int ownedBefore = model.getItem(501001) ? model.getItem(501001)->num : 0;
  ASSERT_TRUE(world.driver.tap(goodsRow->buyButton()));
  ASSERT_TRUE(world.driver.runUntil([&] { return player()->money2 != silverBeforeBuy; }, 600, 10))
      << "the purchase; last prompt: " << (prompts.seen.empty() ? "" : prompts.seen.back().content);
  world.driver.runFrames(30);
  EXPECT_EQ(player()->money2, silverBeforeBuy - 900) << "1000 silver at 90 %";
  EXPECT_EQ(player()->money1, ingotsBeforeBuy) << "no ingots";
  ASSERT_TRUE(model.getItem(501001)) << "the bought item is in the bag";
  EXPECT_EQ(model.getItem(501001)->num, ownedBefore + 1);
  EXPECT_EQ(shopText("ShopListPopuoView/money1_txt"), std::to_string(player()->money2)) << "silver after the purchase";
  EXPECT_EQ(shopText("ShopListPopuoView/money2_txt"), std::to_string(player()->money1)) << "ingots after the purchase";
}

}  // namespace
}  // namespace dorvane
