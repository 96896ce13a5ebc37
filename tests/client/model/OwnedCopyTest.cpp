// Owned cards and equipment: a table record with the server's copy fields laid over it, under the
// reply's own key names, and the model operations that the reply update builds them with.

#include <gtest/gtest.h>

#include <cmath>

#include "tests/client/model/ModelFixtures.h"

namespace dorvane {
namespace {

using json = nlohmann::json;
using testing::freshModel;
using testing::loadShippedTables;

// Starts each test with the shipped tables and an empty player, then lays server blocks over
// records in two ways. setObject works directly on a looked-up record and leaves the model out of
// it. putCard and putEquip go through the model, which updates the copy owned under that user id
// or builds one from the table, and works out its stats for the level. Copies and counts are kept
// in the shared CDataModel, so it has to be emptied between tests.
class OwnedCopies : public ::testing::Test {
 protected:
  void SetUp() override {
    loadShippedTables();
    freshModel();
  }
  CDataModel& model() { return AppModelList::getInstance().cdataModel(); }
};

TEST_F(OwnedCopies, ReplyKeysMapOntoTheCopyFields) {
  struct Case {
    const char* name;
    json block;
    double id;
    int level, currExp, maxExp, upgradeCount, upgradeCaps;
  };
  // Two sets of key names reach the same fields. A block without a level leaves the record's own
  // 1, as in the row with _level, but a level that is present and not a number becomes 0.
  const Case cases[] = {
      {"reply names", {{"userCardId", 12}, {"cardLevel", 7}, {"cardCurrExp", 30}, {"cardMaxExp", 400}}, 12, 7, 30, 400, 0, 0},
      {"field names", {{"id", 13}, {"level", 8}, {"currExp", 3}, {"maxExp", 4}}, 13, 8, 3, 4, 0, 0},
      {"numbers as text", {{"userCardId", "14"}, {"cardLevel", "9"}, {"upgradeCount", "2"}}, 14, 9, 0, 0, 2, 0},
      {"unknown keys dropped", {{"userCardId", 15}, {"_level", 40}, {"colour", "red"}, {"upgradeCaps", 1}}, 15, 1, 0, 0, 0, 1},
      {"a text that is no number", {{"userCardId", 16}, {"cardLevel", "high"}}, 16, 0, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    // Each block is applied to a card and to a piece of equipment through their common base, so
    // equipment also reads the card key names. The record is looked up anew each time and carries
    // nothing over from the row before.
    for (int kind = 0; kind < 2; ++kind) {
      std::shared_ptr<BaseCardObject> r;
      if (kind == 0) r = CardProxy::getInstance().getCard(100104);
      else r = EquipProxy::getInstance().getEquip(211101);
      ASSERT_TRUE(r);
      r->setObject(c.block);
      const char* what = kind == 0 ? "card" : "equipment";
      EXPECT_DOUBLE_EQ(r->id, c.id) << c.name << " " << what;
      EXPECT_EQ(r->level, c.level) << c.name << " " << what;
      EXPECT_EQ(r->currExp, c.currExp) << c.name << " " << what;
      EXPECT_EQ(r->maxExp, c.maxExp) << c.name << " " << what;
      EXPECT_EQ(r->upgradeCount, c.upgradeCount) << c.name << " " << what;
      EXPECT_EQ(r->upgradeCaps, c.upgradeCaps) << c.name << " " << what;
    }
  }
}

TEST_F(OwnedCopies, APartialBlockChangesOnlyWhatItCarries) {
  CardPtr card = CardProxy::getInstance().getCard(101002);
  card->setObject(json{{"userCardId", 12}, {"cardLevel", 7}, {"cardMaxExp", 90}, {"skill", "700003"}});
  // Carries only the current experience, so the id, level, maximum and skill of the first block
  // have to stay.
  card->setObject(json{{"cardCurrExp", 5}});
  EXPECT_DOUBLE_EQ(card->id, 12);
  EXPECT_EQ(card->level, 7);
  EXPECT_EQ(card->maxExp, 90);
  EXPECT_EQ(card->currExp, 5);
  EXPECT_EQ(card->skill, "700003");
  EXPECT_EQ(card->cardName, "武当道长");
  // Null and non-object blocks copy nothing.
  card->setObject(json());
  card->setObject(json::array({1, 2}));
  EXPECT_EQ(card->level, 7);
}

TEST_F(OwnedCopies, ANewCopyIsBuiltFromItsTemplate) {
  auto put = model().putCard("12", json{{"cardId", 100104}, {"cardLevel", 10}, {"cardMaxExp", 25}});
  ASSERT_TRUE(put.record);
  EXPECT_TRUE(put.added);
  EXPECT_DOUBLE_EQ(put.record->id, 12);
  EXPECT_EQ(put.record->cardName, "镖局伙计");
  EXPECT_EQ(put.record->level, 10);
  // Level 10 is nine steps above level 1, so hp is 207 + 153 = 360 and atk is 60 + 45 = 105.
  EXPECT_EQ(put.record->hp, 207 + 9 * 17);
  EXPECT_EQ(put.record->atk, 60 + 9 * 5);
  EXPECT_EQ(model().cardArray.size(), 1u);
  // The copy was stored under the text "12" and is found by the number 12.
  EXPECT_EQ(model().getCard(12), put.record);
  EXPECT_EQ(model().cardNum.at(100104), 1);

  auto piece = model().putEquip(std::string_view("31"), json{{"equipId", "211101"}, {"cardCurrExp", 6}, {"cardLevel", 3}});
  ASSERT_TRUE(piece.record);
  EXPECT_TRUE(piece.added);
  EXPECT_DOUBLE_EQ(piece.record->id, 31);
  EXPECT_EQ(piece.record->currExp, 6);
  // Level 3 counts as two steps, by the same rule as for cards.
  EXPECT_EQ(piece.record->atk, piece.record->atkBase + 2 * piece.record->atkUpgrade);
  EXPECT_EQ(model().getEquip(31), piece.record);
}

TEST_F(OwnedCopies, AnOwnedCopyIsUpdatedInPlace) {
  CardPtr card = testing::ownCard(12, 100104);
  ASSERT_TRUE(card);
  EXPECT_EQ(card->hp, 207);
  // The block names no cardId and needs none, because the copy is found by its user id.
  auto again = model().putCard(12, json{{"cardLevel", 10}});
  EXPECT_FALSE(again.added);
  // The same record is kept, so pointers taken earlier see the new level and hp.
  EXPECT_EQ(again.record, card);
  EXPECT_EQ(card->level, 10);
  // Worked out again from the table's base values for level 10, 207 + 9 * 17, and not added on top
  // of the old hp.
  EXPECT_EQ(card->hp, 360);
  EXPECT_EQ(model().cardArray.size(), 1u);
  // An update is not a new copy.
  EXPECT_EQ(model().cardNum.at(100104), 1);
  testing::ownCard(13, 100104);
  // Counts go by table id, so two copies with different user ids make 2.
  EXPECT_EQ(model().cardNum.at(100104), 2);
}

TEST_F(OwnedCopies, BlocksNamingNoTemplateStoreNothing) {
  // In turn: an id missing from the table, no id, an id that is no number, a null block and a
  // plain number.
  const json blocks[] = {json{{"cardId", 199999}}, json::object(), json{{"cardId", "abc"}}, json(), json(5)};
  for (const auto& b : blocks) {
    auto put = model().putCard(50, b);
    EXPECT_FALSE(put.record) << b.dump();
    EXPECT_FALSE(put.added);
  }
  // 100104 is a card, so it is no template for equipment.
  EXPECT_FALSE(model().putEquip(51, json{{"equipId", 100104}}).record);
  EXPECT_TRUE(model().cardArray.empty());
  EXPECT_TRUE(model().equipArray.empty());
  // A refused block must not leave even a zero entry in the counts.
  EXPECT_TRUE(model().cardNum.empty());
}

TEST_F(OwnedCopies, PropCountsComeFromThePropText) {
  // Each entry is a prop id and its count. A count of 0 is still stored, while 555555 is not in
  // the prop table and is left out, so four entries make three props.
  model().putPropText("101,3;102,0;990001,5;555555,9");
  ASSERT_EQ(model().propCard.size(), 3u);
  EXPECT_EQ(model().getItem(101)->num, 3);
  EXPECT_EQ(model().getItem(102)->num, 0);
  EXPECT_EQ(model().getItem(990001)->propName, "银币");
  EXPECT_FALSE(model().getItem(555555));
  // Props the text does not name keep their counts; an empty text changes nothing.
  model().putPropText("101,8");
  model().putPropText("");
  model().putPropText(";;,");
  // The new count replaces the old 3 and is not added to it. The text made only of separators held
  // no entry to apply.
  EXPECT_EQ(model().getItem(101)->num, 8);
  EXPECT_EQ(model().getItem(990001)->num, 5);
  EXPECT_EQ(model().propCard.size(), 3u);
}

}  // namespace
}  // namespace dorvane
