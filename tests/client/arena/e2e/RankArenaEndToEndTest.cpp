// The rank arena as the veteran reaches it, against the local test server in-process: the bottom
// bar's arena button opens the challenge tab (its texts found in the display tree, its pictures
// drawing nothing under them, a screenshot written), the veteran challenges the rival of rank 3,
// the replay plays and the arena comes back on its challenge tab. A rank that moved meanwhile is
// refused without leaving the clouds and leads to the athletics scene.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "application/GameConfig.h"
#include "application/event/GameSignals.h"
#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "application/model/RankPKProxy.h"
#include "application/view/BottomManager.h"
#include "application/view/PopupViewManager.h"
#include "application/view/fight/FightSceneManager.h"
#include "application/view/fight/LoadingCloud.h"
#include "application/view/fight/PVE/components/FightResultView.h"
#include "application/view/ui/components/pvpRank/PvpPkFightListItemView.h"
#include "application/view/ui/components/pvpRank/PvpPkFightListPopuoView.h"
#include "application/view/ui/components/pvpRank/PvpPkAwardListPopuoView.h"
#include "application/view/ui/components/pvpRank/PvpPkRankListPopuoView.h"
#include "application/view/ui/components/pvpRank/PvpRankPopuoView.h"
#include "application/view/ui/components/team/RivalTeamListPopuoView.h"
#include "engine/ui/Button.h"
#include "system/utils/tcontrol/TText.h"
#include "tests/client/fight/FightTestSupport.h"
#include "tests/client/hall/HallTestSupport.h"
#include "tests/client/support/ArtLabelChecks.h"
#include "tests/client/support/LiveClientSupport.h"
#include "tests/client/support/ScreenshotSupport.h"

namespace dorvane {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// Runs the client frame by frame and checks it from two sides: what the display tree shows and
// which requests the server has counted. Each test begins with openArena, which logs in, taps the
// arena button and leaves it to waitForArena to poll until the list has arrived; the other helpers
// then look up rows, texts and popups. Hall state, fight state and RankPKProxy live outside the
// fixture, so they are reset both before and after a test. Request counts add up within a test, so
// the expected numbers depend on the order of the steps.
class RankArenaEndToEnd : public ::testing::Test {
 protected:
  // A failed assertion here makes gtest skip the test body, but TearDown still runs. The resets
  // come before prepareLiveStartup so that the startup does not begin on state left by an earlier
  // test in the same process.
  void SetUp() override {
    ASSERT_TRUE(world.started) << world.server.lastError();
    testing::resetHallState();
    testing::resetFight();
    testing::prepareLiveStartup(world);
    RankPKProxy::getInstance().dispose();
  }
  // The fight is reset before the hall, the reverse of SetUp.
  void TearDown() override {
    testing::resetFight();
    testing::resetHallState();
    testing::keepBottomBar();
    RankPKProxy::getInstance().dispose();
  }

  // Into the hall, then the bar's arena button; the arena once its rivals are listed.
  std::shared_ptr<PvpRankPopuoView> openArena() {
    // A failed login ends as a null arena, so the caller's assertion on the returned pointer
    // covers the login, the button search and the tap together.
    if (!testing::enterHallAs(world, entry, "veteran01", "secret03")) return nullptr;
    std::shared_ptr<CueBtnView> button;
    for (const auto& b : BottomManager::getInstance().buttons())
      if (b->name() == "mianAthletics_btn") button = b;
    if (!button || !world.driver.tap(button)) return nullptr;
    return waitForArena(1);
  }
  // The number in lists is the total of selectRankPvp requests since the server started counting,
  // not the number of new ones. The first opening waits for 1 and the return from a fight waits
  // for 2, so a list fetched before the fight cannot satisfy the second wait.
  std::shared_ptr<PvpRankPopuoView> waitForArena(std::size_t lists) {
    std::shared_ptr<PvpRankPopuoView> arena;
    world.driver.runUntil(
        [&] {
          // The view is looked up again on each poll, because it may not exist yet or may be
          // replaced by a new one. A request being counted does not mean its answer is in the
          // list, so the poll also wants isRequestServer cleared and a row of rank 1 present.
          arena = world.driver.findAs<PvpRankPopuoView>("PvpRankPopuoView");
          return arena && arena->panel() && !arena->closed() && world.server.requestCount("selectRankPvp") >= lists &&
                 !GameConfig::getInstance().isRequestServer && rowOfRank(arena, 1);
        },
        1800, 30);
    world.driver.runFrames(30);  // the list drawn
    return arena;
  }
  // Returns the first row of the challenge list whose rival has the given rank, or null when the
  // arena, its pane, its list or the row is not there yet. That makes it usable inside a polling
  // condition. Rows without a rival are passed over.
  static std::shared_ptr<PvpPkFightListItemView> rowOfRank(const std::shared_ptr<PvpRankPopuoView>& arena, int rank) {
    if (!arena || !arena->fightPane() || !arena->fightPane()->list()) return nullptr;
    auto& list = *arena->fightPane()->list()->listPanel;
    for (int i = 0; i < list.numItems(); ++i)
      if (auto row = std::dynamic_pointer_cast<PvpPkFightListItemView>(list.rendererFor(i));
          row && row->rival() && row->rival()->rank == rank)
        return row;
    return nullptr;
  }
  // A missing or non-text control yields a marker holding its path, so a comparison fails with the
  // path in its message instead of dereferencing null.
  std::string shown(const std::shared_ptr<PvpRankPopuoView>& arena, const std::string& path) const {
    auto t = std::dynamic_pointer_cast<TText>(engine::TestDriver::findIn(arena, path));
    return t ? t->text() : "<missing " + path + ">";
  }
  // The screenshot, kept in DORVANE_SCREENSHOTS when set, else in a scratch file.
  void shot(const std::string& name) {
    // Lets pending changes reach the screen before the picture is taken.
    world.driver.runFrames(2);
    const char* keep = std::getenv("DORVANE_SCREENSHOTS");
    const fs::path file = keep ? fs::path(keep) / (name + ".png") : dorvane::testing::tempShot("dorvane_" + name + ".png");
    if (keep) fs::create_directories(keep);
    EXPECT_TRUE(world.driver.screenshot(file.string())) << name;
    // A size floor catches an empty or truncated file; the content of the picture is not compared.
    EXPECT_GT(fs::file_size(file), 1000u) << name;
    if (!keep) fs::remove(file);
  }
  // Null while no popup is up or while the popup layer holds another kind of view, since the cast
  // then fails. Callers can therefore poll it from the tap onwards.
  std::shared_ptr<RivalTeamListPopuoView> rivalPopup() const {
    auto app = GameConfig::getInstance().appView.lock();
    return app && app->popView ? std::dynamic_pointer_cast<RivalTeamListPopuoView>(app->popView->baseSprite) : nullptr;
  }
  // The same lookup for the fight's result; it stays null for as long as the replay runs without a
  // result popup.
  std::shared_ptr<FightResultView> resultView() const {
    auto app = GameConfig::getInstance().appView.lock();
    return app && app->popView ? std::dynamic_pointer_cast<FightResultView>(app->popView->baseSprite) : nullptr;
  }

  // Declared first and so destroyed last, after the labels and the entry that the tests use with
  // it.
  testing::StartupWorld world;
  testing::ArtLabels labels;
  // Handed to enterHallAs and kept as a member so that it lasts for the whole test.
  std::shared_ptr<vollun> entry;
};

TEST_F(RankArenaEndToEnd, TheVeteranChallengesRankThreeWatchesTheReplayAndIsBackOnTheArena) {
  auto arena = openArena();
  ASSERT_TRUE(arena) << "the arena did not open from the bottom bar";
  // Opening the tab must ask for the list exactly once; waitForArena would also accept more.
  EXPECT_EQ(world.server.requestCount("selectRankPvp"), 1u);
  // The streamed message is evaluated only when the expectation fails, so front() is not called on
  // an empty list. The same pattern is used for the rival popup.
  EXPECT_TRUE(arena->missingControls().empty()) << arena->missingControls().front();
  EXPECT_EQ(arena->page(), 0);

  const auto& user = AppModelList::getInstance().cdataModel().userObject;
  ASSERT_TRUE(user);
  const std::string top = "pvpPkArena_panel/pvpPkTop_panel/";
  // Both purses are compared with the client's own user model, so the test does not depend on the
  // amounts in the account.
  EXPECT_EQ(shown(arena, top + "gold_txt"), std::to_string(user->money1));
  EXPECT_EQ(shown(arena, top + "coin_txt"), std::to_string(user->money2));
  EXPECT_EQ(shown(arena, top + "topInfo_panel/rank_txt"), "12");
  EXPECT_EQ(shown(arena, top + "topInfo_panel/pkTime_txt"), "5");
  EXPECT_EQ(shown(arena, top + "topInfo_panel/lengTime_txt"), "00:00");
  // These two buttons carry their words as a label of their own, while the tabs below have theirs
  // looked up by picture name in the label list.
  for (const auto& [button, words] : {std::pair{"addPKTime_btn", "增加次数"}, {"endLeng_btn", "清除冷却"}}) {
    auto b = std::dynamic_pointer_cast<engine::Button>(engine::TestDriver::findIn(arena, button));
    ASSERT_TRUE(b) << button;
    EXPECT_EQ(b->label(), words);
  }
  EXPECT_EQ(labels.wordsOf("pvpPkTab0_btn.png"), "挑战");
  EXPECT_EQ(labels.wordsOf("pvpPkTab1_btn.png"), "排行");
  EXPECT_EQ(labels.wordsOf("pvpPkTab2_btn.png"), "声望兑换");
  // Expected values are held as the texts on the screen, so formatting is checked as well: 68.5
  // keeps its fraction and 51 has none.
  struct Row {
    int rank;
    const char *name, *level, *win, *coin, *gold, *prestige;
    int heads;
  };
  // The three rows cover a full set of heads, a partial one and none at all. Rank 4 also shows
  // that a gold reward of zero is written as "0" and not left blank.
  for (const Row& r : {Row{1, "铁臂猿", "22", "68.5", "125000", "200", "30000", 3},
                       Row{3, "青衫客", "18", "51", "75000", "50", "7500", 2},
                       Row{4, "老渔翁", "15", "40", "50000", "0", "7000", 0}}) {
    // Adds the rank to each failure message inside the loop, as the same checks run for all three
    // rows.
    SCOPED_TRACE(r.rank);
    auto row = rowOfRank(arena, r.rank);
    ASSERT_TRUE(row);
    const std::pair<const char*, std::string> texts[] = {
        {"name_txt", r.name}, {"level_txt", r.level},  {"win_txt", r.win},          {"rank_txt", std::to_string(r.rank)},
        {"coin_txt", r.coin}, {"gold_txt", r.gold},    {"shengw_txt", r.prestige}};
    for (const auto& [name, text] : texts) {
      auto t = std::dynamic_pointer_cast<TText>(engine::TestDriver::findIn(row, name));
      ASSERT_TRUE(t) << name;
      EXPECT_EQ(t->text(), text) << name;
    }
    // Counts how many of the three head slots are shown; which slots they are is not checked.
    int heads = 0;
    for (int i = 0; i < 3; ++i) heads += row->headShown(i) ? 1 : 0;
    EXPECT_EQ(heads, r.heads);
  }
  // The overlap check takes its picture labels from this list, so an empty list stops the test
  // here instead of letting that check run without them.
  ASSERT_FALSE(labels.empty()) << "no label list beside the application directory (build dorvane_appdir)";
  testing::expectNothingUnderTexts(world.driver.stage(), labels, "rank arena");
  shot("rank-arena");

  // The challenge: the fight request with the rival, the replay, and the way back.
  int fightScenes = 0;
  // The comparison adds 1 for a fight scene and 0 for other scenes. The total is also printed if
  // no result appears, which tells a fight that did not open from one that did not end.
  auto seen = GameSignals::scenesViewSignal.add([&](const Payload& p) { fightScenes += p.name() == "scenes_fight_view"; });
  auto row = rowOfRank(arena, 3);
  ASSERT_TRUE(world.driver.tap(engine::TestDriver::findIn(row, "pvpPkFight_btn")));
  // Waits for the panel and not just the view, because the OK button is looked up inside the
  // panel.
  ASSERT_TRUE(world.driver.runUntil([&] { return resultView() && resultView()->panel(); }, 3600, 60))
      << "no result after the replay (fight scenes: " << fightScenes << ")";
  const auto sent = world.server.requestsFor("fightRankPvp");
  ASSERT_EQ(sent.size(), 1u);
  // The default of 0 makes an absent field fail the comparison instead of throwing.
  EXPECT_EQ(sent[0].body.value("rivalId", 0), 90002);
  EXPECT_EQ(sent[0].body.value("rivalRank", 0), 3);
  EXPECT_EQ(fightScenes, 1);
  world.driver.runFrames(40);
  ASSERT_TRUE(world.driver.tap(resultView()->panel()->sonDisplay("resultOK_btn")));
  auto back = waitForArena(2);
  ASSERT_TRUE(back) << "the arena did not come back";
  // The old arena is still held by its pointer, so its address cannot have been reused and
  // different pointers do mean a new view.
  EXPECT_NE(back, arena);
  EXPECT_EQ(back->page(), 0);
  // The counter showed 5 before the fight, and one challenge brings it to 4.
  EXPECT_EQ(shown(back, top + "topInfo_panel/pkTime_txt"), "4") << "the challenge was spent";
}

TEST_F(RankArenaEndToEnd, TheRankingTabOpensARivalsLineUpAndTheExchangeTabListsThePrestigeGoods) {
  auto arena = openArena();
  ASSERT_TRUE(arena);
  // The exchange tab, index 2, is visited before the ranking tab, index 1. The count of exactly
  // two list requests further down therefore also shows that the exchange tab sends none.
  ASSERT_TRUE(world.driver.tap(arena->tabBar()->tabAt(2)));
  world.driver.runFrames(30);
  ASSERT_TRUE(arena->awardPane());
  const auto& user = AppModelList::getInstance().cdataModel().userObject;
  // Gathers the panel's texts for lookup by content, so the checks below say that a text is
  // present, not where it stands.
  const auto exchange = testing::textsUnder(arena->panel());
  for (const std::string& t : {std::string("当前声望"), std::to_string(user->money3), std::string("以声望兑换强化石"),
                              std::string("200"), std::string("1000")})
    EXPECT_TRUE(exchange.count(t)) << t;
  testing::expectNothingUnderTexts(world.driver.stage(), labels, "prestige exchange");
  shot("rank-arena-exchange");

  ASSERT_TRUE(world.driver.tap(arena->tabBar()->tabAt(1)));
  // One request came from opening the arena and the second from this tab. The equality would make
  // the wait fail if the tab asked twice.
  ASSERT_TRUE(world.driver.runUntil(
      [&] { return world.server.requestCount("selectRankPvp") == 2 && !GameConfig::getInstance().isRequestServer; }, 900,
      15));
  world.driver.runFrames(30);
  ASSERT_TRUE(arena->rankPane());
  testing::expectNothingUnderTexts(world.driver.stage(), labels, "ranking");
  shot("rank-arena-ranking");
  auto& list = *arena->rankPane()->list()->listPanel;
  // Brings the lower rows into view, and the frames after it let the list settle before a row is
  // searched and tapped.
  list.scrollToIndex(2);
  world.driver.runFrames(5);
  std::shared_ptr<PvpPkFightListItemView> row;
  // rowOfRank searches the challenge pane, so the ranking pane's list needs its own loop, although
  // both use the same row class.
  for (int i = 0; i < list.numItems(); ++i)
    if (auto r = std::dynamic_pointer_cast<PvpPkFightListItemView>(list.rendererFor(i)); r && r->rival() && r->rival()->rank == 4)
      row = r;
  ASSERT_TRUE(row);
  ASSERT_TRUE(world.driver.tap(engine::TestDriver::findIn(row, "lookTeam_btn")));
  std::shared_ptr<RivalTeamListPopuoView> popup;
  // The condition stores the popup it finds, so after the wait the variable holds the view whose
  // panel was seen.
  ASSERT_TRUE(world.driver.runUntil([&] { return (popup = rivalPopup()) && popup->panel(); }, 900, 15))
      << "the popup layer builds the rival line-up";
  world.driver.runFrames(40);
  EXPECT_TRUE(popup->missingControls().empty()) << popup->missingControls().front();
  EXPECT_EQ(popup->entries().size(), 8u);
  const auto texts = testing::textsUnder(popup);
  EXPECT_TRUE(texts.count("老渔翁"));
  // The expected text comes from the popup itself, so this checks that hpText is really displayed
  // and not that its number is right.
  EXPECT_TRUE(texts.count(popup->hpText()));
  testing::expectNothingUnderTexts(popup, labels, "rival line-up");
  shot("rival-line-up");
  ASSERT_TRUE(world.driver.tap(engine::TestDriver::findIn(popup, "close_btn")));
  world.driver.runFrames(30);
  // The test's own pointer keeps the popup alive after closing, so it can still be asked for its
  // state.
  EXPECT_TRUE(popup->closed());
}

TEST_F(RankArenaEndToEnd, AMovedRankIsRefusedWithoutCloudsAndLeadsToTheAthleticsChallengeList) {
  auto arena = openArena();
  ASSERT_TRUE(arena);
  // The flag is set after the arena has listed its rivals, so the client challenges from a list
  // that the server no longer agrees with.
  world.server.withState([](testserver::GameState& s) { s.fixture("arena")["rankChanged"] = true; });
  testing::Prompts prompts;
  Payload athletics;
  // Keeps the payload of the athletics scene alone; other scene signals leave it untouched.
  auto c = GameSignals::scenesViewSignal.add([&](const Payload& p) {
    if (p.name() == "scenes_athletics_view") athletics = p;
  });
  ASSERT_TRUE(world.driver.tap(engine::TestDriver::findIn(rowOfRank(arena, 3), "pvpPkFight_btn")));
  ASSERT_TRUE(world.driver.runUntil([&] { return prompts.last() != nullptr; }, 1800, 30));
  // Further frames after the prompt give a cloud that starts late the time to show up before it is
  // ruled out.
  world.driver.runFrames(60);
  EXPECT_EQ(prompts.last()->content, "客户端信息不符，无法执行此操作！");
  EXPECT_FALSE(LoadingCloud::current()) << "no cloud is left on the screen";
  EXPECT_FALSE(GameConfig::getInstance().loadFight);
  // The flag is cleared before the prompt is answered, so whatever the OK handler asks of the
  // server meets the ordinary state.
  world.server.withState([](testserver::GameState& s) { s.fixture("arena")["rankChanged"] = false; });
  ASSERT_TRUE(prompts.last());
  prompts.last()->callOk();
  // No frame runs between callOk and this line, so the scene signal has to be sent within the call
  // itself.
  EXPECT_EQ(athletics.name(), "scenes_athletics_view");
  // The empty default turns a payload without eName into a plain mismatch.
  EXPECT_EQ(athletics.value("data").value("eName", ""), "athletics_rank_pk_fight_view");
}

}  // namespace
}  // namespace dorvane
