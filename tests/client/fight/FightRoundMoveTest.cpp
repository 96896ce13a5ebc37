// A round merged by moving its values into the running record: the record comes out as a copied
// round leaves it, and the round keeps what the battle screen reads of it afterwards.

#include <gtest/gtest.h>

#include "application/controller/result/TutorialFightShowController.h"
#include "application/vo/object/FightDataObject.h"
#include "tests/client/fight/FightTestSupport.h"

namespace dorvane {
namespace {

using json = nlohmann::json;

class FightRoundMove : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::loadFightTables();
    AppModelList::getInstance().cdataModel().bowOut();
  }
};

void expectSameRecord(const FightDataObject& copied, const FightDataObject& moved, std::size_t round) {
  SCOPED_TRACE(round);
  EXPECT_EQ(moved.a1, copied.a1);
  EXPECT_EQ(moved.a2, copied.a2);
  EXPECT_EQ(moved.p0, copied.p0);
  EXPECT_EQ(moved.p6, copied.p6);
  EXPECT_EQ(moved.e2, copied.e2);
  EXPECT_EQ(moved.e3, copied.e3);
  EXPECT_EQ(moved.e4, copied.e4);
  EXPECT_EQ(moved.e8, copied.e8);
  EXPECT_EQ(moved.p1, copied.p1);
  EXPECT_EQ(moved.mytHp, copied.mytHp);
  EXPECT_EQ(moved.cardShortIDArr, copied.cardShortIDArr);
  EXPECT_EQ(moved.enemyShortIDArr, copied.enemyShortIDArr);
  EXPECT_EQ(moved.shortIDList.size(), copied.shortIDList.size());
  EXPECT_EQ(moved.enemyCardList.size(), copied.enemyCardList.size());
  ASSERT_EQ(moved.enemyList.size(), copied.enemyList.size());
  for (std::size_t i = 0; i < moved.enemyList.size(); ++i) {
    EXPECT_EQ(moved.enemyList[i]->hp, copied.enemyList[i]->hp) << i;
    EXPECT_EQ(moved.enemyList[i]->overCardNum, copied.enemyList[i]->overCardNum) << i;
  }
}

TEST_F(FightRoundMove, RoundsMovedInLeaveTheRecordAsCopiedRoundsDo) {
  json reply = json::object();
  TutorialFightShowController::completeReply(reply);
  // Monster rounds besides the demonstration's player fight: the hit points of later rounds.
  const json monsters = json::array({
      {{"a1", 0}, {"e1", 1}, {"e2", {{"2", 300002}, {"1", 300001}}}, {"e3", {{"1", 0}, {"2", 777}}},
       {"p0", {{"3", 41}}}, {"p1", "3"}},
      {{"a1", 1}, {"e3", {{"2", 100}}}, {"p2", 900}, {"a2", json::array({{{"c1", "1,0"}}})}},
      {{"a1", 0}, {"e3", nullptr}, {"p0", {{"4", 43}}}},
      {{"a1", 1}, {"e3", 5}, {"e5", 3}},
  });
  const json& demo = reply["round"];
  for (const json* rounds : {&demo, &monsters}) {
    FightDataObject copied, moved;
    for (std::size_t i = 0; i < rounds->size(); ++i) {
      const json& round = (*rounds)[i];
      copied.mergeRound(round);
      json given = round;
      moved.mergeRound(std::move(given));
      expectSameRecord(copied, moved, i);
      // The round keeps its keys and scalar values; its plain values went to the record.
      EXPECT_EQ(given.size(), round.size());
      EXPECT_EQ(given.value("a1", -1), round.value("a1", -1));
      if (round.contains("a2")) {
        EXPECT_TRUE(given["a2"].is_null()) << "the actions are the record's now";
      }
    }
  }
}

}  // namespace
}  // namespace dorvane
