// The raid list as veteran01 reaches it by its screen name, against the local test server
// in-process: its counter, filters and rows with the texts they show, no placeholder picture under
// a text, a raid on a cart on the road played back by the battle to its result, and the way back
// to a raid list asked for anew. A screenshot of the list is written to the temporary folder
// (DORVANE_KEEP_SHOTS keeps it). A process of its own: the bottom bar lives for the process.

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "application/model/FightProxy.h"
#include "application/view/PopupViewManager.h"
#include "application/view/fight/FightSceneView.h"
#include "application/view/fight/PVE/components/FightResultView.h"
#include "application/view/ui/components/athletics/AJiebiaoListItemView.h"
#include "application/view/ui/components/athletics/AJiebiaoListPopuoView.h"
#include "application/view/ui/components/athletics/AthleticsSceneManager.h"
#include "engine/display/Image.h"
#include "engine/display/TextField.h"
#include "engine/ui/List.h"
#include "system/utils/tcontrol/TText.h"
#include "system/utils/tcontrol/UIMediator.h"
#include "tests/client/athletics/AthleticsEndToEndSupport.h"

namespace dorvane {
namespace {

class EscortEndToEnd : public testing::AthleticsEndToEndTest {
 protected:
  EscortEndToEnd() : AthleticsEndToEndTest("dorvane-escort-") {}

  std::shared_ptr<AJiebiaoListPopuoView> waitForRaidList(int rows) { return waitForView<AJiebiaoListPopuoView>(rows); }
  static std::shared_ptr<AJiebiaoListItemView> rowOf(const TListPtr& list, int index) {
    return AthleticsEndToEndTest::rowOf<AJiebiaoListItemView>(list, index);
  }
};

TEST_F(EscortEndToEnd, TheVeteranRaidsACartOnTheRoadWatchesTheReplayAndIsBackOnTheRaidList) {
  ASSERT_TRUE(testing::enterHallAs(world, entry, "veteran01", "secret03")) << "the hall did not open";
  ASSERT_FALSE(labels.empty()) << "no label list beside the application directory";
  GameSignals::scenesViewSignal.dispatch(
      Payload::named("scenes_athletics_view").with("data", {{"eName", "athletics_jiebiao_list_view"}}));
  auto raids = waitForRaidList(3);
  ASSERT_TRUE(raids) << "the raid list did not open by its name";
  ASSERT_TRUE(raids->missingControls().empty()) << raids->missingControls().front();
  world.driver.runFrames(2);

  // The texts the screen names, as the fixture's carts fill them.
  EXPECT_EQ(textOf(raids, "enDartJiebiaoView_panel/overTime_txt"), "2");
  struct Row {
    const char* name;
    const char* type;
    const char* robbed;
    const char* time;
  };
  const Row rows[] = {{"铁臂猿", "三级银镖", "0", "00:30:00"},
                      {"青衫客", "五级银镖", "2", "25:01:01"},
                      {"老渔翁", "一级银镖", "1", AJiebiaoListItemView::kDoneText}};
  for (int i = 0; i < 3; ++i) {
    auto row = rowOf(raids->list(), i);
    ASSERT_TRUE(row) << i;
    EXPECT_EQ(row->text("name_txt")->text(), rows[i].name) << i;
    EXPECT_EQ(row->text("type_txt")->text(), rows[i].type) << i;
    EXPECT_EQ(row->text("robbed_txt")->text(), rows[i].robbed) << i;
    EXPECT_EQ(row->text("time_txt")->text(), rows[i].time) << i;
    EXPECT_EQ(row->text("income_txt")->text(), "金钱") << i;
  }
  for (const auto& [control, file, words] :
       {std::tuple{"plunderdart_btn", "res/ui/contestUi.png", "劫镖"}, {"addOverTime_btn", "res/ui/contestUi.png", "+"},
        {"allDart_radio", "res/ui/contestUi.png", "全部"}, {"silverDart_radio", "res/ui/contestUi.png", "银镖"},
        {"businessDart_radio", "res/ui/contestUi.png", "商镖"}})
    EXPECT_EQ(labels.wordsOf(std::string(control) + ".png", file), words) << control;
  testing::expectNothingUnderTexts(raids, labels, "", true);
  shot("raid-list");
  const std::size_t listAsked = world.server.requestCount("selectRobList");

  // The cart on the road is chosen and raided; the server fights it and the battle plays it back.
  ASSERT_TRUE(world.driver.tap(rowOf(raids->list(), 0)));
  ASSERT_TRUE(raids->currentBiaoche());
  ASSERT_TRUE(world.driver.tap(engine::TestDriver::findIn(raids, "plunderdart_btn")));
  ASSERT_TRUE(world.driver.runUntil(
      [&] { return world.server.requestCount("fightRobPvp") == 1 && !GameConfig::getInstance().isRequestServer; }, 1200,
      20))
      << "the raid did not start";
  EXPECT_EQ(world.server.requestsFor("fightRobPvp")[0].body.value("rivalId", 0), 800101);
  const auto& fight = FightProxy::getInstance().currentFightType;
  ASSERT_TRUE(fight);
  EXPECT_EQ(fight->type, 6);
  EXPECT_EQ(fight->startType, 2);
  std::shared_ptr<FightSceneView> battle;
  ASSERT_TRUE(world.driver.runUntil([&] { return (battle = findBattle()) && !battle->rounds.empty(); }, 900, 15))
      << "the battle did not open";
  EXPECT_EQ(battle->rounds.size(), 2u) << "the replay holds the script's rounds";
  ASSERT_TRUE(world.driver.runUntil([&] { return resultView() != nullptr; }, 3000, 30))
      << "the replay never reached its result";

  auto result = resultView();
  ASSERT_TRUE(world.driver.runUntil([&] { return result->panel() && result->panel()->sonDisplay("resultOK_btn"); },
                                    600, 10));
  world.driver.runFrames(30);
  ASSERT_TRUE(world.driver.tap(result->panel()->sonDisplay("resultOK_btn")));
  auto back = waitForRaidList(3);
  ASSERT_TRUE(back) << "not back on the raid list";
  EXPECT_NE(back, raids);
  EXPECT_EQ(world.server.requestCount("selectRobList"), listAsked + 1);
  world.driver.runFrames(2);
  EXPECT_EQ(textOf(back, "enDartJiebiaoView_panel/overTime_txt"), "1") << "the raid used one";
  shot("raid-list-after");
}

}  // namespace
}  // namespace dorvane
