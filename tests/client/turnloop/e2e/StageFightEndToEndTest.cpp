// A story stage as a player meets it, against the local test server in-process: veteran01 starts
// stage 810101 at difficulty 1 from the debug console's route, plays two cards a turn against the
// second monster, and fights turn by turn to the result popup, which shows the stage popup's pay
// as the player record gains it, and whose OK returns to the story map.
// The table with two cards played reads as it should: its texts in place, nothing drawn under a
// text.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "application/model/AppModelList.h"
#include "application/model/BrightProxy.h"
#include "application/utils/debug/DebugStatement.h"
#include "application/view/ui/components/card/CardFaceParts.h"
#include "system/utils/tcontrol/TText.h"
#include "tests/client/screens/ScreenChecks.h"
#include "tests/client/support/BattleTestSupport.h"

namespace dorvane {
namespace {

using json = nlohmann::json;

class StageEndToEnd : public testing::LiveBattleFixture {
 protected:
  // The screen checks over the battle as it is drawn. A card face's camp backgrounds (drawn after
  // its name) and the hand box's selection ring (a ring drawn round the box) are not taken as
  // covering.
  void expectReadable(const std::string& moment) {
    const testing::Faults faults =
        testing::screenFaults({world.driver.stage(), world.driver.overlay()}, battle(), labels,
                              {"cardCampBg0_Image", "cardCampBg1_Image", "cardCampBg2_Image", "xuanpaiguangquan"});
    EXPECT_TRUE(faults.empty()) << moment << ":" << testing::joined(faults);
  }
};

TEST_F(StageEndToEnd, VeteranPlaysTheFirstStageTurnByTurnToItsResult) {
  // A line-up of three heroes the card table knows: the veteran's first card and two spares.
  world.server.withState([](testserver::GameState& s) {
    s.playerData(*s.findRole(1003, 8001))["cardList"] = "1,11,12,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0";
  });
  ASSERT_TRUE(testing::enterHallAs(world, entry, "veteran01", "secret03")) << "the hall did not open";
  const auto& me = AppModelList::getInstance().cdataModel().userObject;
  const auto silverBefore = me->money2;
  const auto expBefore = me->exp;
  const int vitBefore = me->currVit;
  // The build's switch for automatic fights is off here.
  GameConfig::getInstance().isOpenAutoFight = false;
  ASSERT_TRUE(DebugStatement::getInstance().fightStarter);
  DebugStatement::getInstance().fightStarter(1, {{"pid", 810101}, {"plevel", 1}});
  ASSERT_TRUE(world.driver.runUntil([&] { return battle() != nullptr; }, 1200, 20)) << "no battle opened";
  auto view = battle();
  ASSERT_TRUE(view->missingControls().empty()) << view->missingControls().front();
  ASSERT_TRUE(world.driver.runUntil([&] { return testing::turnReady(*view); }, 900, 20)) << "the first turn never came";
  world.driver.runFrames(30);
  expectReadable("the ready phase");

  const json init = world.server.requestsFor("initPve").front().body;
  EXPECT_EQ(init.value("pointId", 0), 810101);
  EXPECT_EQ(init.value("pointType", 0), 1);
  EXPECT_EQ(view->fightRound->b4, "30001011;30001012") << "the stage's day and night backdrops";

  auto text = [&](const std::string& path) {
    auto t = std::dynamic_pointer_cast<TText>(engine::TestDriver::findIn(view->fight_panel, path));
    return t ? t->text() : "<no " + path + ">";
  };
  EXPECT_EQ(text("roundNum_txt"), "1");
  EXPECT_EQ(text("cardNum_txt"), std::to_string(view->fightRound->p3) + "/" + std::to_string(view->fightRound->p4));
  EXPECT_EQ(text("cardNum_txt"), "9/12");
  // The player's HP is the line-up's, as the line-up screen adds it up: each hero's and each worn
  // piece's HP.
  int lineUpHp = 0;
  const auto& model = AppModelList::getInstance().cdataModel();
  for (const auto& [slot, hero] : model.teamList) {
    if (!hero) continue;
    lineUpHp += hero->hp;
    if (const auto worn = model.getTeamLineEquip(slot))
      for (const auto& [place, piece] : *worn)
        if (piece && piece->hp > 0) lineUpHp += piece->hp;
  }
  EXPECT_GT(lineUpHp, 0);
  EXPECT_EQ(text("myHp_txt"), "HP:" + std::to_string(lineUpHp));
  // Without automatic fights only the end of the turn is offered.
  EXPECT_FALSE(view->autofight_btn->visible());
  EXPECT_TRUE(view->atthebell_btn->visible());
  EXPECT_FALSE(view->passFight_btn->visible());
  EXPECT_FALSE(view->startFight_btn->visible());
  ASSERT_EQ(view->fightRound->enemyList.size(), 2u);
  const auto second = view->fightRound->enemyList[1];
  // Each figure gets its picture, sized to its slot, and the small HP bar centred 6 points below.
  ASSERT_TRUE(world.driver.runUntil([&] { return second->bodyImg && second->bodyImgHpBar; }, 120, 10));
  const float slotW = CardFaceParts::layoutWidth(*second->imgContainer);
  const float slotH = CardFaceParts::layoutHeight(*second->imgContainer);
  EXPECT_FLOAT_EQ(second->bodyImg->width(), slotW);
  EXPECT_FLOAT_EQ(second->bodyImg->height(), slotH);
  EXPECT_FLOAT_EQ(second->bodyImgHpBar->y(), slotH + 6);
  EXPECT_FLOAT_EQ(second->bodyImgHpBar->x(), (slotW - CardFaceParts::layoutWidth(*second->bodyImgHpBar)) / 2);

  int turns = 0;
  bool shot = false;
  while (!result() && turns < 8) {
    ++turns;
    const std::vector<int> ids = testing::handIds(*view);
    ASSERT_GE(ids.size(), 2u) << "turn " << turns;
    for (std::size_t i = 0; i < 2; ++i) {
      auto box = view->getCardBoxItem(ids[i]);
      ASSERT_TRUE(world.driver.tap(box->handCardView));
      world.driver.runFrames(8);
      EXPECT_TRUE(box->isPlayed) << "turn " << turns << ": card " << ids[i] << " in box " << box->boxIndex;
    }
    if (second->imgContainer && second->hp > 0 && second->imgContainer->visible()) {
      ASSERT_TRUE(world.driver.tap(second->imgContainer));
      world.driver.runFrames(2);
    }
    EXPECT_EQ(view->playedMCArr.size(), 2u) << "turn " << turns;
    if (!shot) {
      shot = true;
      EXPECT_TRUE(view->startFight_btn->visible());
      EXPECT_FALSE(view->atthebell_btn->visible());
      EXPECT_EQ(text("enemyInfo_panel/name_txt"), "山道响马") << "the tapped monster in the info panel";
      ASSERT_FALSE(labels.empty()) << "no label list beside the application directory";
      testing::expectNothingUnderTexts(view, labels);
      expectReadable("the table with two cards played");
      ASSERT_NO_FATAL_FAILURE(testing::saveShot(world.driver, "dorvane-stage-two-cards.png"));
    }
    const std::size_t sent = world.server.requestCount("fightPve");
    const auto turn = testing::turnCommand(*view);
    ASSERT_TRUE(world.driver.tap(view->startFight_btn));
    ASSERT_TRUE(world.driver.runUntil([&] { return world.server.requestCount("fightPve") == sent + 1; }, 300, 20));
    // The round plays, then the next turn is dealt (or the result opens).
    ASSERT_TRUE(world.driver.runUntil(
        [&] {
          return testing::turnPlayed(*view, turn);
        },
        1800, 30))
        << "turn " << turns;
  }
  ASSERT_TRUE(result()) << "no result after " << turns << " turns";
  EXPECT_EQ(world.server.requestCount("fightPve"), static_cast<std::size_t>(turns)) << "one request a turn";
  const json last = world.server.requestsFor("fightPve").front().body;
  EXPECT_EQ(last.value("monsterId", 0), second->shortId);

  ASSERT_TRUE(world.driver.runUntil([&] { return result()->panel() != nullptr; }, 300, 20));
  world.driver.runFrames(60);  // past the pop-in
  expectReadable("the result");
  ASSERT_NO_FATAL_FAILURE(testing::saveShot(world.driver, "dorvane-stage-result.png"));
  // The win pays what the stage popup promised for 普通 (34 silver, 25 experience) and takes one
  // fight's stamina, and the player record follows.
  auto resultText = [&](const std::string& path) {
    auto t = std::dynamic_pointer_cast<TText>(engine::TestDriver::findIn(result()->panel(), path));
    return t ? t->text() : "<no " + path + ">";
  };
  EXPECT_EQ(resultText("frCoin_panel/num_txt"), "34");
  EXPECT_EQ(resultText("frExp_panel/num_txt"), "25");
  EXPECT_EQ(me->money2, silverBefore + 34);
  EXPECT_EQ(me->exp, expBefore + 25);
  EXPECT_EQ(me->currVit, vitBefore - 2);
  int maps = 0;
  auto c = GameSignals::scenesViewSignal.add([&](const Payload& p) { maps += p.name() == "scenes_bright_view"; });
  ASSERT_TRUE(world.driver.tap(result()->panel()->sonDisplay("resultOK_btn")));
  world.driver.runFrames(30);
  EXPECT_EQ(maps, 1) << "OK returns to the story map";
}

}  // namespace
}  // namespace dorvane
