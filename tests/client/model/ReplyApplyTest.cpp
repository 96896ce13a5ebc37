// A veteran's "selServer" reply applied to the model: every owned card and piece of equipment of a
// large update block arrives as a copy of its table row with the block's copy fields laid over it,
// in the block's order, and the lookups by id answer from the lists as they are now.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "application/controller/UpdateController.h"
#include "application/utils/StaticFunctionClass.h"
#include "tests/client/model/ModelFixtures.h"

namespace dorvane {
namespace {

using json = nlohmann::json;
using testing::freshModel;
using testing::loadShippedTables;

// Compares the fields that cards and equipment have in common; both record comparisons below call
// it first. The checks are EXPECTs, so one run reports each field that differs, and `what` names
// the record in the message, since thousands of them are compared.
void expectSameCopyFields(const BaseCardObject& got, const BaseCardObject& want, const std::string& what) {
  EXPECT_DOUBLE_EQ(got.id, want.id) << what;
  EXPECT_EQ(got.uId, want.uId) << what;
  EXPECT_EQ(got.level, want.level) << what;
  EXPECT_EQ(got.currExp, want.currExp) << what;
  EXPECT_EQ(got.maxExp, want.maxExp) << what;
  EXPECT_EQ(got.upgradeCount, want.upgradeCount) << what;
  EXPECT_EQ(got.upgradeCaps, want.upgradeCaps) << what;
  // NaN never equals itself, so EXPECT_EQ would fail on two unset times. The line asks for NaN on
  // both sides, which holds because the test blocks carry no times; a block that sets them would
  // need another comparison here.
  EXPECT_TRUE(std::isnan(got.utime) && std::isnan(want.utime)) << what;
  EXPECT_TRUE(std::isnan(got.ctime) && std::isnan(want.ctime)) << what;
  // hp and atk are not in the block. They are worked out from the finished record, so a mismatch
  // here with equal fields above points to the calculation or the moment it ran.
  EXPECT_EQ(got.hp, want.hp) << what;
  EXPECT_EQ(got.atk, want.atk) << what;
}

void expectSameCard(const CardObject& got, const CardObject& want, const std::string& what) {
  expectSameCopyFields(got, want, what);
  EXPECT_DOUBLE_EQ(got.cardId, want.cardId) << what;
  EXPECT_EQ(got.cardType, want.cardType) << what;
  EXPECT_EQ(got.cardSort, want.cardSort) << what;
  EXPECT_EQ(got.cardCost, want.cardCost) << what;
  EXPECT_EQ(got.cardName, want.cardName) << what;
  EXPECT_EQ(got.cardIconidB, want.cardIconidB) << what;
  EXPECT_EQ(got.cardIconidS, want.cardIconidS) << what;
  EXPECT_EQ(got.cardShadow, want.cardShadow) << what;
  EXPECT_EQ(got.cardSex, want.cardSex) << what;
  EXPECT_EQ(got.cardCamp, want.cardCamp) << what;
  EXPECT_EQ(got.cardRank, want.cardRank) << what;
  EXPECT_EQ(got.cardDescription, want.cardDescription) << what;
  EXPECT_EQ(got.cardBaseProperty, want.cardBaseProperty) << what;
  EXPECT_EQ(got.cardSkills, want.cardSkills) << what;
  EXPECT_EQ(got.hpBase, want.hpBase) << what;
  EXPECT_EQ(got.hpUpgrade, want.hpUpgrade) << what;
  EXPECT_EQ(got.atkBase, want.atkBase) << what;
  EXPECT_EQ(got.atkUpgrade, want.atkUpgrade) << what;
  EXPECT_EQ(got.levelBaseMax, want.levelBaseMax) << what;
  EXPECT_EQ(got.levelUpgradeMax, want.levelUpgradeMax) << what;
  EXPECT_EQ(got.expMultiple, want.expMultiple) << what;
  EXPECT_EQ(got.teamIndex, want.teamIndex) << what;
  EXPECT_EQ(got.fCardIndex, want.fCardIndex) << what;
  EXPECT_EQ(got.skill, want.skill) << what;
}

void expectSameEquip(const EquipObject& got, const EquipObject& want, const std::string& what) {
  expectSameCopyFields(got, want, what);
  EXPECT_DOUBLE_EQ(got.equipId, want.equipId) << what;
  EXPECT_EQ(got.equipType, want.equipType) << what;
  EXPECT_EQ(got.equipStype, want.equipStype) << what;
  EXPECT_EQ(got.equipRank, want.equipRank) << what;
  EXPECT_EQ(got.equipCamp, want.equipCamp) << what;
  EXPECT_EQ(got.equipSort, want.equipSort) << what;
  EXPECT_EQ(got.equipName, want.equipName) << what;
  EXPECT_EQ(got.equipIconidB, want.equipIconidB) << what;
  EXPECT_EQ(got.equipIconidS, want.equipIconidS) << what;
  EXPECT_EQ(got.equipDescription, want.equipDescription) << what;
  EXPECT_EQ(got.equipEffect, want.equipEffect) << what;
  EXPECT_EQ(got.propertyBase, want.propertyBase) << what;
  EXPECT_EQ(got.propertyUpgrade, want.propertyUpgrade) << what;
  EXPECT_EQ(got.hpBase, want.hpBase) << what;
  EXPECT_EQ(got.hpUpgrade, want.hpUpgrade) << what;
  EXPECT_EQ(got.atkBase, want.atkBase) << what;
  EXPECT_EQ(got.atkUpgrade, want.atkUpgrade) << what;
  EXPECT_EQ(got.levelMax, want.levelMax) << what;
  EXPECT_EQ(got.expMultiple, want.expMultiple) << what;
  EXPECT_EQ(got.haveMax, want.haveMax) << what;
  EXPECT_EQ(got.layout_line, want.layout_line) << what;
  EXPECT_EQ(got.layout_pos, want.layout_pos) << what;
}

class ReplyApply : public ::testing::Test {
 protected:
  // Card keys run from 1 to 1600 and so have one to four digits. The card count is also the total
  // the cardNum sums are held against.
  static constexpr int kCards = 1600, kEquips = 800;

  void SetUp() override {
    loadShippedTables();
    freshModel();
    const auto cards = CardProxy::getInstance().getCardList();
    ASSERT_TRUE(cards);
    for (const auto& c : *cards) cardIds_.push_back(static_cast<long long>(c->cardId));
    // Equipment is listed by type, so the ids of types 0, 1 and 2 are gathered into one list.
    for (int type = 0; type < 3; ++type) {
      const auto pieces = EquipProxy::getInstance().getEquipArr(type);
      ASSERT_TRUE(pieces);
      for (const auto& e : *pieces) equipIds_.push_back(static_cast<long long>(e->equipId));
    }
    // The ids are used as a modulus and by fixed places up to 4, so an empty or tiny table must
    // stop here. A fatal failure in SetUp keeps the test body from running.
    ASSERT_GT(cardIds_.size(), 10u);
    ASSERT_GT(equipIds_.size(), 10u);
  }
  CDataModel& model() { return AppModelList::getInstance().cdataModel(); }

  // A block as a veteran's reply carries it: keys of every length (so the map's order is not the
  // order of the ids), numbers sometimes as text, a text field, an unknown key.
  json largeBlock() const {
    json guard = json::object(), equip = json::object();
    for (int i = 0; i < kCards; ++i) {
      // Steps of 7 through more than ten rows give neighbouring entries different rows. For i = 5
      // the entry has key "6", level 6 (turned into the text "6" below), experience 50,
      // upgradeCount 2, upgradeCaps 1 and skill "700003", as 5 % 5 is 0.
      json b = {{"cardId", cardIds_[(i * 7) % cardIds_.size()]}, {"userCardId", 1 + i}, {"cardLevel", 1 + i % 30},
                {"cardCurrExp", i * 10}, {"cardMaxExp", 1000}, {"upgradeCount", i % 3}, {"upgradeCaps", i % 2},
                {"skill", i % 5 ? "" : "700003"}};
      if (i % 4 == 1) b["cardLevel"] = std::to_string(1 + i % 30);
      if (i % 9 == 2) b["colour"] = "red";
      // The JSON object sorts its keys as text, so the cards are walked as "1", "10", "100",
      // "1000", "1001" and not as 1, 2, 3.
      guard[std::to_string(1 + i)] = b;
    }
    // These keys run from 100001 to 110388, six digits throughout, so here text order and number
    // order agree. Each fourth piece, from the first on, has its experience as the text "17".
    for (int i = 0; i < kEquips; ++i)
      equip[std::to_string(100001 + i * 13)] = {{"equipId", equipIds_[(i * 3) % equipIds_.size()]},
                                               {"userCardId", 100001 + i * 13}, {"cardLevel", 1 + i % 20},
                                               {"cardCurrExp", i % 4 ? json(0) : json("17")}, {"cardMaxExp", 500},
                                               {"upgradeCount", 0}, {"upgradeCaps", i % 2}};
    return {{"guardCard", guard}, {"equipCard", equip}};
  }

  // What each block must give, built one record at a time from the tables as a lookup hands them out.
  static CardObject expectedCard(const std::string& key, const json& b) {
    // The record from the proxy is written to directly, so it has to be a copy and not the table's
    // own row. The formulas take the whole record and therefore run last, once setObject has laid
    // the block's level and upgrades over it.
    CardPtr want = CardProxy::getInstance().getCard(b["cardId"].get<long long>());
    want->id = std::stod(key);
    want->setObject(b);
    want->hp = StaticFunctionClass::getCardHpFormula(*want);
    want->atk = StaticFunctionClass::getCardAtkFormula(*want);
    return *want;
  }
  static EquipObject expectedEquip(const std::string& key, const json& b) {
    EquipPtr want = EquipProxy::getInstance().getEquip(b["equipId"].get<long long>());
    want->id = std::stod(key);
    want->setObject(b);
    want->hp = StaticFunctionClass::getEquipHpFormula(*want);
    want->atk = StaticFunctionClass::getEquipAtkFormula(*want);
    return *want;
  }

  // Walks the block and the model's lists side by side, so order is checked along with content.
  // Both keys must be in the block, because reading a const JSON object by key adds nothing. The
  // size checks are fatal so that the index stays inside the lists; they leave this helper, not
  // the calling test.
  void expectModelHolds(const json& block) {
    const json& guard = block["guardCard"];
    const json& equip = block["equipCard"];
    ASSERT_EQ(model().cardArray.size(), guard.size());
    ASSERT_EQ(model().equipArray.size(), equip.size());
    std::size_t i = 0;
    for (auto it = guard.begin(); it != guard.end(); ++it, ++i) {
      const CardPtr& got = model().cardArray[i];
      ASSERT_TRUE(got) << it.key();
      expectSameCard(*got, expectedCard(it.key(), it.value()), "card " + it.key());
      // Compares the pointers: the lookup must give the very record in the list, not an equal
      // copy.
      EXPECT_EQ(model().getCard(std::stod(it.key())), got) << it.key();
    }
    i = 0;
    for (auto it = equip.begin(); it != equip.end(); ++it, ++i) {
      const EquipPtr& got = model().equipArray[i];
      ASSERT_TRUE(got) << it.key();
      expectSameEquip(*got, expectedEquip(it.key(), it.value()), "equipment " + it.key());
      EXPECT_EQ(model().getEquip(std::stod(it.key())), got) << it.key();
    }
  }

  std::vector<long long> cardIds_, equipIds_;
};

TEST_F(ReplyApply, EveryRecordOfALargeBlockIsItsRowWithTheBlockLaidOver) {
  const json block = largeBlock();
  UpdateController::getInstance().updateUser(block);
  expectModelHolds(block);
  long long counted = 0;
  // Sums the counts over the card ids, since many owned cards can share one id. The sum must be
  // 1600, and would reach 3200 after the second apply if cards were counted again.
  for (const auto& [id, n] : model().cardNum) counted += n;
  EXPECT_EQ(counted, kCards);

  // The same block again updates the copies in place: the same records, nothing counted twice.
  const CardPtr first = model().cardArray.front();
  UpdateController::getInstance().updateUser(block);
  expectModelHolds(block);
  EXPECT_EQ(model().cardArray.front(), first);
  counted = 0;
  for (const auto& [id, n] : model().cardNum) counted += n;
  EXPECT_EQ(counted, kCards);

  // Lists emptied behind the model's back (as a bench does between applies) fill anew.
  model().cardArray.clear();
  model().equipArray.clear();
  UpdateController::getInstance().updateUser(block);
  expectModelHolds(block);
  // `first` still owns the old record, so its address cannot have been reused and a different
  // pointer proves a new record.
  EXPECT_NE(model().cardArray.front(), first);
}

TEST_F(ReplyApply, LookupsAnswerFromTheListsAsTheyAreNow) {
  CardPtr a = testing::ownCard(1, cardIds_[0]), b = testing::ownCard(2, cardIds_[1]), c = testing::ownCard(3, cardIds_[2]);
  ASSERT_TRUE(a && b && c);
  // Asks for id 2 before the list changes, so that a place remembered from this lookup would be
  // out of date afterwards.
  ASSERT_EQ(model().getCard(2), b);
  std::weak_ptr<CardObject> gone = b;

  // A record swapped for another in the middle of the list: the list's length and ends are the same.
  CardPtr d = CardProxy::getInstance().getCard(cardIds_[3]);
  d->id = 4;
  // Writes to the list directly, without putCard, so the model is not told. The ids are now 1, 4,
  // 3.
  model().cardArray[1] = d;
  // Drops the test's own handle; the list let go of its one above. The weak handle expires only if
  // nothing else holds the record.
  b.reset();
  EXPECT_TRUE(gone.expired()) << "the index keeps a record the list let go";
  EXPECT_FALSE(model().getCard(2));
  EXPECT_EQ(model().getCard(4), d);

  // Two records swapped in the middle of a longer list.
  CardPtr e = testing::ownCard(5, cardIds_[4]);
  // Turns the ids 1, 4, 3, 5 into 1, 3, 4, 5: same length, same ends, same records, so only the
  // places of 3 and 4 have changed.
  std::swap(model().cardArray[1], model().cardArray[2]);
  EXPECT_EQ(model().getCard(4), d);
  EXPECT_EQ(model().getCard(3), c);
  EXPECT_EQ(model().getCard(5), e);

  // Emptied directly: every record goes with the list, not at the next lookup.
  std::vector<std::weak_ptr<CardObject>> held;
  // Weak handles watch the records without keeping them alive. They are taken before the test's
  // own handles go, and no lookup comes between the clear and the check.
  for (const auto& r : model().cardArray) held.push_back(r);
  a.reset(), c.reset(), d.reset(), e.reset();
  model().cardArray.clear();
  for (const auto& w : held) EXPECT_TRUE(w.expired());
  EXPECT_FALSE(model().getCard(1));

  // The same holds for equipment.
  EquipPtr p = testing::ownEquip(10, equipIds_[0]), q = testing::ownEquip(11, equipIds_[1]);
  EquipPtr r = testing::ownEquip(12, equipIds_[2]);
  ASSERT_EQ(model().getEquip(11), q);
  std::weak_ptr<EquipObject> pieceGone = q;
  EquipPtr s = EquipProxy::getInstance().getEquip(equipIds_[3]);
  s->id = 13;
  // The ids become 10, 13, 12, so 11 must no longer be found and 13 must be, as with the cards.
  model().equipArray[1] = s;
  q.reset();
  EXPECT_TRUE(pieceGone.expired());
  EXPECT_FALSE(model().getEquip(11));
  EXPECT_EQ(model().getEquip(13), s);
}

}  // namespace
}  // namespace dorvane
