// The fight records: the demonstration reply merged round by round into the running record, the
// merge rules for later rounds and monster fights, and the action record's conversions.

#include <gtest/gtest.h>

#include "application/controller/result/TutorialFightShowController.h"
#include "application/vo/object/ActionObject.h"
#include "application/vo/object/FightActionObject.h"
#include "application/vo/object/FightDataObject.h"
#include "application/vo/object/FightTypeObject.h"
#include "tests/client/fight/FightTestSupport.h"

namespace dorvane {
namespace {

using json = nlohmann::json;

class FightRecords : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::loadFightTables();
    AppModelList::getInstance().cdataModel().bowOut();
  }
};

TEST_F(FightRecords, TheDemoReplysFirstRoundGivesBothSidesWhateverRoundTheServerSent) {
  json reply = {{"result", 0}, {"round", json::array({{{"a1", 2}, {"f0", 1}}})}};
  TutorialFightShowController::completeReply(reply);
  EXPECT_EQ(reply["type"], 2);
  EXPECT_EQ(reply["isAuto"], 1);
  ASSERT_EQ(reply["round"].size(), 5u);
  EXPECT_EQ(reply["round"][0]["b4"], "30000001;30000002");

  FightDataObject record;
  record.mergeRound(reply["round"][0]);
  for (int id = 1; id <= 16; ++id) {
    auto entry = record.shortIDToRealId(id);
    ASSERT_TRUE(entry) << id;
    EXPECT_EQ(entry->type, id <= 8 ? 3 : 1) << id;
  }
  EXPECT_FALSE(record.shortIDToRealId(0));
  EXPECT_FALSE(record.shortIDToRealId(-1));
  ASSERT_EQ(record.enemyList.size(), 1u);
  const EnemyObject& rival = *record.enemyList[0];
  EXPECT_EQ(rival.shortId, -1);
  EXPECT_EQ(rival.type, 2);
  EXPECT_EQ(rival.hp, 64210);
  EXPECT_EQ(rival.tHp, 64210);
  EXPECT_EQ(rival.overCardNum, 8);
  EXPECT_EQ(rival.totalCardNum, 8);
  EXPECT_EQ(rival.iconidB, 15052005);
  EXPECT_EQ(record.mytHp, 55217);
  EXPECT_EQ(record.enemyCardList.size(), 8u);
  ASSERT_TRUE(record.getEnemyCard(8001286));
  EXPECT_EQ(record.getEnemyCard(8001286)->fCardIndex, 7);
  EXPECT_EQ(record.getEnemyCard(8001286)->cardId, 110507);

  record.updataMyCardPile();
  ASSERT_EQ(record.myCardPile.size(), 3u);
  for (const auto& card : record.myCardPile) EXPECT_EQ(card->level, 55);
  EXPECT_EQ(record.myCardPile[0]->fCardIndex, 11);
  EXPECT_EQ(record.myCardPile[0]->cardId, 100510);
  EXPECT_EQ(record.myCardPile[2]->id, 8001177);

  // A battle round keeps the line-ups and brings the next hand and the cards left.
  record.mergeRound(reply["round"][1]);
  record.updataMyCardPile();
  EXPECT_EQ(record.a1, 1);
  EXPECT_EQ(record.p3, 7);
  EXPECT_EQ(record.p4, 8);
  EXPECT_EQ(record.b4, "30000001;30000002");
  EXPECT_EQ(record.myCardPile[0]->fCardIndex, 12);
  EXPECT_EQ(record.enemyList.size(), 1u);
  EXPECT_EQ(record.a2.size(), 6u);
}

TEST_F(FightRecords, ARoundWithoutTheArenaRowLeavesTheBackdropUnset) {
  GameConfig::getInstance().setPVPArenafBgXml(nullptr);
  json reply = json::object();
  TutorialFightShowController::completeReply(reply);
  EXPECT_FALSE(reply["round"][0].contains("b4"));
  json none = nullptr;
  TutorialFightShowController::completeReply(none);
  EXPECT_TRUE(none.is_null());
}

TEST_F(FightRecords, LaterRoundsUpdateOnlyWhatTheyCarry) {
  // Monsters 300001 and 300002 of the shipped table; the first round sends one HP of 0.
  FightDataObject record({{"a1", 0}, {"e1", 1}, {"e2", {{"2", 300002}, {"1", 300001}, {"10", 99999999}}},
                          {"e3", {{"1", 0}, {"2", 777}}}, {"p0", {{"3", 41}}}, {"p1", "3"}});
  ASSERT_EQ(record.enemyList.size(), 3u);
  // Short ids in numeric order, whatever order the keys were sent in.
  EXPECT_EQ(record.enemyShortIDArr, (std::vector<int>{1, 2, 10}));
  const int tableHp = MonsterProxy::getInstance().getMonster(300001)->monsterHp;
  EXPECT_EQ(record.getEnemy(1)->hp, tableHp);
  EXPECT_EQ(record.getEnemy(2)->tHp, 777);
  // A monster missing from the table still stands, without name or HP.
  EXPECT_EQ(record.getEnemy(10)->name, "");
  EXPECT_EQ(record.getEnemy(10)->hp, 0);
  EXPECT_EQ(record.p2, -1);
  EXPECT_EQ(record.mytHp, -1);

  record.mergeRound({{"a1", 1}, {"e3", {{"2", 100}, {"7", 5}}}, {"p2", 900}, {"p0", {{"3", 42}, {"4", 43}}}});
  EXPECT_EQ(record.getEnemy(2)->hp, 100);
  EXPECT_EQ(record.getEnemy(2)->tHp, 777);
  EXPECT_EQ(record.mytHp, 900);
  EXPECT_EQ(record.shortIDToRealId(3)->realId, 42);
  EXPECT_EQ(record.cardShortIDArr, (std::vector<int>{3, 4}));
  EXPECT_EQ(record.p1, "3");

  // The end round's result keys are no fields of the record.
  record.mergeRound({{"a1", 2}, {"f0", 1}, {"f2", 50}, {"p2", 400}});
  EXPECT_EQ(record.a1, 2);
  EXPECT_EQ(record.mytHp, 900);
  EXPECT_EQ(record.p2, 400);
  EXPECT_FALSE(record.hasField("f2"));
}

TEST_F(FightRecords, TheHandComesFromThePlayersOwnCardsWithoutP6) {
  auto& model = AppModelList::getInstance().cdataModel();
  model.putCard(5001, {{"cardId", 100101}, {"cardLevel", 4}});
  FightDataObject record({{"p0", {{"1", 5001}, {"2", 5002}}}, {"p1", "2,1,9"}});
  record.updataMyCardPile();
  // Short id 2 names a card the player lacks and 9 has no entry: both are left out.
  ASSERT_EQ(record.myCardPile.size(), 1u);
  EXPECT_EQ(record.myCardPile[0], model.getCard(5001));
  EXPECT_EQ(record.myCardPile[0]->fCardIndex, 1);
  // A round without p1 keeps the hand.
  record.mergeRound({{"a1", 0}});
  record.updataMyCardPile();
  EXPECT_EQ(record.myCardPile.size(), 1u);
}

TEST_F(FightRecords, ActionsReadTheirIntegersAlsoFromText) {
  FightActionObject action({{"c1", "713007,1"}, {"c2", "14"}, {"d1", "1"}, {"e5", "7"}, {"d2", "-1,26488"}});
  EXPECT_EQ(action.c2, 14);
  EXPECT_EQ(action.d1, 1);
  EXPECT_EQ(action.e5, 7);
  EXPECT_EQ(action.skillId(), 713007);
  EXPECT_EQ(action.step(), 1);
  EXPECT_EQ(action.c3, "0");
  FightActionObject reveal(json{{"c1", "-1,0"}});
  EXPECT_EQ(reveal.skillId(), -1);
  EXPECT_EQ(FightActionObject().skillId(), 0);

  // A composite effect's step reads its process list from the element's JSON text.
  ActionObject step(json{{"process", "[[0,1],[2,3]]"}, {"layer", "2"}});
  EXPECT_EQ(step.process.size(), 2u);
  EXPECT_EQ(step.layer, 2);
  EXPECT_EQ(step.fps, 30);
  EXPECT_TRUE(ActionObject(json{{"process", "[broken"}}).process.empty());
}

TEST_F(FightRecords, AStartRequestKeepsItsDataWithFunctions) {
  FightTypeObject fight({{"name", "正常PVE"}, {"type", "10"}, {"startType", 1}, {"data", {{"level", 3}}}});
  EXPECT_EQ(fight.type, 10);
  ASSERT_TRUE(fight.data);
  EXPECT_EQ(fight.data->value("level"), 3);
  EXPECT_FALSE(FightTypeObject().data);
  EXPECT_EQ(FightTypeObject().type, 1);
}

}  // namespace
}  // namespace dorvane
