// The two report lists and their report row against the local test server in-process: the rank
// change and outcome a rank report shows (and writes back as its win flag), the escort report's
// head and texts, an empty reply emptying the list, and each replay going out with its own kind
// and coming back to its own list.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "application/event/GameSignals.h"
#include "application/model/BiaoProxy.h"
#include "application/model/FightProxy.h"
#include "application/model/OtherTextureProxy.h"
#include "application/model/RankPKProxy.h"
#include "application/model/fight/FightHooks.h"
#include "application/view/ui/components/athletics/ABiaoFightVideoListPopuoView.h"
#include "application/view/ui/components/athletics/AFightVideoListItemView.h"
#include "application/view/ui/components/athletics/AFightVideoListPopuoView.h"
#include "engine/ui/List.h"
#include "tests/client/fight/FightTestSupport.h"
#include "tests/client/shop/ShopTestSupport.h"
#include "tests/client/support/ScreenshotSupport.h"

namespace dorvane {
namespace {

using json = nlohmann::json;
using namespace dorvane::testing;

// Fixture shared by the rank report list and the escort report list, which use the same row type.
// open() builds either view, the view asks the local server for its reports, and waitForList()
// holds until the rows are in. Replays are followed through three places: the request the server
// received, the current fight in FightProxy and the scene signal. Both report proxies are
// singletons, so they are emptied before and after each test.
class ReportLists : public ShopFixture {
 protected:
  // Each list needs two interfaces: one to fetch its reports and one to fetch a single replay.
  void SetUp() override {
    ShopFixture::SetUp();
    resetFight();
    connectFightHooks();
    RankPKProxy::getInstance().dispose();
    BiaoProxy::getInstance().dispose();
    GameConfig::getInstance().setPVPArenafBgXml(shippedTable("pvpArenaxml"));
    GameConfig::getInstance().setHttpInterface({{"selectRankInfo", "selectRankInfo"},
                                                {"showRankInfo", "showRankInfo"},
                                                {"selectExpressInfo", "selectExpressInfo"},
                                                {"showExpressInfo", "showExpressInfo"}});
    addBuiltAtlas(store, "contestUi");
    OtherTextureProxy::getInstance().setTextureList(&store);
    loadShippedLayout();
    AppModelList::getInstance().cdataModel().teamListNum = 1;
  }
  // The texture singleton holds the address of this fixture's store and must release it before the
  // shared teardown.
  void TearDown() override {
    resetFight();
    OtherTextureProxy::getInstance().setTextureList(nullptr);
    RankPKProxy::getInstance().dispose();
    BiaoProxy::getInstance().dispose();
    ShopFixture::TearDown();
  }

  // Returns at once, before the reports arrive. The payload carries a close function that counts
  // its calls in closes, so a test can tell whether the view ever uses it.
  template <typename View>
  std::shared_ptr<View> open() {
    auto view = std::make_shared<View>("scene", std::weak_ptr<BaseMediator>{},
                                       Payload().withAny("close", std::function<void()>([this] { ++closes; })));
    root->addChild(view);
    return view;
  }
  static engine::ListPtr inner(const TListPtr& list) { return list ? list->listPanel : nullptr; }
  // Runs a frame first so that rows just filled have their renderers. The list itself must exist,
  // as it is dereferenced unchecked.
  std::shared_ptr<AFightVideoListItemView> row(const TListPtr& list, int index) {
    driver.runFrames(1);
    return std::dynamic_pointer_cast<AFightVideoListItemView>(inner(list)->rendererFor(index));
  }
  static std::string textOf(const engine::DisplayObjectPtr& root, const std::string& path) {
    auto t = std::dynamic_pointer_cast<TText>(engine::TestDriver::findIn(root, path));
    return t ? t->text() : "<no " + path + ">";
  }
  // A control that cannot be found counts as not shown, so a false result does not prove that the
  // control exists.
  static bool shown(const engine::DisplayObjectPtr& root, const std::string& path) {
    auto p = engine::TestDriver::findIn(root, path);
    return p && p->visible();
  }
  // Compares the exact number of rows, so it also times out when too many arrive.
  bool waitForList(const TListPtr& list, int rows) {
    return runUntil([&] { return inner(list) && inner(list)->numItems() == rows; });
  }

  int closes = 0;
  Routed athletics{GameSignals::athleticsViewSignal};
  Routed scenes{GameSignals::scenesViewSignal};
};

// The sign of the rank change alone decides the row: above zero is a win, below zero or zero a
// loss. Report 0 arrives with flag 0 and change 4 and ends with flag 1; report 2 arrives with flag
// 1 and change 0 and ends with flag 0.
TEST_F(ReportLists, ARankReportShowsItsRankChangeAndTheOutcomeFollowsItAlone) {
  auto view = open<AFightVideoListPopuoView>();
  ASSERT_TRUE(view->missingControls().empty());
  ASSERT_TRUE(waitForList(view->list(), 4));
  // Opening the view asks for the list once, not once per row or per layout.
  EXPECT_EQ(server.requestsFor("selectRankInfo").size(), 1u);
  struct Case {
    int index;
    const char* panel;
    const char* num;
    bool win;
  };
  const auto& reports = *RankPKProxy::getInstance().fightReportArr;
  // The fixture's flags: 0, 0, 1, 0 for the changes 4, -3, 0, 0.
  for (const Case& c : {Case{0, "rankUpTxt_panel", "4", true}, Case{1, "rankDownTxt_panel", "-3", false},
                        Case{2, "rankDrawTxt_panel", "0", false}, Case{3, "rankDrawTxt_panel", "0", false}}) {
    SCOPED_TRACE(c.index);
    auto r = row(view->list(), c.index);
    ASSERT_TRUE(r);
    // Exactly one of the three panels may be visible, so the two others are checked as hidden too.
    for (const char* panel : {"rankUpTxt_panel", "rankDrawTxt_panel", "rankDownTxt_panel"})
      EXPECT_EQ(shown(r, panel), std::string(panel) == c.panel) << panel;
    EXPECT_EQ(textOf(r, std::string(c.panel) + "/num_txt"), c.num);
    EXPECT_EQ(shown(r, "winIcon_Image"), c.win);
    // There is no icon for a draw: a change of 0 shows the draw panel together with the fail icon.
    EXPECT_EQ(shown(r, "failIcon_Image"), !c.win);
    EXPECT_FALSE(shown(r, "pitchup_Image"));
    // The row writes the outcome into the shared record, so the proxy's report changes merely by
    // being displayed.
    EXPECT_EQ(reports[static_cast<std::size_t>(c.index)]->winFlag, c.win ? 1 : 0);
    EXPECT_EQ(textOf(r, "name_txt"), reports[static_cast<std::size_t>(c.index)]->rivalName);
    ASSERT_TRUE(r->playButton());
    EXPECT_TRUE(r->playButton()->visible());
  }
  ASSERT_TRUE(driver.screenshot(dorvane::testing::tempShot("dorvane-rank-reports.png").string()));
  EXPECT_EQ(textOf(row(view->list(), 1), "level_txt"), "18");
  EXPECT_EQ(textOf(row(view->list(), 1), "time_txt"), "2026-12-27 20:05");

  // An empty reply empties the list: no report is left to replay.
  server.setNextAnswer("selectRankInfo", {{"result", 0}, {"data", json::object()}, {"rankList", {{"info", json::array()}}}});
  RankPKProxy::getInstance().sendRankReportInfo();
  ASSERT_TRUE(runUntil([&] { return server.requestsFor("selectRankInfo").size() == 2 && !athletics.seen.empty(); }));
  driver.runFrames(1);
  EXPECT_EQ(inner(view->list())->numItems(), 0);
  EXPECT_TRUE(inner(view->list())->visibleRenderers().empty());
  view->delPanel();
  EXPECT_EQ(closes, 0) << "the scene's close function is kept, never called";
}

// The escort list reuses the rank report's row, so everything about rank and outcome has to be
// hidden in it.
TEST_F(ReportLists, AnEscortReportShowsNameLevelTimeAndHeadWithNoRankPanel) {
  auto view = open<ABiaoFightVideoListPopuoView>();
  ASSERT_TRUE(view->missingControls().empty());
  ASSERT_TRUE(waitForList(view->list(), 2));
  auto r = row(view->list(), 1);
  ASSERT_TRUE(r);
  EXPECT_EQ(textOf(r, "name_txt"), "青衫客");
  EXPECT_EQ(textOf(r, "level_txt"), "18");
  EXPECT_EQ(textOf(r, "time_txt"), "2026-12-27 18:02");
  for (const char* part : {"rankUpTxt_panel", "rankDrawTxt_panel", "rankDownTxt_panel", "winIcon_Image", "failIcon_Image"})
    EXPECT_FALSE(shown(r, part)) << part;
  ASSERT_TRUE(r->head());
  // The head must sit inside its holder panel, not directly on the row.
  EXPECT_EQ(r->head()->parent(), engine::TestDriver::findIn(r, "rfCardImg_panel").get());
  auto holder = std::dynamic_pointer_cast<engine::DisplayObjectContainer>(engine::TestDriver::findIn(r, "rfCardImg_panel"));
  ASSERT_TRUE(holder);
  // Exactly one child means that filling the row leaves no second head stacked in the holder.
  EXPECT_EQ(holder->numChildren(), 1);
}

// Runs the same steps for both lists; they differ in the interface asked, the fight kind (4 for
// rank, 8 for escort) and the view named on the way back.
TEST_F(ReportLists, EachReplayGoesOutWithItsKindAndComesBackToItsList) {
  struct Case {
    bool escort;
    const char* interfaceName;
    double infoId;
    const char* back;
  };
  for (const Case& c : {Case{false, "showRankInfo", 4101, "athletics_rank_pk_report_view"},
                        Case{true, "showExpressInfo", 5101, "athletics_biao_report_view"}}) {
    SCOPED_TRACE(c.interfaceName);
    // Clears the previous pass's fight, so the checks below cannot be met by what the first replay
    // left behind.
    resetFight();
    scenes.seen.clear();
    // The escort view derives from the rank view, so one base pointer serves both passes.
    std::shared_ptr<AFightVideoListPopuoView> view;
    if (c.escort) view = open<ABiaoFightVideoListPopuoView>();
    else view = open<AFightVideoListPopuoView>();
    // The two lists have different lengths, and the first row is enough here.
    ASSERT_TRUE(runUntil([&] { return inner(view->list()) && inner(view->list())->numItems() > 0; }));
    auto r = row(view->list(), 0);
    ASSERT_TRUE(r && r->playButton());
    ASSERT_TRUE(driver.tap(r->playButton()));
    ASSERT_TRUE(runUntil([&] { return !scenes.seen.empty() && scenes.last() == "scenes_fight_view"; }));
    const auto sent = server.requestsFor(c.interfaceName);
    ASSERT_EQ(sent.size(), 1u);
    // The id belongs to the report in row 0, so the button must send its own row's report.
    EXPECT_EQ(sent[0].body.value("infoId", 0.0), c.infoId);
    const auto& fight = FightProxy::getInstance().currentFightType;
    ASSERT_TRUE(fight);
    EXPECT_EQ(fight->type, c.escort ? 8 : 4);
    EXPECT_EQ(fight->name, "战报录像");
    const FightProxy::Kind* kind = FightProxy::getInstance().kind(fight->type);
    ASSERT_TRUE(kind && kind->back);
    // Invokes the kind's way back by hand instead of letting the replay run to its end.
    kind->back(*fight, nullptr, FightProxy::BackCause::Result);
    EXPECT_EQ(scenes.last(), "scenes_athletics_view");
    // Both kinds return to the same scene; eName in the data is what separates the rank list from
    // the escort list.
    EXPECT_EQ(scenes.seen.back().value("data").value("eName", ""), c.back);
    view->delPanel();
    // Takes the closed view off the root so that the next pass starts with its own view alone.
    root->removeChild(view);
  }
}

}  // namespace
}  // namespace dorvane
