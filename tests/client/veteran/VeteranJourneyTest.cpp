// The veteran's journey, headless against the local test server in-process, on the shipped
// package and the unchanged fixtures, in three runs that each log in as veteran01 through the login
// screen and the server list: a rank challenge won against the rival tapped (its name on the
// battle, the win's silver and experience credited, the two ranks swapped) and a lost report
// replayed to a loss that pays nothing; the dearest weapon sold for the price the sell list shows
// and the growth fund bought with a tap on 购买 and paid on the local payment page (told where the
// page is when no browser opens), its first day claimed; a tower floor fought against its boss and
// its reward taken from the rewards list, and a free duel fought with the player's own line-up.
// Each step taps where the player would and asserts what is on screen; each credit is read back
// from the hall's status bar.

#include <gtest/gtest.h>

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "application/GameConfig.h"
#include "application/event/GameSignals.h"
#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "application/model/ChatProxy.h"
#include "application/model/FundProxy.h"
#include "application/model/MonsterProxy.h"
#include "application/model/PataProxy.h"
#include "application/model/RankPKProxy.h"
#include "application/view/ApplicationMediator.h"
#include "application/view/BottomManager.h"
#include "application/view/PopupViewManager.h"
#include "application/view/PromptManager.h"
#include "application/view/fight/FightSceneView.h"
#include "application/view/fight/PVE/components/FightResultView.h"
#include "application/view/ui/components/area/AreaListItemClass.h"
#include "application/view/ui/components/area/AreaListPopuoView.h"
#include "application/view/ui/components/area/SelectAreaSceneManager.h"
#include "application/controller/result/UserOrderController.h"
#include "application/view/ui/components/athletics/AFightVideoListItemView.h"
#include "application/view/ui/components/athletics/AFightVideoListPopuoView.h"
#include "application/view/ui/components/athletics/AthleticsSceneManager.h"
#include "application/view/ui/components/backpack/BackpackListPopuoView.h"
#include "application/view/ui/components/backpack/SellListItemClass.h"
#include "application/view/ui/components/backpack/SellPopuoView.h"
#include "application/view/ui/components/fund/FundListPopuoView.h"
#include "application/view/ui/components/login/LoginPopuoView.h"
#include "application/view/ui/components/login/LoginSceneManager.h"
#include "application/view/ui/components/mian/CentreDownMenuView.h"
#include "application/view/ui/components/mian/CentreUpMenuView.h"
#include "application/view/ui/components/mian/MainSceneManager.h"
#include "application/view/ui/components/notice/NoticeManager.h"
#include "application/view/ui/components/athletics/AFreedoLearnListPopuoView.h"
#include "application/view/ui/components/athletics/APVPRivalListItemView.h"
#include "application/view/ui/components/athletics/AthleticsNavigateItemView.h"
#include "application/view/ui/components/athletics/AthleticsNavigateView.h"
#include "application/view/ui/components/pata/PataAwardListItemClass.h"
#include "application/view/ui/components/pata/PataAwardListPopuoView.h"
#include "application/view/ui/components/pata/PataMainView.h"
#include "application/view/ui/components/pata/PataSceneManager.h"
#include "application/view/ui/components/prompt/PromptPopuoView.h"
#include "application/view/ui/components/pvpRank/PvpPkFightListItemView.h"
#include "application/view/ui/components/pvpRank/PvpPkFightListPopuoView.h"
#include "application/view/ui/components/pvpRank/PvpRankPopuoView.h"
#include "application/view/ui/components/team/TeamListPopuoView.h"
#include "engine/ui/List.h"
#include "engine/web/HttpPageFetcher.h"
#include "engine/web/WebServices.h"
#include "system/utils/tcontrol/TList.h"
#include "system/utils/tcontrol/TTabBar.h"
#include "system/utils/tcontrol/TText.h"
#include "tests/client/fight/FightTestSupport.h"
#include "tests/client/hall/HallTestSupport.h"
#include "tests/client/support/ArtLabelChecks.h"
#include "tests/client/support/BrowserLauncherSupport.h"
#include "tests/client/support/BattleTestSupport.h"
#include "tests/client/support/FreshStartSupport.h"
#include "tests/client/support/LiveClientSupport.h"
#include "tests/client/support/ScreenshotSupport.h"

namespace dorvane {
namespace {

using json = nlohmann::json;

// Digits grouped by three, as a number text shows them.
std::string grouped(long long v) {
  // The sign is set aside first, so the loop below counts digits alone and never places a comma
  // after the minus.
  const std::string digits = std::to_string(v < 0 ? -v : v);
  std::string out = v < 0 ? "-" : "";
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in front of a digit when the digits left, this one included, are a multiple of
    // three. For 75000 that is at i = 2, with three left, giving 75,000; the i > 0 test keeps
    // 750000 from opening with a comma.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

// A form field as a browser sends it.
std::string formEncoded(const std::string& text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  // The bytes are read as unsigned because std::isalnum takes no negative value but EOF, and
  // because a negative byte shifted right would index before the start of the hex table.
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else if (c == ' ') {
      out += '+';
    } else {
      // Other bytes become a percent sign and two upper-case hex digits, high half first: '&' is
      // 0x26 and gives %26. A Chinese character is several UTF-8 bytes, so it becomes several such
      // groups.
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

// The number a text shows, its grouping commas left out.
long long amount(const std::string& text) {
  // Keeps digits alone, so "1,250" gives 1250, and a sign or a word is dropped as well. A text
  // without digits gives 0, since std::stoll throws on an empty string.
  std::string digits;
  for (char c : text)
    if (c >= '0' && c <= '9') digits += c;
  return digits.empty() ? 0 : std::stoll(digits);
}

// Holds one running client and its test server, with helpers that find a screen by polling while
// frames run. The helpers that return a view give null when it never came, and those that assert
// are void, so a test wraps them in ASSERT_NO_FATAL_FAILURE to stop when they fail. Scene and
// popup pointers are looked up afresh after each change of screen.
class VeteranJourney : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp makes the test framework skip the test body, so a server that did
    // not start or a label list that is missing is reported once, here, and not as a string of
    // failed taps.
    ASSERT_TRUE(world.started) << world.server.lastError();
    ASSERT_FALSE(labels.empty()) << "no label list beside the application directory (build dorvane_appdir)";
    // The proxies and managers are singletons that outlive a test, so what an earlier test in the
    // same process left behind is cleared before the startup is prepared.
    testing::resetHallState();
    testing::resetFight();
    testing::prepareFreshStartup(world, *pages);
    RankPKProxy::getInstance().dispose();
    // No step opens the system browser but the fund's, which installs a launcher of its own.
    engine::WebServices::getInstance().setBrowserOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
  }
  void TearDown() override {
    // The opener installed in SetUp captures this fixture, so it is taken out before the fixture
    // is destroyed; otherwise the service would keep a callback into a dead object.
    engine::WebServices::getInstance().setBrowserOpener(nullptr);
    testing::resetFight();
    testing::endFreshStartup();
    testing::resetHallState();
    testing::keepBottomBar();
    RankPKProxy::getInstance().dispose();
  }

  // The configuration holds the mediator weakly, so this is null when no mediator is alive. The
  // polling helpers therefore test it at each look, while the tests use it directly once the hall
  // is open.
  static std::shared_ptr<ApplicationMediator> app() { return GameConfig::getInstance().appView.lock(); }
  // The arena scene on screen, or null.
  static std::shared_ptr<AthleticsSceneManager> athletics() {
    return app() && app()->sceneView ? std::dynamic_pointer_cast<AthleticsSceneManager>(app()->sceneView->baseSprite)
                                     : nullptr;
  }
  // Refers to the live record, where money2 is the silver and money1 the ingots. A balance to be
  // compared across a fight, a sale or a claim must be copied into a local first, or both sides of
  // the comparison would read the new value.
  const UserObject& user() const { return *AppModelList::getInstance().cdataModel().userObject; }
  // A missing or non-text object yields a marker naming the path instead of a null. A comparison
  // with an expected text then fails with the path in its message, and the test does not crash.
  static std::string textOf(const engine::DisplayObjectPtr& root, const std::string& path) {
    auto t = std::dynamic_pointer_cast<TText>(engine::TestDriver::findIn(root, path));
    return t ? t->text() : std::string("<no ").append(path).append(">");
  }
  // False for a hidden object and for one that is not there, so a negative check holds in both
  // cases. Where the difference matters, look the object up first.
  static bool shown(const engine::DisplayObjectPtr& root, const std::string& path) {
    auto o = engine::TestDriver::findIn(root, path);
    return o && o->visible();
  }
  void shot(const std::string& name) { testing::checkScreenshot(world.driver, "dorvane-veteran", name); }
  // Asked anew at each call, and null until a result view is up. The view can exist before its
  // panel, so the waits test both.
  std::shared_ptr<FightResultView> result() const { return testing::shownFightResult(); }
  // The battle once it opens, then its result once the replay has played to it.
  std::shared_ptr<FightSceneView> playToResult(std::set<std::string>& battleTexts) {
    std::shared_ptr<FightSceneView> battle;
    if (!world.driver.runUntil([&] { return (battle = testing::shownBattle()) != nullptr; }, 1800, 30)) return nullptr;
    // The outcome of this wait is not returned: the battle comes back even if its result never
    // opened. Callers must therefore assert result() and its panel before reading them.
    world.driver.runUntil(
        [&] {
          // Texts are gathered at each poll because a name may leave the screen before the fight
          // ends. The set makes repeated sightings harmless, and it is added to, not replaced, so
          // a caller that reuses one clears it first.
          for (const auto& t : testing::textsUnder(battle)) battleTexts.insert(t);
          return result() && result()->panel();
        },
        3600, 60);
    world.driver.runFrames(40);
    return battle;
  }

  // Focuses the input with a tap, types, and leaves it with Enter.
  void type(const engine::DisplayObjectPtr& input, const std::string& text) {
    world.driver.tap(input);
    world.driver.runFrames(1);
    world.driver.typeText(text);
    world.driver.runFrames(1);
  }
  // The hall, by the bottom bar's home button.
  std::shared_ptr<MainSceneManager> backToHall() {
    // Needs the home button to be visible on the bottom bar. From a screen or popup that hides the
    // bar this returns null at once, which is why the tests leave such screens by their own button
    // first.
    if (!tapBottom("main_btn")) return nullptr;
    std::shared_ptr<MainSceneManager> hall;
    world.driver.runUntil(
        [&] {
          // The hall is read from currteSprite, while the arena and the tower are read from
          // baseSprite. The pointer is set again at each poll, so it follows a change of scene.
          hall = app() && app()->sceneView ? std::dynamic_pointer_cast<MainSceneManager>(app()->sceneView->currteSprite)
                                           : nullptr;
          // The scene alone is not enough: its upper menu must be built, since the tests tap
          // buttons on it, and no server request may be under way, so that values read next are
          // those after the reply.
          return hall && hall->centreUpMenuView() && !GameConfig::getInstance().isRequestServer;
        },
        1200, 20);
    world.driver.runFrames(30);
    return hall;
  }
  // Serves both the first entry from the hall and the return from a battle. The view is looked up
  // again each time, so a caller should replace its old pointer with the one returned here.
  std::shared_ptr<PataMainView> waitForTower() {
    std::shared_ptr<PataMainView> view;
    world.driver.runUntil(
        [&] {
          auto s = app() && app()->sceneView ? std::dynamic_pointer_cast<PataSceneManager>(app()->sceneView->baseSprite)
                                             : nullptr;
          view = s ? std::dynamic_pointer_cast<PataMainView>(s->view()) : nullptr;
          return view && view->panel() && !GameConfig::getInstance().isRequestServer;
        },
        1200, 20);
    world.driver.runFrames(30);
    return view;
  }

  bool tapBottom(const std::string& name) {
    // Takes the first visible button of that name. False means either that no such button is
    // showing or that the tap itself failed; callers treat both as a failed step.
    for (const auto& b : BottomManager::getInstance().buttons())
      if (b->name() == name && b->visible()) return world.driver.tap(b);
    return false;
  }
  // Waits until a closing popup has left the screen (its shade too).
  bool gone(const engine::DisplayObjectPtr& view) {
    // The caller's shared pointer keeps the view alive after it has left the screen, which is what
    // allows its parent to be read here. A null parent means it has been detached.
    return world.driver.runUntil([&] { return !view->parent(); }, 300, 10);
  }
  // The hall's status bar: silver and ingots as it shows them.
  std::pair<std::string, std::string> statusBar() const {
    auto bar = world.driver.find("UserInfoView");
    // The texts are returned as drawn, grouping commas included, silver first. They are compared
    // with the output of grouped() and not with raw numbers.
    return {textOf(bar, "coin_txt"), textOf(bar, "gold_txt")};
  }
  // Back in the hall, its status bar shows what the player holds after the credit.
  void expectStatusBar(long long silver, long long ingots, const std::string& credit) {
    // The balances passed in are the expected totals, not the credit. Going back to the hall is
    // part of the check, so after this call the previous screen is gone and its pointers should
    // not be used.
    ASSERT_TRUE(backToHall()) << "back in the hall after " << credit;
    world.driver.runFrames(10);
    // Both currencies are compared at once, so a credit paid in the wrong one fails as well. With
    // 75000 silver and 500 ingots the bar must read "75,000" and "500".
    EXPECT_EQ(statusBar(), (std::pair{grouped(silver), grouped(ingots)})) << credit << " in the status bar";
  }
  // The line-up every fight is fought with: each of its cards known to the card table.
  void expectLineUpKnown() {
    // Counts the line-up's cards on the server's side and compares that with the client's own
    // list. A card the client left out makes the two counts differ.
    std::size_t lineUp = 0;
    world.server.withState([&](testserver::GameState& s) {
      // Reads the role's comma-separated card list from the server's state. The server number 8001
      // is the one logIn picks from the server list, so both must change together.
      const std::string ids = engine::readString(s.playerData(*s.findRole(1003, 8001)), "cardList");
      std::size_t at = 0;
      while (at < ids.size()) {
        // When no comma is left, find gives npos and min turns it into the end of the text, so the
        // last id is still cut out. With "12,0,7" the ends are 2, 4 and 6, the pieces "12", "0"
        // and "7", and the count 2, as 0 is skipped. The next start, 7, is past the end and stops
        // the loop.
        const std::size_t comma = std::min(ids.find(',', at), ids.size());
        if (const std::string id = ids.substr(at, comma - at); !id.empty() && id != "0") ++lineUp;
        at = comma + 1;
      }
    });
    // Without this an empty line-up on both sides would pass the comparison below as 0 equal to 0.
    ASSERT_GT(lineUp, 0u);
    EXPECT_EQ(AppModelList::getInstance().cdataModel().teamList.size(), lineUp) << "a line-up card the tables lack";
  }
  // Plays a fight turn by turn as the player does: the whole hand each turn, then the turn
  // started (an empty hand ends it), until the result opens; every text shown is collected.
  void playTurnByTurn(const std::shared_ptr<FightSceneView>& battle, const std::vector<std::string>& turnRequests,
                      std::set<std::string>& battleTexts) {
    // Adds up the requests under every name given, because a turn may go out under either of the
    // two names the callers pass. Watching one name alone would miss a turn sent under the other.
    auto sentTurns = [&] {
      std::size_t n = 0;
      for (const auto& r : turnRequests) n += world.server.requestCount(r);
      return n;
    };
    // The limit of 12 turns keeps a fight that never ends from looping for good. Such a fight
    // falls through to the wait for the result below and fails there.
    for (int turn = 0; !result() && turn < 12; ++turn) {
      ASSERT_TRUE(world.driver.runUntil(
          [&] {
            for (const auto& t : testing::textsUnder(battle)) battleTexts.insert(t);
            // A turn can be played once the battle says so and no request is under way. The result
            // ends the wait too, since after the last turn no further hand has to come.
            return result() || (testing::turnReady(*battle) && !GameConfig::getInstance().isRequestServer);
          },
          1800, 30))
          << "turn " << turn;
      // The wait above also ends on a result, and then there is no turn left to play.
      if (result()) break;
      // Each card is looked up by its id just before its tap and skipped if its box or view is
      // missing, since the taps before it may have changed the hand.
      for (int id : testing::handIds(*battle))
        if (auto box = battle->getCardBoxItem(id); box && box->handCardView) world.driver.tap(box->handCardView);
      world.driver.runFrames(8);
      // The count is taken before the start button is tapped. Taken afterwards it could already
      // include this turn's request, and the wait below would then look for a second one.
      const std::size_t sent = sentTurns();
      int frames = 0;
      ASSERT_TRUE(world.driver.runUntil(
          [&] {
            // The turn counts as sent when the server has received it, not when a button was
            // tapped, so a tap that had no effect does not pass.
            if (sentTurns() > sent) return true;
            // The counter rises at each check, not at each frame. The button is tapped at checks
            // 0, 30, 60 and so on, which repeats a tap that came too early without tapping at
            // every check.
            if (frames++ % 30 == 0) {
              if (battle->startFight_btn && battle->startFight_btn->visible()) world.driver.tap(battle->startFight_btn);
              else if (battle->atthebell_btn && battle->atthebell_btn->visible()) world.driver.tap(battle->atthebell_btn);
            }
            return false;
          },
          900, 20))
          << "turn " << turn << " was not sent";
    }
    // Waits for the panel and not just the view. Callers may therefore use result()->panel()
    // without a check once this method has returned without a fatal failure.
    ASSERT_TRUE(world.driver.runUntil([&] { return result() && result()->panel(); }, 1800, 30)) << "no result";
    world.driver.runFrames(30);
  }

  // The login screen, the server list and the notice page, as the player goes through them.
  bool logIn(const std::string& name, const std::string& pwd) {
    // Every stage returns false as soon as it fails, and the last one waits for the status bar
    // that statusBar() reads. True therefore means the hall's bar is there; the home button need
    // not be tapped first.
    entry = testing::startLiveClient(world);
    auto login = testing::waitForSceneView<LoginSceneManager, LoginPopuoView>(world, 3000, 30);
    if (!login) return false;
    type(engine::TestDriver::findIn(login, "name_txt"), name);
    type(engine::TestDriver::findIn(login, "password_txt"), pwd);
    if (!world.driver.tap(engine::TestDriver::findIn(login, "loginGame_btn"))) return false;
    auto area = testing::waitForSceneView<SelectAreaSceneManager, AreaListPopuoView>(world, 1200, 30);
    if (!area || !area->allList()) return false;
    std::shared_ptr<AreaListItemClass> row;
    // The row is chosen by server id and not by its place in the list. Only rows on screen are
    // searched, because the row found has to be tapped.
    for (const auto& r : area->allList()->listPanel->visibleRenderers())
      if (auto a = std::dynamic_pointer_cast<AreaListItemClass>(r); a && a->server() && a->server()->sId == 8001) row = a;
    // The tap on the row selects the server, and the button after it confirms the choice. Without
    // a row there is nothing to confirm, so the login ends here.
    if (!row || !world.driver.tap(row->itemPanel)) return false;
    if (!world.driver.tap(engine::TestDriver::findIn(area, "ensure_btn"))) return false;
    if (!world.driver.runUntil([] { return NoticeManager::getInstance().isOpen(); }, 1200, 20)) return false;
    world.driver.runFrames(30);
    if (!world.driver.tap(engine::TestDriver::findIn(NoticeManager::getInstance().noticeUi(), "jinruyouxi_btn")))
      return false;
    return world.driver.runUntil([&] { return world.driver.find("UserInfoView") != nullptr; }, 1200, 20);
  }

  // The arena from the bottom bar's arena button, once its rivals are listed.
  std::shared_ptr<PvpRankPopuoView> openArena() {
    std::shared_ptr<CueBtnView> button;
    for (const auto& b : BottomManager::getInstance().buttons())
      if (b->name() == "mianAthletics_btn") button = b;
    if (!button || !world.driver.tap(button)) return nullptr;
    return waitForArena();
  }
  // Used for the first entry and again after a battle, when the ranks have changed. It polls the
  // whole stage by name, so it does not depend on how the arena was reached.
  std::shared_ptr<PvpRankPopuoView> waitForArena() {
    std::shared_ptr<PvpRankPopuoView> arena;
    world.driver.runUntil(
        [&] {
          arena = world.driver.findAs<PvpRankPopuoView>("PvpRankPopuoView");
          // A popup that is closing may still be found by name, so closed() rules it out. The
          // rival's row shows that the list has been filled; it is matched by name and so is found
          // before and after the swap of ranks.
          return arena && arena->panel() && !arena->closed() && !GameConfig::getInstance().isRequestServer &&
                 rowOf(arena, "青衫客");
        },
        1800, 30);
    world.driver.runFrames(30);
    return arena;
  }
  static std::shared_ptr<PvpPkFightListItemView> rowOf(const std::shared_ptr<PvpRankPopuoView>& arena,
                                                       const std::string& rival) {
    // Accepts an arena that is null or half built, because waitForArena calls this at each poll
    // while the screen is still being put together.
    if (!arena || !arena->fightPane() || !arena->fightPane()->list()) return nullptr;
    auto& list = *arena->fightPane()->list()->listPanel;
    // Goes through every item and not just the rows in view. An item without a renderer fails the
    // cast and is passed over.
    for (int i = 0; i < list.numItems(); ++i)
      if (auto row = std::dynamic_pointer_cast<PvpPkFightListItemView>(list.rendererFor(i));
          row && row->rival() && row->rival()->uName == rival)
        return row;
    return nullptr;
  }

  // Declared first and so destroyed last: the client entry and the page fetcher declared below it
  // are released while the driver and the server in it still exist.
  testing::StartupWorld world;
  testing::ArtLabels labels;
  std::shared_ptr<engine::HttpPageFetcher> pages = engine::HttpPageFetcher::create();
  std::shared_ptr<vollun> entry;
  std::vector<std::string> opened;
};

// The win must come first. It swaps the ranks and pays the player, and the replay is then measured
// against balances read after that credit. The ranks, the reward and the number of reports are
// fixture values written out here, so a changed fixture needs these checks changed too.
TEST_F(VeteranJourney, TheVeteranWinsARankChallengeAndReplaysALostReport) {
  ASSERT_TRUE(logIn("veteran01", "secret03")) << "the hall did not open";
  EXPECT_EQ(user().uName, "老镖头");
  ASSERT_NO_FATAL_FAILURE(expectLineUpKnown());
  shot("hall");

  // --- A rank challenge against the rival tapped.
  auto arena = openArena();
  ASSERT_TRUE(arena) << "the arena did not open from the bottom bar";
  // The common start of the paths in the arena's upper panel; the same path is read again on the
  // arena found after the fight.
  const std::string top = "pvpPkArena_panel/pvpPkTop_panel/";
  EXPECT_EQ(textOf(arena, top + "topInfo_panel/rank_txt"), "12");
  auto row = rowOf(arena, "青衫客");
  ASSERT_TRUE(row);
  EXPECT_EQ(textOf(row, "rank_txt"), "3");
  // The rank reward of rank 3, as the reward table gives it.
  EXPECT_EQ(textOf(row, "coin_txt"), "75000");
  EXPECT_EQ(textOf(row, "gold_txt"), "50");
  EXPECT_EQ(textOf(row, "shengw_txt"), "7500");
  shot("arena");
  // Copied before the tap, as user() shows the live record. The differences taken later are then
  // the fight's credit alone.
  const long long silver = user().money2, exp = user().exp;
  ASSERT_TRUE(world.driver.tap(engine::TestDriver::findIn(row, "pvpPkFight_btn")));
  std::set<std::string> battleTexts;
  ASSERT_TRUE(playToResult(battleTexts)) << "no battle opened";
  ASSERT_TRUE(result() && result()->panel()) << "the replay never reached its result";
  EXPECT_TRUE(battleTexts.count("青衫客")) << "the rival tapped is the one on the battle";
  // A second name that must not turn up, so a battle that opened against someone other than the
  // rival tapped is noticed.
  EXPECT_FALSE(battleTexts.count("铁臂镖头"));
  const auto sent = world.server.requestsFor("fightRankPvp");
  // Exactly one challenge must have been sent, and the count is asserted before the first entry is
  // read. A request without a rivalId reads as 0 and fails the next check.
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].body.value("rivalId", 0), 90002);
  auto panel = result()->panel();
  EXPECT_TRUE(shown(panel, "fWinTitle_Image")) << "a win";
  EXPECT_FALSE(shown(panel, "fFailTitle_Image"));
  const std::string won = textOf(panel, "frCoin_panel/num_txt"), gained = textOf(panel, "frExp_panel/num_txt");
  // A win that paid nothing would otherwise pass the next check, with "0" shown and a difference
  // of 0.
  EXPECT_NE(won, "0");
  // The difference is grouped before it is compared because the panel shows commas: a credit of
  // 1250 has to read "1,250".
  EXPECT_EQ(grouped(user().money2 - silver), won) << "the silver the result shows is credited";
  EXPECT_EQ(grouped(user().exp - exp), gained) << "and the experience";
  shot("rank-win");
  ASSERT_TRUE(world.driver.tap(panel->sonDisplay("resultOK_btn")));
  auto back = waitForArena();
  ASSERT_TRUE(back) << "the arena did not come back";
  // The player held 12 and the rival 3, so after the win the player's panel reads 3 and the
  // rival's row 12. Checking both sides catches a swap that moved only one of them.
  EXPECT_EQ(textOf(back, top + "topInfo_panel/rank_txt"), "3") << "the rival's rank is the player's now";
  ASSERT_TRUE(rowOf(back, "青衫客"));
  EXPECT_EQ(textOf(rowOf(back, "青衫客"), "rank_txt"), "12") << "and the player's the rival's";
  shot("arena-after");

  // --- The rank report list by its screen name, and a lost report replayed.
  GameSignals::scenesViewSignal.dispatch(Payload::named("scenes_athletics_view")
                                             .with("data", json{{"eName", "athletics_rank_pk_report_view"}}));
  std::shared_ptr<AFightVideoListPopuoView> reports;
  ASSERT_TRUE(world.driver.runUntil(
      [&] {
        auto s = athletics();
        reports = s ? std::dynamic_pointer_cast<AFightVideoListPopuoView>(s->view()) : nullptr;
        // Waits for the whole list of four fixture reports, so the search below does not run over
        // a list that is still filling.
        return reports && reports->list() && reports->list()->listPanel->numItems() == 4 &&
               !GameConfig::getInstance().isRequestServer;
      },
      1200, 20))
      << "the report list did not open";
  world.driver.runFrames(10);
  std::shared_ptr<AFightVideoListItemView> lost;
  // The report is found by the opponent's name. The loop does not stop at a match, so with two
  // reports of that name the later one would be used.
  for (int i = 0; i < reports->list()->listPanel->numItems(); ++i)
    if (auto r = std::dynamic_pointer_cast<AFightVideoListItemView>(reports->list()->listPanel->rendererFor(i));
        r && textOf(r, "name_txt") == "青衫客")
      lost = r;
  ASSERT_TRUE(lost) << "the report of the fight lost to 青衫客";
  EXPECT_TRUE(shown(lost, "failIcon_Image"));
  EXPECT_FALSE(shown(lost, "winIcon_Image"));
  EXPECT_EQ(textOf(lost, "rankDownTxt_panel/num_txt"), "-3");
  shot("reports");
  const long long silverBefore = user().money2, expBefore = user().exp;
  ASSERT_TRUE(world.driver.tap(lost->playButton()));
  // The set still holds the rival's name from the battle just won. Left in place, it would satisfy
  // the check on the replay whatever the replay showed.
  battleTexts.clear();
  ASSERT_TRUE(playToResult(battleTexts)) << "the replay did not open";
  ASSERT_TRUE(result() && result()->panel());
  EXPECT_EQ(world.server.requestCount("showRankInfo"), 1u);
  EXPECT_TRUE(battleTexts.count("青衫客"));
  // The panel is taken again because the earlier pointer belongs to the result of the first
  // battle.
  panel = result()->panel();
  EXPECT_TRUE(shown(panel, "fFailTitle_Image")) << "the lost report ends in a loss";
  EXPECT_FALSE(shown(panel, "fWinTitle_Image"));
  EXPECT_EQ(textOf(panel, "frCoin_panel/num_txt"), "0");
  // The player's record is compared as well as the text, since a panel that reads 0 does not show
  // that nothing was credited.
  EXPECT_EQ(user().money2, silverBefore) << "a replay pays nothing";
  EXPECT_EQ(user().exp, expBefore);
  shot("replay-lost");
  ASSERT_TRUE(world.driver.tap(panel->sonDisplay("resultOK_btn")));
  ASSERT_TRUE(world.driver.runUntil(
      [&] {
        auto s = athletics();
        return s && std::dynamic_pointer_cast<AFightVideoListPopuoView>(s->view()) != nullptr;
      },
      1200, 20))
      << "back on the report list";

}

// The sale comes before the fund and is checked against silver, while the fund's claim is checked
// against ingots. Each part reads its own balance just before the step that pays, so neither
// depends on the amount the other one moved.
TEST_F(VeteranJourney, TheVeteranSellsAWeaponAndBuysTheGrowthFundWithATapOnBuy) {
  ASSERT_TRUE(logIn("veteran01", "secret03")) << "the hall did not open";
  EXPECT_EQ(user().uName, "老镖头");

  // --- A weapon sold for the price the sell list shows.
  auto hall = backToHall();
  ASSERT_TRUE(hall) << "back in the hall";
  std::shared_ptr<CueBtnView> backpackButton;
  for (const auto& b : BottomManager::getInstance().buttons())
    if (b->name() == "mianBackpack_btn") backpackButton = b;
  ASSERT_TRUE(backpackButton && world.driver.tap(backpackButton));
  std::shared_ptr<BackpackListPopuoView> backpack;
  // The condition also stores the view it finds, so the pointer is set when the wait succeeds. The
  // list is tested because the screen can be found before its list is built.
  ASSERT_TRUE(world.driver.runUntil(
      [&] { return (backpack = world.driver.findAs<BackpackListPopuoView>("BackpackListPopuoView")) && backpack->list(); },
      900, 15))
      << "no backpack";
  world.driver.runFrames(10);
  // The weapons: a piece of equipment is priced by its rank.
  auto tabs = std::dynamic_pointer_cast<TTabBar>(engine::TestDriver::findIn(backpack, "back_TabBar"));
  ASSERT_TRUE(tabs && world.driver.tap(tabs->tabAt(1)));
  world.driver.runFrames(10);
  ASSERT_TRUE(world.driver.tap(backpack->sellButton()));
  std::shared_ptr<SellPopuoView> sell;
  ASSERT_TRUE(world.driver.runUntil(
      [&] { return (sell = world.driver.findAs<SellPopuoView>("SellPopuoView")) && sell->list(); }, 600, 10));
  world.driver.runFrames(10);
  // The dearest piece the list shows.
  std::shared_ptr<SellListItemClass> sold;
  // Prices are compared as numbers, because as text "900" would sort above "1,250". A row without
  // digits counts as 0.
  auto priceOf = [](const std::shared_ptr<SellListItemClass>& r) {
    std::string digits;
    for (char c : r->text("money_txt"))
      if (c >= '0' && c <= '9') digits += c;
    return digits.empty() ? 0LL : std::stoll(digits);
  };
  // Looks at the first four rows and skips those without an entry. The comparison is strict, so of
  // prices 900, 1,250 and 1,250 the second row is kept.
  for (int i = 0; i < 4; ++i)
    if (auto r = sell->row(i); r && r->entry() && (!sold || priceOf(r) > priceOf(sold))) sold = r;
  ASSERT_TRUE(sold) << "nothing to sell";
  // Name and price are copied before the sale, as the row need not show this piece any more once
  // it is sold.
  const std::string soldName = sold->text("name_txt");
  const std::string rowPrice = sold->text("money_txt");
  ASSERT_TRUE(world.driver.tap(engine::TestDriver::findIn(sold, "select_btn")));
  world.driver.runFrames(5);
  EXPECT_EQ(sell->text("num_txt"), "1");
  const std::string listed = sell->text("allMoney_txt");
  EXPECT_EQ(listed, rowPrice) << soldName << ": the row and the total agree";
  // A total of 0 would let the credit check further down pass although nothing was paid.
  EXPECT_NE(listed, "0");
  shot("sell");
  const long long before = user().money2;
  ASSERT_TRUE(world.driver.tap(engine::TestDriver::findIn(sell, "enser_btn")));
  // A piece of rank 4 or more is sold only once the player confirms it.
  std::shared_ptr<PromptPopuoView> confirm;
  // Either outcome ends the wait: a prompt, or the sale already sent without one. The test thus
  // works for a piece of any rank, and confirm stays null when no question was asked.
  ASSERT_TRUE(world.driver.runUntil(
      [&] {
        confirm = std::dynamic_pointer_cast<PromptPopuoView>(app()->promptView->promptView());
        return confirm || world.server.requestCount("sellCard") > 0;
      },
      300, 10));
  if (confirm) {
    world.driver.runFrames(30);
    ASSERT_TRUE(world.driver.tap(confirm->shownButton("ok_btn")));
  }
  // Demands a single sale and a finished reply. Reading the silver before the reply was handled
  // could show the balance from before the sale.
  ASSERT_TRUE(world.driver.runUntil(
      [&] { return world.server.requestCount("sellCard") == 1 && !GameConfig::getInstance().isRequestServer; }, 600, 10));
  world.driver.runFrames(5);
  EXPECT_EQ(grouped(user().money2 - before), listed) << soldName << " paid its listed price";
  EXPECT_EQ(sell->text("copper_txt"), grouped(user().money2));
  // Back to the backpack by the sell screen's 返回, where the bottom bar shows.
  ASSERT_TRUE(world.driver.tap(engine::TestDriver::findIn(sell, "return_btn")));
  // The backpack's bottom bar is needed for the way back to the hall, so the sell screen has to be
  // gone before the home button is looked for.
  ASSERT_TRUE(world.driver.runUntil([&] { return !world.driver.findAs<SellPopuoView>("SellPopuoView"); }, 600, 10));

  // --- The growth fund, bought on the local payment page.
  hall = backToHall();
  ASSERT_TRUE(hall && hall->centreUpMenuView());
  // The purchase checks below mean something only if the fund is not owned yet, so a fixture that
  // already has it stops the test here.
  ASSERT_FALSE(FundProxy::getInstance().isBuy);
  ASSERT_TRUE(world.driver.tap(hall->centreUpMenuView()->button("growth_btn")));
  std::shared_ptr<FundListPopuoView> fund;
  ASSERT_TRUE(world.driver.runUntil(
      [&] { return (fund = world.driver.findAs<FundListPopuoView>("FundListPopuoView")) && fund->panel(); }, 900, 15));
  world.driver.runFrames(30);
  EXPECT_TRUE(fund->buyButton()->visible());
  EXPECT_FALSE(fund->boughtButton()->visible());
  auto firstRow = fund->list()->listPanel->rendererFor(0);
  ASSERT_TRUE(firstRow);
  EXPECT_TRUE(shown(firstRow, "ok_Image")) << "before purchase the rows keep their first-day label";
  // The label is a picture and has no text to read, so its words are looked up by image name and
  // sheet in the label list that SetUp requires.
  EXPECT_EQ(labels.wordsOf("ok_Image", "res/ui/fundUi.png"), "购买后") << "a label that promises no claim";
  shot("fund");
  ASSERT_TRUE(world.driver.runUntil([] { return ChatProxy::getInstance().isOk; }, 600, 10))
      << "the chat socket, which brings the recharge notice";
  // On a desktop without a browser launcher, the player is told where the page is.
  testing::BrowserLauncher launcher;
  launcher.install(false);
  ASSERT_TRUE(world.driver.tap(fund->buyButton()));
  std::shared_ptr<PromptPopuoView> told;
  ASSERT_TRUE(world.driver.runUntil(
      [&] {
        // The prompt is kept as soon as it is found, as its text is read and its button tapped
        // after the wait.
        return app()->promptView &&
               (told = std::dynamic_pointer_cast<PromptPopuoView>(app()->promptView->promptView())) != nullptr;
      },
      600, 10))
      << "a payment page that did not open, in silence";
  world.driver.runFrames(30);
  // The address shown in the prompt belongs to an order, so exactly one order request must have
  // gone out by now.
  EXPECT_EQ(world.server.requestCount("getOrderId"), 1u) << "the order comes first";
  std::string toldPage;
  // rfind with position 0 tests whether the text starts with the fixed sentence. What follows that
  // sentence is the page's address, which is kept; if no text matches, it stays empty and the next
  // check fails.
  for (const auto& t : testing::textsUnder(told))
    if (t.rfind(UserOrderController::kNoBrowserText, 0) == 0) toldPage = t.substr(std::strlen(UserOrderController::kNoBrowserText));
  EXPECT_NE(toldPage.find("testPay?uid="), std::string::npos) << "the prompt names the page";
  EXPECT_FALSE(fund->boughtButton()->visible());
  shot("fund-no-browser");
  ASSERT_TRUE(world.driver.tap(told->shownButton("ok_btn")));
  // The prompt must have left before the buy button is tapped again, so that the tap goes to the
  // fund screen and not to the prompt.
  ASSERT_TRUE(world.driver.runUntil([&] { return !app()->promptView->promptView(); }, 300, 10));

  // With a launcher the page opens in the browser, which the player pays on.
  launcher.install(true);
  ASSERT_TRUE(world.driver.tap(fund->buyButton()));
  const std::string url = launcher.opened(world.driver);
  ASSERT_FALSE(url.empty()) << "no payment page";
  // Both addresses are cut before "&pid=", because that part may differ between the two orders.
  // What comes before it must be the same page for the same player.
  EXPECT_EQ(url.substr(0, url.find("&pid=")), toldPage.substr(0, toldPage.find("&pid="))) << "the same page, a new order";
  const std::string path = url.substr(url.find('/', url.find("//") + 2));
  // Plays the browser's part from the test itself. These calls block and run no client frames, so
  // the client can take notice of the payment only in the wait that follows the post.
  httplib::Client http("127.0.0.1", world.server.port());
  http.set_read_timeout(10);
  auto page = http.Get(path);
  ASSERT_TRUE(page && page->status == 200) << path;
  // The page's form, sent as a browser sends it.
  std::smatch form;
  // The pattern fixes the order of the form's attributes and allows only letters in its action, so
  // a change to the page's markup fails here, with the page printed.
  ASSERT_TRUE(std::regex_search(page->body, form, std::regex("<form method=\"post\" action=\"([A-Za-z]+)\">")))
      << page->body;
  std::string fields;
  const std::regex input("<input[^>]*>"), name("name=\"([^\"]*)\""), value("value=\"([^\"]*)\"");
  // Finds each input tag first and then searches inside it for name and value separately, so the
  // order of those two attributes does not matter.
  for (auto it = std::sregex_iterator(page->body.begin(), page->body.end(), input); it != std::sregex_iterator(); ++it) {
    const std::string tag = it->str();
    std::smatch n, v;
    // A browser sends no field for an input without a name, such as a plain submit button, so it
    // is left out here too.
    if (!std::regex_search(tag, n, name)) continue;
    const std::string given = std::regex_search(tag, v, value) ? v[1].str() : "";
    // Joins the pairs with '&', with none before the first. A field named memo with the value "a
    // b" is added as memo=a+b, and an input without a value is sent with an empty one.
    fields.append(fields.empty() ? "" : "&").append(formEncoded(n[1].str())).append("=").append(formEncoded(given));
  }
  // Resolves the form's relative action as a browser does: everything after the last slash is
  // replaced, the query included. From "/a/page?x=1" and the action "done" comes "/a/done".
  const std::string action = path.substr(0, path.rfind('/') + 1) + form[1].str();
  auto paid = http.Post(action, fields, "application/x-www-form-urlencoded");
  ASSERT_TRUE(paid && paid->status == 200);
  EXPECT_NE(paid->body.find("<p>paid</p>"), std::string::npos) << paid->body;
  // The test does not tell the client that the payment went through. The button has to change
  // through what reaches the client while these frames run.
  ASSERT_TRUE(world.driver.runUntil([&] { return fund->boughtButton()->visible(); }, 900, 15))
      << "the fund does not read bought";
  EXPECT_FALSE(fund->buyButton()->visible());
  world.driver.runFrames(10);
  EXPECT_TRUE(shown(fund->list()->listPanel->rendererFor(0), "get_btn")) << "the first day is claimable";
  shot("fund-bought");

  // The first day's ingots, claimed: the status bar shows them.
  const long long ingotsBefore = user().money1, silverHeld = user().money2;
  auto day = fund->list()->listPanel->rendererFor(0);
  ASSERT_TRUE(world.driver.tap(engine::TestDriver::findIn(day, "get_btn")));
  ASSERT_TRUE(world.driver.runUntil(
      [&] { return world.server.requestCount("getFund") == 1u && !GameConfig::getInstance().isRequestServer; }, 600, 10))
      << "the first day was not claimed";
  world.driver.runFrames(30);
  // The row is fetched from the list again instead of reusing day, as the list may have redrawn
  // its rows after the claim.
  EXPECT_TRUE(shown(fund->list()->listPanel->rendererFor(0), "yilingqu_btn")) << "the first day reads claimed";
  EXPECT_EQ(user().money1 - ingotsBefore, 500) << "the first day's 500 ingots";
  shot("fund-claimed");
  ASSERT_NO_FATAL_FAILURE(expectStatusBar(silverHeld, ingotsBefore + 500, "the fund's first day"));
}

// The tower comes first, and its reward is checked in the hall before the duel begins. The duel
// then reads its own starting balances, so the silver of the one is not mixed into the other.
TEST_F(VeteranJourney, TheVeteranClimbsATowerFloorTakesItsRewardAndDuelsWithItsOwnLineUp) {
  ASSERT_TRUE(logIn("veteran01", "secret03")) << "the hall did not open";
  EXPECT_EQ(user().uName, "老镖头");
  ASSERT_NO_FATAL_FAILURE(expectLineUpKnown());

  // --- A tower floor, fought against its boss.
  auto hall = backToHall();
  ASSERT_TRUE(hall && hall->centreDownMenuView()) << "back in the hall";
  ASSERT_TRUE(world.driver.tap(hall->centreDownMenuView()->button("yabiao_btn")));
  auto tower = waitForTower();
  ASSERT_TRUE(tower) << "the tower did not open from the hall";
  // Copied as a number because the win raises the stored level. The floor fought is level + 1
  // throughout this test, and the same sum is the expected level after the win.
  const int level = user().pataNowLevel;
  const auto floor = PataProxy::getInstance().getPataLevel(level + 1);
  ASSERT_TRUE(floor);
  EXPECT_EQ(textOf(tower->panel(), "pataMainCentre_panel/pataBossName_panel/bossName_txt"), floor->tollgateName);
  // The floor's guard: the monster group the server gives the floor, read from the shipped table.
  const json floors = world.server.fixture("fight-tower")["levels"];
  // The fixture's floors are keyed by their number as text. A floor it lacks falls back to an
  // empty object and group 0, and the assertion below prints both numbers.
  const int group = floors.value(std::to_string(level + 1), json::object()).value("monsterGroup", 0);
  const auto bosses = MonsterProxy::getInstance().getMonsterTeamMembers(group);
  ASSERT_FALSE(bosses.empty()) << "floor " << level + 1 << "'s monster group " << group;
  shot("tower");
  ASSERT_TRUE(world.driver.tap(tower->bossPanel()));
  std::shared_ptr<FightSceneView> battle;
  ASSERT_TRUE(world.driver.runUntil([&] { return (battle = testing::shownBattle()) != nullptr; }, 1200, 20))
      << "no tower battle";
  std::set<std::string> battleTexts;
  ASSERT_NO_FATAL_FAILURE(playTurnByTurn(battle, {"fightTollgate", "fightEndTollgate"}, battleTexts));
  // The first member of the group is taken as the boss. Its name is looked for among all texts
  // seen during the fight, not just those on the last screen.
  EXPECT_TRUE(battleTexts.count(bosses.front()->monsterName))
      << "the floor's boss " << bosses.front()->monsterName << " is on the battle";
  // Not the first stage's monster.
  if (auto first = MonsterProxy::getInstance().getMonster(310101); first && first->monsterName != bosses.front()->monsterName) {
    // Reached only when the two names differ; with equal names it would contradict the check on
    // the boss above.
    EXPECT_FALSE(battleTexts.count(first->monsterName)) << first->monsterName;
  }
  EXPECT_TRUE(shown(result()->panel(), "fWinTitle_Image")) << "the floor won";
  EXPECT_EQ(user().pataNowLevel, level + 1);
  shot("tower-win");
  ASSERT_TRUE(world.driver.tap(result()->panel()->sonDisplay("resultOK_btn")));
  tower = waitForTower();
  ASSERT_TRUE(tower) << "back on the tower";
  // The boss picture can arrive after the panel, so the screenshot waits for it and does not catch
  // an empty place.
  ASSERT_TRUE(world.driver.runUntil([&] { return tower->bossPanel()->getChildByName("boss_Image") != nullptr; }, 300, 10));
  shot("tower-next");


  // --- The floor's reward, taken from the rewards list: what its row shows is paid.
  ASSERT_TRUE(world.driver.tap(engine::TestDriver::findIn(tower->panel(), "pataMainTop_panel/pataJiangLi_btn")));
  std::shared_ptr<PataAwardListPopuoView> rewards;
  ASSERT_TRUE(world.driver.runUntil(
      [&] {
        // The rewards open as a popup over the tower, so they are looked up through popView and
        // not through the scene.
        rewards = app()->popView ? std::dynamic_pointer_cast<PataAwardListPopuoView>(app()->popView->baseSprite) : nullptr;
        return rewards && rewards->panel() && rewards->list() && !GameConfig::getInstance().isRequestServer;
      },
      900, 15))
      << "no rewards list";
  world.driver.runFrames(30);
  std::shared_ptr<PataAwardListItemClass> won;
  for (const auto& r : rewards->list()->listPanel->visibleRenderers())
    if (auto row = std::dynamic_pointer_cast<PataAwardListItemClass>(r); row && row->level() == level + 1) won = row;
  ASSERT_TRUE(won) << "the row of floor " << level + 1;
  EXPECT_EQ(won->title(), "第 " + std::to_string(level + 1) + " 关");
  ASSERT_TRUE(won->claimButton()->visible()) << "the floor won is claimable";
  // The silver the row lists: its entry of the reward list, as the row draws it.
  long long listed = 0;
  for (const json& entry : *PataProxy::getInstance().getPataLevelSingleReward())
    if (entry.value("level", 0) == level + 1) {
      // The key is matched exactly as it is spelled in the data. Under another spelling the text
      // would read as empty and the listed silver would stay 0.
      const std::string reward = entry.value("rewad", "");
      const auto at = reward.find("0,990001,");
      // The marker is 9 characters long, so the amount starts 9 places after its beginning, and
      // std::stoll stops at the first character that is no digit. From "0,990001,5000" it reads
      // 5000.
      if (at != std::string::npos) listed = std::stoll(reward.substr(at + 9));
    }
  ASSERT_GT(listed, 0) << "floor " << level + 1 << "'s row lists silver";
  shot("tower-rewards");
  const long long silverBefore = user().money2, ingotsBefore = user().money1;
  ASSERT_TRUE(world.driver.tap(won->claimButton()));
  // The claimed mark is watched on the row that was tapped, and the reply must be finished before
  // the silver is compared.
  ASSERT_TRUE(world.driver.runUntil([&] { return won->claimedMark()->visible() && !GameConfig::getInstance().isRequestServer; },
                                    600, 10))
      << "the claim was not taken";
  EXPECT_EQ(user().money2 - silverBefore, listed) << "the reward the row shows is paid";
  ASSERT_TRUE(world.driver.tap(engine::TestDriver::findIn(rewards->panel(), "pataClose_btn")));
  ASSERT_TRUE(gone(rewards)) << "the rewards list did not close";
  ASSERT_NO_FATAL_FAILURE(
      expectStatusBar(silverBefore + listed, ingotsBefore, "floor " + std::to_string(level + 1) + "'s reward"));

  // --- A free duel, fought with the player's own line-up and its HP. The arena hub has no
  // entry of its own in the hall: it opens by its screen name, and from there the player taps.
  ASSERT_TRUE(tapBottom("mainLineUp_btn"));
  std::shared_ptr<TeamListPopuoView> lineUp;
  ASSERT_TRUE(world.driver.runUntil(
      [&] { return (lineUp = world.driver.findAs<TeamListPopuoView>("TeamListPopuoView")) && !lineUp->entries().empty(); },
      600, 10))
      << "the line-up screen";
  world.driver.runFrames(10);
  // Read here because the line-up screen is left before the duel. The whole text is kept, prefix
  // included, since the battle's texts are searched for exactly this string.
  const std::string lineUpHp = textOf(lineUp, "hp_txt");
  // Also catches the marker that textOf returns for a missing field, which does not start with
  // "HP:".
  ASSERT_EQ(lineUpHp.rfind("HP:", 0), 0u) << lineUpHp;
  std::multiset<long long> ownCards;
  // Positions without a card are skipped. The ids are used below to test membership only; how many
  // copies of a card there are is not compared.
  for (const auto& [pos, card] : AppModelList::getInstance().cdataModel().teamList)
    if (card) ownCards.insert(card->cardId);
  // Without a data entry the arena opens on its hub. The rank report test names a view in that
  // entry and lands on that view directly.
  GameSignals::scenesViewSignal.dispatch(Payload::named("scenes_athletics_view"));
  std::shared_ptr<AthleticsNavigateView> hub;
  ASSERT_TRUE(world.driver.runUntil(
      [&] {
        auto s = athletics();
        return s && (hub = std::dynamic_pointer_cast<AthleticsNavigateView>(s->view())) && hub->list();
      },
      900, 15))
      << "the arena hub";
  world.driver.runFrames(5);
  ASSERT_TRUE(world.driver.tap(hub->list()->listPanel->rendererFor(0))) << "自由切磋";
  std::shared_ptr<AFreedoLearnListPopuoView> duels;
  ASSERT_TRUE(world.driver.runUntil(
      [&] {
        auto s = athletics();
        duels = s ? std::dynamic_pointer_cast<AFreedoLearnListPopuoView>(s->view()) : nullptr;
        return duels && duels->list() && duels->list()->listPanel->numItems() > 0 && !GameConfig::getInstance().isRequestServer;
      },
      900, 15))
      << "the duel list";
  world.driver.runFrames(5);
  std::shared_ptr<APVPRivalListItemView> rival;
  for (int i = 0; i < duels->list()->listPanel->numItems(); ++i)
    if (auto r = std::dynamic_pointer_cast<APVPRivalListItemView>(duels->list()->listPanel->rendererFor(i));
        r && r->text("name_txt") && r->text("name_txt")->text() == "青衫客")
      rival = r;
  ASSERT_TRUE(rival) << "青衫客 on the duel list";
  shot("duel-list");
  ASSERT_TRUE(world.driver.tap(rival));
  // The tap on the row only picks the rival; this button starts the duel.
  ASSERT_TRUE(world.driver.tap(engine::TestDriver::findIn(duels, "fighting_btn")));
  std::shared_ptr<FightSceneView> duel;
  // The battle view can be on screen before its rounds have arrived, so the wait asks for both.
  ASSERT_TRUE(world.driver.runUntil([&] { return (duel = testing::shownBattle()) && !duel->rounds.empty(); }, 1200, 20))
      << "no duel";
  ASSERT_EQ(world.server.requestCount("initFreePvp"), 1u);
  EXPECT_EQ(world.server.requestsFor("initFreePvp")[0].body.value("rivalId", 0), 90002);
  ASSERT_TRUE(world.driver.runUntil([&] { return testing::turnReady(*duel); }, 1800, 30)) << "the duel's first hand";
  world.driver.runFrames(10);
  // The hand is dealt from the player's own line-up, and the HP is the line-up's.
  std::multiset<long long> hand;
  // Boxes without a card view or card data hold nothing to compare and are passed over.
  for (const auto& box : duel->headCardBoxArr)
    if (box->handCardView && box->cardInfo) hand.insert(box->cardInfo->cardId);
  // With an empty hand the loop below would check nothing and still pass.
  ASSERT_FALSE(hand.empty());
  for (long long id : hand) EXPECT_TRUE(ownCards.count(id)) << "card " << id << " of the hand is not the player's";
  // Drops the texts of the tower fight, so that the HP and the rival's name must come from the
  // duel itself.
  battleTexts.clear();
  for (const auto& t : testing::textsUnder(duel)) battleTexts.insert(t);
  EXPECT_TRUE(battleTexts.count(lineUpHp)) << "the duel shows " << lineUpHp << ", the line-up's HP";
  EXPECT_TRUE(battleTexts.count("青衫客")) << "the rival tapped";
  shot("duel");
  const long long silverBeforeDuel = user().money2, ingotsBeforeDuel = user().money1;
  ASSERT_NO_FATAL_FAILURE(playTurnByTurn(duel, {"fightFreePvp", "fightFreeEndPvp"}, battleTexts));
  auto duelPanel = result()->panel();
  EXPECT_TRUE(shown(duelPanel, "fWinTitle_Image")) << "the duel won";
  const std::string duelWon = textOf(duelPanel, "frCoin_panel/num_txt");
  EXPECT_NE(duelWon, "0");
  EXPECT_EQ(grouped(user().money2 - silverBeforeDuel), duelWon) << "the silver the result shows is credited";
  shot("duel-won");
  ASSERT_TRUE(world.driver.tap(duelPanel->sonDisplay("resultOK_btn")));
  ASSERT_TRUE(world.driver.runUntil(
      [&] {
        auto s = athletics();
        return s && std::dynamic_pointer_cast<AFreedoLearnListPopuoView>(s->view()) != nullptr;
      },
      1200, 20))
      << "back on the duel list";
  // The hall, by the arena's return control: the duel list, the hub, the hall.
  for (int step = 0; step < 3 && !world.driver.find("MainSceneManager"); ++step) {
    // Looked up on every pass, because each return changes the view on screen and the last one
    // leaves the arena.
    auto s = athletics();
    // Leaving the loop early is no failure by itself: expectStatusBar goes to the hall by the home
    // button and asserts that it got there.
    if (!s || !s->returnButton()) break;
    ASSERT_TRUE(world.driver.tap(s->returnButton()));
    world.driver.runUntil([&] { return !GameConfig::getInstance().isRequestServer; }, 300, 10);
    world.driver.runFrames(20);
  }
  // The win is known only as the text on the result, so amount() turns it back into a number:
  // "1,250" adds 1250 to the silver held before the duel, while the ingots must not have moved.
  ASSERT_NO_FATAL_FAILURE(expectStatusBar(silverBeforeDuel + amount(duelWon), ingotsBeforeDuel, "the duel's win"));
}

}  // namespace
}  // namespace dorvane
