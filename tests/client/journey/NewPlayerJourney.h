#pragma once
// The new player's journey, played through the whole client against the local test server on the
// shipped package and the server's own fixtures, in sessions: each session is a ctest case of its
// own and starts where the one before ended, as a player comes back to the game another time. A
// session hands the player over at its end (the server's state, the client's storage, the
// account); the next one takes it over and logs in with the account's name and password.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <typeinfo>
#include <filesystem>
#include <fstream>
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
#include "application/view/ui/components/bright/BrightListPopuoView.h"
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
#include "application/view/ui/components/prompt/PromptPopuoView.h"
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
#include "tools/testserver/GameState.h"

namespace dorvane::journey {

using json = nlohmann::json;

// What a step of the running tutorial waits for, for the failure messages.
inline std::string where() {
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
inline const engine::DisplayObject* controlOf(const engine::DisplayObject* o) {
  for (; o; o = o->parent())
    if (o->hasEventListener(engine::Event::TOUCH)) return o;
  return nullptr;
}

// Something on the way up from the touched object takes touches: a control, not a bare picture.
inline bool takesTouches(const engine::DisplayObject* o) { return controlOf(o) != nullptr; }

// The control and everything above it are shown (its touch surface itself may be clear).
inline bool shownOnScreen(const engine::DisplayObject* o) {
  const engine::DisplayObject* c = controlOf(o);
  if (!c) return false;
  for (; c; c = c->parent()) {
    if (!c->visible() || c->alpha() <= 0.0f) return false;
  }
  return true;
}

// The first object of class T at or under `node` that is on screen, breadth first.
template <typename T>
inline std::shared_ptr<T> shownOf(const engine::DisplayObjectPtr& node) {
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
inline std::shared_ptr<T> firstOf(const engine::DisplayObjectPtr& node) {
  std::vector<engine::DisplayObjectPtr> queue{node};
  for (std::size_t i = 0; i < queue.size(); ++i) {
    if (auto found = std::dynamic_pointer_cast<T>(queue[i])) return found;
    if (auto c = std::dynamic_pointer_cast<engine::DisplayObjectContainer>(queue[i]))
      for (int k = 0; k < c->numChildren(); ++k) queue.push_back(c->getChildAt(k));
  }
  return nullptr;
}

// The two textures draw the same pixels (loaded once, or loaded again from the same file).
inline bool samePicture(const engine::Texture& a, const engine::Texture& b) {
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

inline bool inside(const engine::DisplayObject* o, const engine::DisplayObject* ancestor) {
  for (; o; o = o->parent())
    if (o == ancestor) return true;
  return false;
}

// Focuses the input with a tap, types, and takes the focus away.
inline void typeInto(engine::TestDriver& driver, const engine::DisplayObjectPtr& input, const std::string& text) {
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
      if (turns == 0 && !lineUpHp.empty()) {
        auto hp = std::dynamic_pointer_cast<TText>(engine::TestDriver::findIn(view->fight_panel, "myHp_txt"));
        EXPECT_EQ(hp ? hp->text() : "<no myHp_txt>", lineUpHp) << "the battle's HP is the line-up screen's";
        lineUpHp.clear();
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
    battleTurns = turns;
    shownSilver = resultFigure("frCoin_panel/num_txt");
    shownExp = resultFigure("frExp_panel/num_txt");
    ASSERT_TRUE(world.driver.tap(result()->panel()->sonDisplay("resultOK_btn")));
    world.driver.runFrames(20);
  }

  // A figure of the open result, digits only (0 when it shows none).
  long long resultFigure(const std::string& path) const {
    auto t = std::dynamic_pointer_cast<TText>(engine::TestDriver::findIn(result()->panel(), path));
    std::string digits;
    for (char c : t ? t->text() : std::string())
      if (c >= '0' && c <= '9') digits += c;
    return digits.empty() ? 0 : std::stoll(digits);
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

  // --- the map's pages and stages

  static std::shared_ptr<BrightListPopuoView> mapHud() {
    auto s = mapScene();
    return s ? std::dynamic_pointer_cast<BrightListPopuoView>(s->view()) : nullptr;
  }
  static TolltageViewPtr stageNode(int pointId) {
    auto s = mapScene();
    if (!s || !s->tolltageView()) return nullptr;
    for (const auto& n : s->tolltageView()->nodes())
      if (n->toll() && n->toll()->pointId == pointId) return n;
    return nullptr;
  }
  // The map that holds the stage, paged to with the HUD's arrows (stage 8102xx lies on map 800002).
  void openMapOf(int pointId) {
    ASSERT_NO_FATAL_FAILURE(openMap());
    for (int page = 0; page < 4 && !stageNode(pointId); ++page) {
      const int shown = mapScene()->tolltageView()->mapId();
      auto hud = mapHud();
      ASSERT_TRUE(hud && hud->rightBtn() && hud->leftBtn());
      const bool onward = pointId / 100 % 100 > shown % 100;
      ASSERT_TRUE(world.driver.tap(onward ? hud->rightBtn() : hud->leftBtn()));
      ASSERT_TRUE(world.driver.runUntil([&] { return mapScene()->tolltageView()->mapId() != shown && mapShown(); }, 900, 15))
          << "the map after " << shown;
      world.driver.runFrames(20);
    }
    ASSERT_TRUE(stageNode(pointId)) << "no map shows stage " << pointId;
  }
  // A button of the prompt box on show, once the box has popped in; true when the box went.
  bool tapPromptButton(const char* button) {
    const auto box = [] {
      auto a = GameConfig::getInstance().appView.lock();
      return a ? std::dynamic_pointer_cast<PromptPopuoView>(a->promptView->promptView()) : nullptr;
    };
    if (!world.driver.runUntil([&] { return box() && box()->shownButton(button); }, 300, 10)) return false;
    world.driver.runFrames(30);  // the box takes touches once it has popped in
    const auto shown = box();
    if (!world.driver.tap(shown->shownButton(button))) return false;
    const bool gone = world.driver.runUntil([&] { return box() != shown; }, 300, 10);
    world.driver.runFrames(10);
    return gone;
  }
  // Stamina for `fights` fights more, bought on the map's HUD while short: its price as the prompt
  // asks it, its stamina on the HUD.
  void staminaFor(int fights) {
    const int need = fights * 2;
    for (int bought = 0; player()->currVit < need && bought < 3; ++bought) {
      const int vit = player()->currVit;
      const long long ingots = player()->money1;
      auto hud = mapHud();
      ASSERT_TRUE(hud);
      const std::size_t asked = prompts.seen.size();
      ASSERT_TRUE(world.driver.tap(control(hud->panel(), "vit_btn")));
      ASSERT_TRUE(world.driver.runUntil([&] { return prompts.seen.size() > asked; }, 300, 10)) << "the stamina offer";
      const std::string offer = prompts.seen.back().content;
      const std::string mark = "#F371FF'>";
      const auto at = offer.find(mark);
      ASSERT_NE(at, std::string::npos) << offer;
      const long long price = std::stoll(offer.substr(at + mark.size()));
      ASSERT_TRUE(tapPromptButton("ok_btn")) << "the offer's OK";
      ASSERT_TRUE(world.driver.runUntil([&] { return player()->currVit > vit; }, 600, 10)) << "the stamina bought";
      world.driver.runFrames(10);
      EXPECT_EQ(player()->currVit, vit + 20) << "the offer's 20 stamina";
      EXPECT_EQ(player()->money1, ingots - price) << "the offer's price";
      staminaIngots += price;
      EXPECT_EQ(mapHud()->text("vit_txt"), std::to_string(player()->currVit) + "/" + std::to_string(player()->vit));
    }
    ASSERT_GE(player()->currVit, need);
  }
  // A tutorial that opens on the way is followed to its end, as a player follows it.
  void followAnyTutorial() {
    world.driver.runFrames(30);
    if (TutorialProxy::getInstance().isRun) {
      ASSERT_NO_FATAL_FAILURE(followTutorials([] { return !TutorialProxy::getInstance().isRun; }));
    }
  }
  // The stage fought at the difficulty from its popup and won: the result's silver and experience
  // are paid, the HUD shows the experience, and the map shows the stage's new star.
  void winStage(int pointId, int difficulty) {
    ASSERT_NO_FATAL_FAILURE(openMapOf(pointId));
    ASSERT_NO_FATAL_FAILURE(staminaFor(1));
    auto node = stageNode(pointId);
    ASSERT_TRUE(node->open()) << pointId << " is open";
    ASSERT_EQ(node->stars(), difficulty - 1) << pointId << ": the difficulties are won in order";
    const long long silver = player()->money2, exp = player()->exp;
    const int level = player()->level();
    ASSERT_TRUE(world.driver.tap(node->picture() ? engine::DisplayObjectPtr(node->picture()) : engine::DisplayObjectPtr(node)));
    ASSERT_TRUE(world.driver.runUntil([&] { return readPlot() || (stagePopup() && stagePopup()->panel()); }, 300, 10))
        << "stage " << pointId << " opened nothing";
    while (readPlot()) {
    }
    ASSERT_TRUE(world.driver.runUntil([&] { return stagePopup() && stagePopup()->panel(); }, 300, 10)) << "no stage popup";
    world.driver.runFrames(30);
    auto fight = stagePopup()->fightButton(difficulty);
    ASSERT_TRUE(fight && fight->visible()) << pointId << ": no fight button at difficulty " << difficulty;
    ASSERT_TRUE(world.driver.tap(fight));
    ASSERT_NO_FATAL_FAILURE(playBattleToItsEnd());
    std::fprintf(stderr, "[journey] %d at %d: %d turns, silver %lld -> %lld, exp %lld -> %lld\n", pointId, difficulty,
                 battleTurns, silver, static_cast<long long>(player()->money2), exp, static_cast<long long>(player()->exp));
    EXPECT_GT(shownSilver, 0) << pointId << ": the result shows the win's silver";
    EXPECT_EQ(player()->money2, silver + shownSilver + levelGiftSilver(level, player()->level()))
        << pointId << ": the shown silver is paid, with the gifts of the levels reached";
    EXPECT_EQ(player()->exp, exp + shownExp) << pointId << ": the shown experience is paid";
    // Back on the map: a first win's plot lines, a level-up's show and what it opens.
    world.driver.runFrames(30);
    while (readPlot()) {
    }
    if (player()->level() > level) world.driver.runUntil([] { return UserUpgradeProxy::getInstance().isUserUpgradeRun; }, 300, 10);
    endLevelUpShow();
    ASSERT_NO_FATAL_FAILURE(followAnyTutorial());
    ASSERT_NO_FATAL_FAILURE(openMapOf(pointId));
    EXPECT_EQ(stageNode(pointId)->stars(), difficulty) << pointId << ": the win's star";
  }

  // The silver the level table gives on reaching the levels after `from` up to `to`.
  long long levelGiftSilver(int from, int to) {
    long long silver = 0;
    world.server.withState([&](testserver::GameState& s) {
      for (int level = from + 1; level <= to; ++level) {
        std::stringstream gifts(s.tables().levelConfig(level).attribute("param").value());
        for (std::string gift; std::getline(gifts, gift, ';');)
          if (gift.rfind("0,990001,", 0) == 0) silver += std::stoll(gift.substr(9));
      }
    });
    return silver;
  }

  // The status bar's experience as the per-level table makes it: the experience into the level
  // over what the next level needs.
  std::string experienceText() {
    std::string text;
    world.server.withState([&](testserver::GameState& s) {
      long long into = player()->exp;
      for (int level = 1; level <= player()->level(); ++level) into -= s.tables().levelRow(level).attribute("userExp").as_llong();
      text = std::to_string(into) + "/" + s.tables().levelRow(player()->level() + 1).attribute("userExp").value();
    });
    return text;
  }

  // The hall by the bottom bar's hall button, with nothing over it.
  void backToHall() {
    for (int closed = 0; closed < 3 && !testing::HallEntryWalk::shown().empty() && testing::HallEntryWalk::shown() != "scene"; ++closed) {
      walker.goBack(testing::HallEntryWalk::shown());
      world.driver.runFrames(30);
    }
    if (!walker.inHall()) {
      ASSERT_TRUE(walker.goBack("scene")) << "the bottom bar's hall button";
    }
    const bool there = world.driver.runUntil([&] { return walker.inHall(); }, 900, 15);
    if (!there) world.driver.screenshot((std::filesystem::temp_directory_path() / "dorvane-journey-hall.png").string());
    ASSERT_TRUE(there) << "the hall; over it: " << testing::HallEntryWalk::shown();
    world.driver.runFrames(30);
  }

  // --- sessions

  static constexpr const char* kAccount = "journey01";
  static constexpr const char* kPassword = "secret0909";

  static std::filesystem::path handoffDir(const std::string& session) {
    return std::filesystem::path(DORVANE_JOURNEY_HANDOFF) / session;
  }
  // The end of a session: what the server keeps of the player and what the client keeps on the
  // device, for the next session.
  void handOver(const std::string& session) {
    namespace fs = std::filesystem;
    const fs::path dir = handoffDir(session);
    std::error_code gone;
    fs::remove_all(dir, gone);
    fs::create_directories(dir / "storage");
    json state;
    world.server.withState([&](testserver::GameState& s) { state = s.snapshot(); });
    std::ofstream(dir / "server.json", std::ios::binary) << state.dump();
    fs::copy(world.roots.storage.path(), dir / "storage", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  }
  // The start of the next session: the server and the device as the last session left them, the
  // client started, the account's name and password typed on the login screen, the recent area
  // entered from the server list, the hall.
  void takeOver(const std::string& session) {
    namespace fs = std::filesystem;
    const fs::path dir = handoffDir(session);
    ASSERT_TRUE(fs::exists(dir / "server.json"))
        << "no player handed over by the session \"" << session << "\": the journey's sessions run in order (ctest -R NewPlayerJourney)";
    const auto state = engine::parseJson(testing::readFile(dir / "server.json"));
    ASSERT_TRUE(state && state->is_object());
    world.server.withState([&](testserver::GameState& s) { s.restore(*state); });
    fs::copy(dir / "storage", world.roots.storage.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    entry = testing::startLiveClient(world);
    auto login = waitForView<LoginSceneManager, LoginPopuoView>();
    ASSERT_TRUE(login) << "the login view after start-up";
    auto name = std::dynamic_pointer_cast<TInputText>(control(login, "name_txt"));
    ASSERT_TRUE(name);
    if (name->text().empty()) typeInto(world.driver, name, kAccount);
    EXPECT_EQ(name->text(), kAccount) << "the account of the last session";
    typeInto(world.driver, control(login, "password_txt"), kPassword);
    ASSERT_TRUE(world.driver.tap(control(login, "loginGame_btn")));
    auto areas = waitForView<SelectAreaSceneManager, AreaListPopuoView>();
    ASSERT_TRUE(areas) << "the server list after login; last prompt: " << (prompts.seen.empty() ? "" : prompts.seen.back().content);
    EXPECT_EQ(GameConfig::getInstance().areaid, 8001) << "the recent area is preselected";
    ASSERT_TRUE(world.driver.tap(control(areas, "ensure_btn")));
    ASSERT_TRUE(world.driver.runUntil([] { return NoticeManager::getInstance().isOpen(); }, 1200, 20)) << "the notice page";
    ASSERT_TRUE(world.driver.tap(engine::TestDriver::findIn(NoticeManager::getInstance().noticeUi(), "jinruyouxi_btn")));
    ASSERT_TRUE(world.driver.runUntil([&] { return walker.inHall(); }, 1200, 20)) << "the hall";
    ASSERT_TRUE(player());
    world.driver.runFrames(30);
  }

  std::string lineUpHp;       // the line-up screen's HP, for the next battle to show
  long long staminaIngots = 0;  // the ingots stamina cost this session
  int battleTurns = 0;        // of the last battle played
  long long shownSilver = 0;  // the last result's silver and experience
  long long shownExp = 0;
  int sweeps = 0;
  bool battleLooked = false;  // the first battle after the tutorials is looked at
  testing::HallEntryWalk walker{world.driver};
  bool lastWasSweep = false;
  bool levelUpClosed = false;  // the last sweep's level-up show, closed over its result
  std::shared_ptr<engine::HttpPageFetcher> pages = engine::HttpPageFetcher::create();
  testing::Prompts prompts;
};

}  // namespace dorvane::journey
