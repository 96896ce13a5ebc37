// bench_memory: what the client holds in memory, started as a player starts it, headless against
// the local test server in-process.
//   login   decoded pictures resident (CPU surfaces), GPU copies, live textures and RSS once the
//           login scene is on display;
//   passes  a player logged in (veteran01, every hall entry open) goes where a player goes, by
//           the client's own buttons and screen names: every scene of the screen table and its
//           tabs, every hall entry with the popup it opens and that popup's tabs (the status
//           bar's recharge, wealth and vip, chat, mail, friends, settings and each settings row
//           with the avatar chooser and help), the line-up's card and equipment detail, a story
//           stage from its popup fought to its result and back, an arena challenge fought to its
//           result, and a draw in the shop; after each pass RSS, heap, live textures, GPU copies
//           and the display objects on the stages, and per step the heap and RSS it left behind,
//           so that growth per pass after the first shows and where it comes from;
//   frames  software frame time of the mail list, the friend list and the hall, every frame drawn.
// RSS is read after giving freed heap back to the system (malloc_trim), unless --no-trim.
// --trace prints heap and decoded pictures back in the hall after each scene and hall entry.
// DORVANE_DRIVER_WINDOW=1 with SDL_VIDEODRIVER=x11 (under Xvfb, say) runs it all in a real window,
// so that what a window renderer holds (SDL_RENDER_DRIVER=software or opengl) is in the figures.
// --screenshots=DIR writes the login scene, the hall and each scene of the first pass as PNG at a
// fixed frame on the fixed clock: runs of two trees can be compared byte for byte; a step that did
// not go the whole way leaves its picture there too (missed-PASS-STEP.png).

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <set>
#include <vector>

#include "application/GameConfig.h"
#include "application/model/ModuleProxy.h"
#include "application/model/UserUpgradeProxy.h"
#include "application/view/ApplicationMediator.h"
#include "application/view/BottomManager.h"
#include "application/view/GuideManager.h"
#include "application/view/PromptManager.h"
#include "application/view/SceneManager.h"
#include "application/view/InfoViewManager.h"
#include "application/view/ui/components/FeatureSceneManager.h"
#include "application/view/ui/components/bright/BrightSceneManager.h"
#include "application/view/ui/components/bright/TollgatePopuoView.h"
#include "application/view/ui/components/bright/TolltageListPopuoView.h"
#include "application/view/ui/components/bright/TolltageView.h"
#include "application/view/ui/components/mian/CentreDownMenuView.h"
#include "application/view/ui/components/mian/CentreUpMenuView.h"
#include "application/view/ui/components/mian/MainSceneManager.h"
#include "application/view/ui/components/prompt/PromptPopuoView.h"
#include "application/view/ui/components/pvpRank/PvpPkFightListItemView.h"
#include "application/view/ui/components/pvpRank/PvpPkFightListPopuoView.h"
#include "application/view/ui/components/pvpRank/PvpRankPopuoView.h"
#include "application/view/ui/components/setting/SystemSetListItemClass.h"
#include "application/view/ui/components/setting/SystemSetListPopuoView.h"
#include "application/view/ui/components/shop/ShopChouPopuoView.h"
#include "application/view/ui/components/shop/ShopListPopuoView.h"
#include "application/view/ui/components/notice/NoticeManager.h"
#include "engine/display/FontRegistry.h"
#include "engine/display/TextureData.h"
#include "engine/runtime/AppOptions.h"
#include "engine/web/HttpPageFetcher.h"
#include "engine/web/WebServices.h"
#include "engine/ui/List.h"
#include "system/utils/tcontrol/TList.h"
#include "system/utils/tcontrol/TTabBar.h"
#include "tests/client/support/BattleTestSupport.h"
#include "tests/client/support/LiveClientSupport.h"

namespace {

using dorvane::GameSignals;
using dorvane::Payload;

double rssMb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// A field of /proc/self/status (Threads, VmSize in kB, ...).
long statusField(const char* name) {
  std::ifstream status("/proc/self/status");
  const std::string key = std::string(name) + ":";
  for (std::string line; std::getline(status, line);)
    if (line.rfind(key, 0) == 0) return std::atol(line.c_str() + key.size());
  return -1;
}

// Mappings of the process: a thread never joined keeps its stack mapped.
long mappings() {
  std::ifstream maps("/proc/self/maps");
  long n = 0;
  for (std::string line; std::getline(maps, line);) ++n;
  return n;
}

double mb(long long bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

long long gpuBytes() {
  long long n = 0;
  for (const engine::TextureData* t : engine::TextureStats::getInstance().gpuResident)
    n += static_cast<long long>(t->byteSize());
  return n;
}

double heapMb() {
  const struct mallinfo2 m = mallinfo2();
  return static_cast<double>(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
}

std::string fontPath() {
  const std::string app = dorvane::testing::builtAppDir().string() + "/fonts/default.ttc";
  return std::filesystem::exists(app) ? app : "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
}

// Every scene of the screen table a player can open from the hall with no data of its own.
std::vector<std::string> sceneNames() {
  std::vector<std::string> out;
  const auto rows = dorvane::ModuleProxy::getInstance().getManager("SceneManager");
  if (!rows) return out;
  for (const auto& row : *rows) {
    const auto e = row.find("openEvent");
    if (e == row.end() || !e->is_string()) continue;
    const std::string name = *e;
    // The login and server list belong to a logged-out player; a battle needs a fight to show.
    if (name == "scenes_login_view" || name == "scenes_area_view" || name == "scenes_fight_view" ||
        name == "scenes_main_view")
      continue;
    out.push_back(name);
  }
  return out;
}

void openScene(engine::TestDriver& driver, const std::string& name, int frames) {
  GameSignals::scenesViewSignal.dispatch(Payload::named(name));
  driver.runFrames(frames);
}

// Display objects on the two stages, their trees walked.
long displayObjects(const engine::DisplayObjectPtr& node) {
  if (!node) return 0;
  long n = 1;
  if (auto c = std::dynamic_pointer_cast<engine::DisplayObjectContainer>(node))
    for (int i = 0; i < c->numChildren(); ++i) n += displayObjects(c->getChildAt(i));
  return n;
}

bool shownOnStage(const engine::DisplayObjectPtr& o) {
  if (!o || !o->stage()) return false;
  for (const engine::DisplayObject* p = o.get(); p; p = p->parent())
    if (!p->visible()) return false;
  return true;
}

// One pass of a player's visits, each step a named walk from the hall and back to it; a step
// answers what it could not reach ("" when it went the whole way).
class Journey {
 public:
  Journey(dorvane::testing::StartupWorld& world, int frames) : driver_(world.driver), frames_(frames) {}

  // The names of the scenes, popups and prompts seen on display.
  std::set<std::string> visited;

  // Prints heap and decoded pictures back in the hall after each scene and hall entry.
  bool trace = false;

  // Writes a screenshot of each scene as it is first shown; unset, none.
  std::function<void(const std::string&)> shot;

  struct Step {
    std::string name;
    std::function<std::string()> run;
  };

  std::vector<Step> steps(const std::vector<std::string>& scenes) {
    std::vector<Step> out;
    out.push_back({"scenes and their tabs", [this, scenes] { return everyScene(scenes); }});
    out.push_back({"hall menus and their popups", [this] { return everyHallEntry(); }});
    out.push_back({"status bar popups", [this] { return statusBar(); }});
    out.push_back({"settings rows", [this] { return settingsRows(); }});
    out.push_back({"card and equipment detail", [this] { return lineUpDetail(); }});
    out.push_back({"story stage battle", [this] { return stageBattle(); }});
    out.push_back({"arena battle", [this] { return arenaBattle(); }});
    out.push_back({"shop draw", [this] { return shopDraw(); }});
    return out;
  }

  // Back in the hall with nothing over it.
  bool backToHall() {
    closePopups();
    GameSignals::scenesViewSignal.dispatch(Payload::named("scenes_main_view"));
    const bool ok = driver_.runUntil(
        [&] {
          auto h = hall();
          return h && h->centreUpMenuView() && h->centreDownMenuView() && still();
        },
        1200, 20);
    driver_.runFrames(frames_);
    return ok;
  }

 private:
  static std::shared_ptr<dorvane::ApplicationMediator> app() { return dorvane::GameConfig::getInstance().appView.lock(); }
  static std::shared_ptr<dorvane::MainSceneManager> hall() {
    auto a = app();
    return a && a->sceneView ? std::dynamic_pointer_cast<dorvane::MainSceneManager>(a->sceneView->currteSprite) : nullptr;
  }
  // No request out and the scene change's cover down.
  static bool still() {
    auto a = app();
    auto cover = a ? a->getChildByName("ChangeManager") : nullptr;
    return !dorvane::GameConfig::getInstance().isRequestServer && !(cover && cover->visible());
  }
  void settle() {
    driver_.runUntil(still, 600, 10);
    driver_.runFrames(frames_);
    noteShown();
  }
  void noteShown() {
    auto a = app();
    if (!a) return;
    auto note = [&](const engine::DisplayObjectPtr& o) {
      if (o && o->stage() && !o->name().empty()) visited.insert(o->name());
    };
    if (a->sceneView) {
      note(a->sceneView->baseSprite);
      // What a scene shows in itself: its views and popups.
      if (auto c = std::dynamic_pointer_cast<engine::DisplayObjectContainer>(a->sceneView->baseSprite))
        for (int i = 0; i < c->numChildren(); ++i) note(c->getChildAt(i));
    }
    if (auto h = hall(); h && h->chatView()) note(h->chatView()->baseSprite);
    if (auto s = std::dynamic_pointer_cast<dorvane::FeatureSceneManager>(a->sceneView ? a->sceneView->baseSprite : nullptr)) {
      note(s->view());
      note(s->overlay());
    }
    if (a->popView) note(a->popView->baseSprite);
    if (a->infoView) note(a->infoView->baseSprite);
    if (a->promptView) note(a->promptView->promptView());
    if (a->awardView) note(a->awardView->awardtView());
    if (auto b = dorvane::testing::shownBattle()) note(b);
  }

  void traceLine(const std::string& what) const {
    if (!trace) return;
    auto& stats = engine::TextureStats::getInstance();
    std::printf("  back from %-26s heap %6.2f MB, decoded pictures %5.2f MB, %ld textures\n", what.c_str(), heapMb(),
                mb(stats.surfaceBytes), stats.liveTextures);
  }

  // Taps a button that is on display; false when it is not.
  bool tapShown(const engine::DisplayObjectPtr& o) { return shownOnStage(o) && driver_.tap(o); }

  // Every tab of every tab bar on display, each in turn, then the first again.
  void everyTab() {
    std::vector<std::shared_ptr<dorvane::TTabBar>> bars;
    std::function<void(const engine::DisplayObjectPtr&)> collect = [&](const engine::DisplayObjectPtr& n) {
      if (auto bar = std::dynamic_pointer_cast<dorvane::TTabBar>(n); bar && shownOnStage(bar)) bars.push_back(bar);
      if (auto c = std::dynamic_pointer_cast<engine::DisplayObjectContainer>(n))
        for (int i = 0; i < c->numChildren(); ++i) collect(c->getChildAt(i));
    };
    collect(driver_.stage());
    for (const auto& bar : bars) {
      for (int i = 1; i < bar->numTabs(); ++i)
        if (tapShown(bar->tabAt(i))) settle();
      if (bar->numTabs() > 1 && tapShown(bar->tabAt(0))) settle();
    }
  }

  // Closes what is open over the scene as a player would: a prompt by its button, a popup or an
  // award by its close button.
  void closePopups() {
    readPlot();
    // A level-up show holds taps for its first seconds, then closes on a tap.
    if (dorvane::UserUpgradeProxy::getInstance().isUserUpgradeRun) {
      driver_.runFrames(130);
      driver_.tapAt(384, 512);
      driver_.runFrames(10);
      readPlot();
    }
    static const char* const kClosers[] = {"close_btn", "ok_btn", "resultOK_btn", "return_btn", "enser_btn", "cancel_btn"};
    for (int round = 0; round < 8; ++round) {
      auto a = app();
      if (!a) return;
      bool tapped = false;
      for (const engine::DisplayObjectPtr& layer :
           {a->promptView ? a->promptView->promptView() : nullptr, engine::DisplayObjectPtr(a->awardView),
            engine::DisplayObjectPtr(a->infoView), engine::DisplayObjectPtr(a->popView)}) {
        if (!layer || tapped) continue;
        for (const char* name : kClosers)
          if (!tapped && tapShown(engine::TestDriver::findIn(layer, name))) tapped = true;
      }
      // A page (the notice) is closed by its own close control.
      if (!tapped && tapShown(engine::TestDriver::findIn(driver_.overlay(), "web_close"))) tapped = true;
      if (!tapped) return;
      driver_.runFrames(20);
    }
  }

  std::string everyScene(const std::vector<std::string>& scenes) {
    for (const std::string& s : scenes) {
      GameSignals::scenesViewSignal.dispatch(Payload::named(s));
      settle();
      if (shot) shot(s);
      everyTab();
      if (!backToHall()) return "the hall after " + s;
      traceLine(s);
    }
    return "";
  }

  // Each entry of the hall's two menus and the bottom bar: tapped, its tabs walked, closed.
  std::string everyHallEntry() {
    std::vector<std::string> names;
    if (auto h = hall()) {
      for (const auto& b : h->centreUpMenuView()->buttons()) names.push_back("up:" + b->name());
      for (const auto& b : h->centreDownMenuView()->buttons()) names.push_back("down:" + b->name());
    }
    for (const auto& b : dorvane::BottomManager::getInstance().buttons()) names.push_back("bar:" + b->name());
    std::string missed;
    for (const std::string& n : names) {
      const std::string button = n.substr(n.find(':') + 1);
      dorvane::CueBtnViewPtr b;
      if (auto h = hall(); h && n.rfind("up:", 0) == 0) b = h->centreUpMenuView()->button(button);
      else if (h && n.rfind("down:", 0) == 0) b = h->centreDownMenuView()->button(button);
      else
        for (const auto& c : dorvane::BottomManager::getInstance().buttons())
          if (c->name() == button) b = c;
      if (!tapShown(b)) {
        missed += " " + button;
        continue;
      }
      settle();
      everyTab();
      if (!backToHall()) return "the hall after " + button;
      traceLine(button);
    }
    return missed.empty() ? "" : "not on display:" + missed;
  }

  std::string statusBar() {
    std::string missed;
    for (const char* part : {"UserInfoView/money_panel", "UserInfoView/gold_panel", "UserInfoView/user_panel",
                             "UserInfoView/vit_btn"}) {
      if (!tapShown(driver_.find(part))) {
        missed += std::string(" ") + part;
        continue;
      }
      settle();
      everyTab();
      if (!backToHall()) return std::string("the hall after ") + part;
    }
    return missed.empty() ? "" : "not on display:" + missed;
  }

  std::shared_ptr<dorvane::SystemSetListPopuoView> openSettings() {
    auto h = hall();
    if (!h || !tapShown(h->centreDownMenuView()->button("mianMenu_btn"))) return nullptr;
    std::shared_ptr<dorvane::SystemSetListPopuoView> view;
    driver_.runUntil([&] { return (view = driver_.findAs<dorvane::SystemSetListPopuoView>("SystemSetListPopuoView")) && view->list(); },
                     600, 10);
    settle();
    return view;
  }

  // Every row of the settings list but the last (the account switch, which logs out): its button
  // tapped, what it opens walked, back to the list.
  std::string settingsRows() {
    auto view = openSettings();
    if (!view) return "the settings list";
    const int rows = static_cast<int>(view->list()->listPanel->data().size());
    std::string missed;
    for (int i = 0; i + 1 < rows; ++i) {
      backToHall();
      view = openSettings();
      if (!view) return "the settings list again, for row " + std::to_string(i);
      auto& list = *view->list()->listPanel;
      // A row below the list's fold is scrolled to first.
      std::shared_ptr<dorvane::SystemSetListItemClass> row;
      for (int drag = 0; drag < 6 && !row; ++drag) {
        auto r = std::dynamic_pointer_cast<dorvane::SystemSetListItemClass>(list.rendererFor(i));
        if (r && r->button() && shownOnStage(r->button())) {
          const auto box = list.getBounds(nullptr);
          const auto at = r->button()->getBounds(nullptr);
          if (at.y >= box.y && at.y + at.height <= box.y + box.height + 0.5f) row = r;
        }
        if (!row) {
          const auto box = list.getBounds(nullptr);
          driver_.dragAt(box.x + box.width / 2, box.y + box.height - 40, 0, -200, 10);
          driver_.runFrames(60);
        }
      }
      if (!row) {
        missed += " " + std::to_string(i);
        continue;
      }
      // A switch row is tapped twice so that the setting stays as it was.
      const bool toggle = engine::readInt(row->data(), "type") == 0;
      driver_.tap(row->button());
      settle();
      if (toggle) {
        driver_.tap(row->button());
        settle();
      } else {
        everyTab();
      }
      if (!backToHall()) return "the hall after settings row " + std::to_string(i);
    }
    return missed.empty() ? "" : "rows not reached:" + missed;
  }

  // The line-up from the bottom bar: the first hero's detail and its weapon's.
  std::string lineUpDetail() {
    dorvane::CueBtnViewPtr button;
    for (const auto& b : dorvane::BottomManager::getInstance().buttons())
      if (b->name() == "mainLineUp_btn") button = b;
    if (!button) return "the line-up button";
    const auto at = button->localToGlobal({button->pivotX(), button->pivotY()});
    driver_.tapAt(at.x, at.y);
    if (!driver_.runUntil([&] { return driver_.find("TeamListPopuoView/shCardImg_panel") != nullptr; }, 600, 10))
      return "the line-up";
    settle();
    std::string missed;
    for (const char* part : {"TeamListPopuoView/shCardImg_panel", "TeamListPopuoView/teamEquip1", "TeamListPopuoView/teamEquip2"}) {
      if (!tapShown(driver_.find(part))) {
        missed += std::string(" ") + part;
        continue;
      }
      settle();
      everyTab();
      closePopups();
      settle();
    }
    if (!backToHall()) return "the hall after the line-up";
    return missed.empty() ? "" : "not on display:" + missed;
  }

  // Plays the open battle to its result, the whole hand each turn, and closes the result.
  std::string playBattle() {
    if (!driver_.runUntil([] { return dorvane::testing::shownBattle() != nullptr; }, 1800, 30)) return "no battle opened";
    auto view = dorvane::testing::shownBattle();
    for (int turns = 0; !dorvane::testing::shownFightResult() && turns < 16; ++turns) {
      if (!driver_.runUntil([&] { return dorvane::testing::shownFightResult() || dorvane::testing::turnReady(*view); }, 2400, 40))
        return "a turn never came";
      if (dorvane::testing::shownFightResult()) break;
      for (int id : dorvane::testing::handIds(*view))
        if (auto box = view->getCardBoxItem(id); box && box->handCardView) {
          driver_.tap(box->handCardView);
          driver_.runFrames(8);
        }
      const auto turn = dorvane::testing::turnCommand(*view);
      if (view->startFight_btn && view->startFight_btn->visible()) driver_.tap(view->startFight_btn);
      if (!driver_.runUntil([&] { return dorvane::testing::turnPlayed(*view, turn); }, 2400, 40)) return "a turn never ended";
    }
    if (!driver_.runUntil([] { return dorvane::testing::shownFightResult() && dorvane::testing::shownFightResult()->panel(); },
                          600, 20))
      return "no result";
    driver_.runFrames(60);
    noteShown();
    driver_.tap(dorvane::testing::shownFightResult()->panel()->sonDisplay("resultOK_btn"));
    driver_.runUntil([] { return dorvane::testing::shownBattle() == nullptr; }, 1200, 20);
    settle();
    readPlot();
    return "";
  }

  // Reads on through plot lines (a stage's, or those after its battle) by a tap on their box.
  void readPlot() {
    auto plot = [] {
      auto a = app();
      return a && a->guideView && a->guideView->guideView();
    };
    for (int line = 0; line < 40; ++line) {
      if (!driver_.runUntil(plot, 60, 5)) return;
      driver_.runFrames(10);
      driver_.tapAt(400, 800);
      driver_.runFrames(4);
    }
  }

  static std::shared_ptr<dorvane::BrightSceneManager> mapScene() {
    auto a = app();
    return a ? std::dynamic_pointer_cast<dorvane::BrightSceneManager>(a->sceneView->baseSprite) : nullptr;
  }
  static std::shared_ptr<dorvane::TollgatePopuoView> stagePopup() {
    auto s = mapScene();
    return s ? std::dynamic_pointer_cast<dorvane::TollgatePopuoView>(s->overlay()) : nullptr;
  }

  // The map from the bottom bar, the first stage's popup, its first difficulty fought.
  std::string stageBattle() {
    dorvane::CueBtnViewPtr button;
    for (const auto& b : dorvane::BottomManager::getInstance().buttons())
      if (b->name() == "mianBrightdart_btn") button = b;
    if (!tapShown(button)) return "the map button";
    auto mapShown = [] {
      auto s = mapScene();
      return s && s->tolltageView() && !s->tolltageView()->nodes().empty() && s->tolltageView()->nodes().front()->picture();
    };
    if (!driver_.runUntil(mapShown, 1200, 20)) return "the map";
    settle();
    // The newest open stage with a difficulty not yet won (a won one shows its sweep instead).
    std::vector<dorvane::TolltageViewPtr> open;
    for (const auto& n : mapScene()->tolltageView()->nodes())
      if (n->open()) open.insert(open.begin(), n);
    dorvane::TButtonPtr fight;
    for (const auto& node : open) {
      driver_.tap(node->picture() ? engine::DisplayObjectPtr(node->picture()) : engine::DisplayObjectPtr(node));
      readPlot();
      if (!driver_.runUntil([] { return stagePopup() && stagePopup()->panel(); }, 600, 10)) return "the stage popup";
      settle();
      for (int d = 1; d <= 3 && !fight; ++d)
        if (auto b = stagePopup()->fightButton(d); shownOnStage(b)) fight = b;
      if (fight) break;
      driver_.tap(engine::TestDriver::findIn(stagePopup()->panel(), "close_btn"));
      driver_.runUntil([] { return !stagePopup(); }, 300, 10);
      settle();
    }
    if (!fight || !driver_.tap(fight)) return "a stage to fight";
    const std::string fought = playBattle();
    if (!fought.empty()) return fought;
    if (!backToHall()) return "the hall after the stage";
    return "";
  }

  static std::shared_ptr<dorvane::PvpPkFightListItemView> rivalRow(const std::shared_ptr<dorvane::PvpRankPopuoView>& arena) {
    if (!arena || !arena->fightPane() || !arena->fightPane()->list()) return nullptr;
    auto& list = *arena->fightPane()->list()->listPanel;
    for (int i = 0; i < list.numItems(); ++i)
      if (auto row = std::dynamic_pointer_cast<dorvane::PvpPkFightListItemView>(list.rendererFor(i));
          row && row->rival() && shownOnStage(engine::TestDriver::findIn(row, "pvpPkFight_btn")))
        return row;
    return nullptr;
  }

  // The arena from the bottom bar, a challenge of the first rival listed fought to its result.
  std::string arenaBattle() {
    dorvane::CueBtnViewPtr button;
    for (const auto& b : dorvane::BottomManager::getInstance().buttons())
      if (b->name() == "mianAthletics_btn") button = b;
    if (!tapShown(button)) return "the arena button";
    std::shared_ptr<dorvane::PvpRankPopuoView> arena;
    if (!driver_.runUntil(
            [&] {
              arena = driver_.findAs<dorvane::PvpRankPopuoView>("PvpRankPopuoView");
              return arena && arena->panel() && !arena->closed() && !dorvane::GameConfig::getInstance().isRequestServer &&
                     rivalRow(arena);
            },
            1800, 30))
      return "the arena's rivals";
    settle();
    everyTab();
    // The challenges of the passes before leave a cool-down and use up the day's count: both
    // bought back for ingots, as a player may.
    for (const char* buy : {"endLeng_btn", "addPKTime_btn"})
      if (tapShown(engine::TestDriver::findIn(arena, buy))) {
        settle();
        closePopups();
        settle();
      }
    if (!tapShown(engine::TestDriver::findIn(rivalRow(arena), "pvpPkFight_btn"))) return "the rival's challenge";
    const std::string fought = playBattle();
    if (!fought.empty()) return fought;
    if (!backToHall()) return "the hall after the arena";
    return "";
  }

  // The shop from the bottom bar: the first draw, back from its result, the shop's tabs.
  std::string shopDraw() {
    dorvane::CueBtnViewPtr button;
    for (const auto& b : dorvane::BottomManager::getInstance().buttons())
      if (b->name() == "mainShop_btn") button = b;
    if (!tapShown(button)) return "the shop button";
    auto shop = [&] {
      auto v = driver_.findAs<dorvane::ShopListPopuoView>("ShopListPopuoView");
      return v && v->panel() ? v : nullptr;
    };
    if (!driver_.runUntil([&] { return shop() != nullptr; }, 900, 15)) return "the shop";
    settle();
    if (!tapShown(driver_.find("ShopListPopuoView/card1_btn"))) return "the first draw";
    std::shared_ptr<dorvane::ShopChouPopuoView> drawn;
    if (!driver_.runUntil([&] { return (drawn = driver_.findAs<dorvane::ShopChouPopuoView>("ShopChouPopuoView")) && drawn->items(); },
                          900, 15))
      return "the draw's result";
    driver_.runUntil([&] { return drawn->returnAllowed(); }, 1200, 30);
    settle();
    driver_.tap(driver_.find("ShopChouPopuoView/return_btn"));
    if (!driver_.runUntil([&] { return shop() != nullptr; }, 900, 15)) return "back in the shop";
    settle();
    everyTab();
    if (!backToHall()) return "the hall after the shop";
    return "";
  }

  engine::TestDriver& driver_;
  int frames_;
};

// Median wall milliseconds of one frame, every frame drawn on the software renderer.
double frameMs(dorvane::testing::StartupWorld& world, int frames) {
  auto& app = world.driver.app();
  app.setRaster(engine::AppOptions::Raster::Every);
  world.driver.runFrames(3);
  std::vector<double> ms;
  for (int i = 0; i < frames; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    world.driver.runFrames(1);
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  app.setRaster(engine::AppOptions::Raster::Auto);
  std::sort(ms.begin(), ms.end());
  return ms[ms.size() / 2];
}

const char* verdict(bool met) { return met ? "met" : "NOT met"; }

}  // namespace

int main(int argc, char** argv) {
  int passes = 4, frames = 90;
  std::string shots;
  bool trim = true, trace = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--passes=", 9) == 0) passes = std::max(3, std::atoi(argv[i] + 9));
    else if (std::strncmp(argv[i], "--frames=", 9) == 0) frames = std::max(10, std::atoi(argv[i] + 9));
    else if (std::strncmp(argv[i], "--screenshots=", 14) == 0) shots = argv[i] + 14;
    else if (std::strcmp(argv[i], "--no-trim") == 0) trim = false;
    else if (std::strcmp(argv[i], "--trace") == 0) trace = true;
    else {
      std::fprintf(stderr, "usage: bench_memory [--passes=N] [--frames=F] [--screenshots=DIR] [--no-trim] [--trace]\n");
      return 2;
    }
  }
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  if (!std::getenv("DORVANE_APP_DIR")) setenv("DORVANE_APP_DIR", DORVANE_BUILT_APP_DIR, 1);
  if (!shots.empty()) std::filesystem::create_directories(shots);
  // The client's own trace lines are not the benchmark's output.
  const bool quiet = !std::getenv("BENCH_MEMORY_TRACE");
  if (quiet) {
    if (std::FILE* f = std::freopen("/dev/null", "w", stderr)) (void)f;
  }

  dorvane::testing::StartupWorld world;
  if (!world.started) return 2;
  engine::FontRegistry::getInstance().setDefaultFont(fontPath());
  dorvane::testing::prepareLiveStartup(world);
  auto shot = [&](const std::string& name) {
    if (!shots.empty()) world.driver.screenshot(shots + "/" + name + ".png");
  };

  auto entry = dorvane::testing::startLiveClient(world);
  if (!dorvane::testing::runUntilSceneShown(world)) {
    std::printf("bench_memory: the login scene never came\n");
    return 1;
  }
  world.driver.runFrames(60);
  shot("scenes_login_view");
  auto& stats = engine::TextureStats::getInstance();
  const double decodedLogin = mb(stats.surfaceBytes), rssLogin = rssMb();
  std::printf("login scene: decoded pictures %.1f MB in %ld live textures (all textures %.1f MB), GPU copies %.1f MB, "
              "heap %.1f MB, RSS %.1f MB\n",
              decodedLogin, stats.liveTextures, mb(stats.liveBytes), mb(gpuBytes()), heapMb(), rssLogin);

  // Pages (the notice) are fetched as a player's client fetches them.
  auto pages = engine::HttpPageFetcher::create();
  engine::WebServices::getInstance().setFetcher(pages->fetcher());
  if (!dorvane::testing::loginToNotice(world, "veteran01", "secret03")) {
    std::printf("bench_memory: the login did not reach the notice page\n");
    return 1;
  }
  dorvane::NoticeManager::getInstance().enterGame();
  if (!world.driver.runUntil([&] { return world.driver.find("UserInfoView") != nullptr; }, 600, 30)) {
    std::printf("bench_memory: the hall never came\n");
    return 1;
  }
  world.driver.runFrames(frames);
  shot("scenes_main_view");

  const std::vector<std::string> scenes = sceneNames();
  Journey journey(world, frames);
  journey.trace = trace;
  const auto steps = journey.steps(scenes);
  // Per step and pass: heap and RSS (after trimming, unless --no-trim) once the step is back in
  // the hall.
  std::vector<std::vector<double>> stepHeap(steps.size()), stepRss(steps.size());
  std::vector<std::string> missed(steps.size());
  std::vector<double> rss;
  std::printf("\n%-5s %9s %9s %12s %9s %9s %9s %8s %8s %9s\n", "pass", "RSS MB", "heap MB", "textures MB", "GPU MB",
              "textures", "objects", "threads", "mappings", "VM MB");
  for (int pass = 0; pass < passes; ++pass) {
    journey.shot = pass == 0 ? std::function<void(const std::string&)>(shot) : nullptr;
    for (std::size_t i = 0; i < steps.size(); ++i) {
      const std::string what = steps[i].run();
      if (!what.empty() && missed[i].find(what) == std::string::npos) missed[i] += (missed[i].empty() ? "" : "; ") + what;
      if (!what.empty()) {
        shot("missed-" + std::to_string(pass + 1) + "-" + std::to_string(i));
        journey.backToHall();
      }
      if (trim) malloc_trim(0);
      stepHeap[i].push_back(heapMb());
      stepRss[i].push_back(rssMb());
    }
    rss.push_back(stepRss.back().back());
    std::printf("%-5d %9.1f %9.1f %12.1f %9.1f %9ld %9ld %8ld %8ld %9.1f\n", pass + 1, rss.back(), heapMb(),
                mb(stats.liveBytes), mb(gpuBytes()), stats.liveTextures,
                displayObjects(world.driver.stage()) + displayObjects(world.driver.overlay()), statusField("Threads"),
                mappings(), static_cast<double>(statusField("VmSize")) / 1024.0);
  }
  std::printf("\n%zu scenes, popups and prompts seen on display:", journey.visited.size());
  for (const std::string& v : journey.visited) std::printf(" %s", v.c_str());
  std::printf("\n");
  // What each step added, summed over passes 2..N: a step's figure less the one before it.
  std::printf("\n%-30s %14s %14s  %s\n", "step (passes 2..N)", "heap MB/pass", "RSS MB/pass", "not reached");
  const double later = static_cast<double>(passes - 1);
  for (std::size_t i = 0; i < steps.size(); ++i) {
    double heap = 0, res = 0;
    for (int pass = 1; pass < passes; ++pass) {
      const auto p = static_cast<std::size_t>(pass);
      const double heapBefore = i == 0 ? stepHeap.back()[p - 1] : stepHeap[i - 1][p];
      const double rssBefore = i == 0 ? stepRss.back()[p - 1] : stepRss[i - 1][p];
      heap += stepHeap[i][p] - heapBefore;
      res += stepRss[i][p] - rssBefore;
    }
    std::printf("%-30s %+14.2f %+14.2f  %s\n", steps[i].name.c_str(), heap / later, res / later,
                missed[i].empty() ? "-" : missed[i].c_str());
  }

  std::printf("\n%-22s %10s\n", "software frame", "median ms");
  openScene(world.driver, "scenes_main_view", frames);
  const double hall = frameMs(world, 30);
  openScene(world.driver, "scenes_email_view", frames);
  const double mail = frameMs(world, 30);
  openScene(world.driver, "scenes_friend_view", frames);
  const double friends = frameMs(world, 30);
  std::printf("%-22s %10.2f\n%-22s %10.2f\n%-22s %10.2f\n", "hall", hall, "mail list", mail, "friend list", friends);

  const double perPass = (rss.back() - rss[1]) / static_cast<double>(rss.size() - 2);
  std::printf("\ntarget: decoded pictures at the login scene <= 40 MB: %.1f MB, %s\n", decodedLogin,
              verdict(decodedLogin <= 40));
  std::printf("target: RSS at the login scene <= 150 MB: %.1f MB, %s\n", rssLogin, verdict(rssLogin <= 150));
  std::printf("target: RSS per pass after the first <= 1 MB: %+.2f MB (passes 2..%d), %s\n", perPass, passes,
              verdict(perPass <= 1.0));
  std::printf("target: mail and friend list software frame <= 6 ms: %.2f / %.2f ms, %s\n", mail, friends,
              verdict(mail <= 6 && friends <= 6));
  std::fflush(nullptr);
  // The process-wide objects are not torn down: the program ends here.
  _exit(0);
}
