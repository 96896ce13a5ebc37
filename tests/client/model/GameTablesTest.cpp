// The card, equipment, skill, monster and prop tables as their owners answer lookups: every
// lookup a new record, keys compared as text, and bad or missing data giving the empty answer.

#include <gtest/gtest.h>

#include <set>

#include "tests/client/model/ModelFixtures.h"

namespace dorvane {
namespace {

using testing::loadShippedTables;
using testing::xmlOf;

// Hands the shipped tables to the process-wide proxies before each test, so a test may swap in a
// small table or none without affecting the next. Single lookups are checked for fresh records,
// while list lookups must tell a missing table, which gives no list, from a filter that matches no
// row, which gives an empty one. Props answer an unknown id differently from the other tables, and
// the default attack is a single shared record.
class GameTables : public ::testing::Test {
 protected:
  void SetUp() override { loadShippedTables(); }
};

TEST_F(GameTables, TwoLookupsOfOneIdGiveTwoDistinctRecords) {
  CardPtr a = CardProxy::getInstance().getCard(100104);
  CardPtr b = CardProxy::getInstance().getCard(100104);
  ASSERT_TRUE(a && b);
  EXPECT_NE(a.get(), b.get());
  // Changes one copy, then checks both its twin and a new lookup, since either the records or the
  // table behind them could be shared.
  a->level = 9;
  a->cardName = "changed";
  EXPECT_EQ(b->level, 1);
  EXPECT_EQ(CardProxy::getInstance().getCard(100104)->cardName, "镖局伙计");

  EquipPtr e1 = EquipProxy::getInstance().getEquip(211101);
  EquipPtr e2 = EquipProxy::getInstance().getEquip(211101);
  ASSERT_TRUE(e1 && e2);
  EXPECT_NE(e1.get(), e2.get());

  ItemPtr i1 = ItemProxy::getInstance().getItem(990002);
  // The count belongs to the returned record, so the next lookup starts from 0 again.
  i1->num = 40;
  EXPECT_EQ(ItemProxy::getInstance().getItem(990002)->num, 0);
}

TEST_F(GameTables, RowsAreReadIntoTheirFields) {
  CardPtr card = CardProxy::getInstance().getCard(101002);
  ASSERT_TRUE(card);
  EXPECT_DOUBLE_EQ(card->cardId, 101002);
  EXPECT_EQ(card->cardName, "武当道长");
  EXPECT_EQ(card->cardCamp, 0);
  EXPECT_EQ(card->cardRank, 4);
  // The skill text stays as written in the row, separators included; it is not split at this
  // point.
  EXPECT_EQ(card->cardSkills, "700003,1;709002,10");
  EXPECT_EQ(card->levelBaseMax, 40);
  // Owned-copy fields are not in the table.
  EXPECT_FALSE(card->isOwned());
  EXPECT_EQ(card->level, 1);

  EquipPtr equip = EquipProxy::getInstance().getEquip(211104);
  ASSERT_TRUE(equip);
  EXPECT_EQ(equip->equipType, 0);
  EXPECT_EQ(equip->equipRank, 3);
  EXPECT_EQ(equip->haveMax, 5);

  ItemPtr silver = ItemProxy::getInstance().getItem(990002);
  EXPECT_EQ(silver->propId, 990002);
  EXPECT_EQ(silver->propName, "元宝");
  EXPECT_EQ(silver->propIcon, 51000004);
  EXPECT_EQ(silver->num, 0);
}

TEST_F(GameTables, ShippedPropsHoldTheFourCurrencies) {
  struct Row {
    long long id;
    const char* name;
    int icon;
    const char* description;
  };
  // The last two rows share icon 51000010, so an icon does not identify a prop.
  const Row rows[] = {{990001, "银币", 51000003, "获得1个银币包"},
                      {990002, "元宝", 51000004, "获得1个元宝"},
                      {990003, "声望", 51000010, "获得一点声望"},
                      {990004, "消费积分", 51000010, "获得一点消费积分"}};
  for (const auto& r : rows) {
    ItemPtr item = ItemProxy::getInstance().getItem(r.id);
    EXPECT_EQ(item->propId, r.id);
    EXPECT_EQ(item->propName, r.name) << r.id;
    EXPECT_EQ(item->propIcon, r.icon) << r.id;
    EXPECT_EQ(item->description, r.description) << r.id;
  }
}

TEST_F(GameTables, ListLookupsSortBySortKeyAndAnEmptyCampGivesAnEmptyList) {
  for (int camp = 0; camp <= 2; ++camp) {
    auto list = CardProxy::getInstance().getCardArr(camp);
    ASSERT_TRUE(list);
    // Without this check an empty list would pass the loop below without testing anything.
    ASSERT_FALSE(list->empty()) << camp;
    std::set<int> ranks;
    for (std::size_t i = 0; i < list->size(); ++i) {
      EXPECT_EQ((*list)[i]->cardCamp, camp);
      ranks.insert((*list)[i]->cardRank);
      if (i > 0) {
        // Neighbours may have equal keys, so the order is checked as not falling rather than
        // strictly rising.
        EXPECT_LE((*list)[i - 1]->cardSort, (*list)[i]->cardSort);
      }
    }
    // Every camp has every rank, for the later screens.
    EXPECT_EQ(ranks, (std::set<int>{1, 2, 3, 4, 5})) << camp;
  }
  // No row has camp 3. The list is still there, only empty, so a caller can loop over it as long
  // as the table is loaded.
  auto none = CardProxy::getInstance().getCardArr(3);
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->empty());

  for (int type = 0; type <= 2; ++type) {
    auto list = EquipProxy::getInstance().getEquipArr(type);
    ASSERT_TRUE(list);
    // Every kind has every rank, for the faces of every screen.
    std::set<int> ranks;
    // The set drops repeats, so the check below asks that ranks 1 to 5 all occur and that no other
    // does, whatever the number of pieces.
    for (const auto& e : *list) ranks.insert(e->equipRank);
    EXPECT_EQ(ranks, (std::set<int>{1, 2, 3, 4, 5})) << type;
  }
  auto noType = EquipProxy::getInstance().getEquipArr(7);
  ASSERT_TRUE(noType);
  EXPECT_TRUE(noType->empty());
}

TEST_F(GameTables, EqualSortKeysKeepFileOrder) {
  CardProxy& cards = CardProxy::getInstance();
  // The sort keys in file order are 2, 1, 2. Card 100002 moves to the front, and 100001 stays
  // ahead of 100003 although their keys are equal, which needs a stable sort.
  cards.setCardList(xmlOf(R"(<cards><version>1</version>
      <card cardId="100001" cardSort="2" cardCamp="0"/>
      <card cardId="100002" cardSort="1" cardCamp="0"/>
      <card cardId="100003" cardSort="2" cardCamp="0"/></cards>)"));
  auto list = cards.getCardList();
  ASSERT_TRUE(list);
  ASSERT_EQ(list->size(), 3u);
  EXPECT_DOUBLE_EQ((*list)[0]->cardId, 100002);
  EXPECT_DOUBLE_EQ((*list)[1]->cardId, 100001);
  EXPECT_DOUBLE_EQ((*list)[2]->cardId, 100003);
}

TEST_F(GameTables, NameLookupsMatchExactly) {
  CardPtr card = CardProxy::getInstance().isCardName("少林武僧");
  // Despite its name, this lookup returns the record itself, or null when no name matches.
  ASSERT_TRUE(card);
  EXPECT_DOUBLE_EQ(card->cardId, 100102);
  // This is the beginning of the name found above, so matching by prefix or by part would wrongly
  // find a card.
  EXPECT_FALSE(CardProxy::getInstance().isCardName("少林"));
  EquipPtr equip = EquipProxy::getInstance().isEquipName("屠龙刀");
  ASSERT_TRUE(equip);
  EXPECT_DOUBLE_EQ(equip->equipId, 211106);
}

TEST_F(GameTables, AnIdOfNeitherTableFindsNothingInEither) {
  // 990001 is a prop id, so it belongs to neither the card table nor the equipment table.
  EXPECT_FALSE(CardProxy::getInstance().getCard(990001));
  EXPECT_FALSE(EquipProxy::getInstance().getEquip(990001));
  // Card ids are not equipment ids and the other way round.
  EXPECT_FALSE(EquipProxy::getInstance().getEquip(100104));
  EXPECT_FALSE(CardProxy::getInstance().getCard(211101));
}

TEST_F(GameTables, SkillsBuildTheirJointCardList) {
  SkillPtr ordinary = SkillProxy::getInstance().getSkill(700001);
  ASSERT_TRUE(ordinary);
  EXPECT_EQ(ordinary->grout, "0");
  // A joint text of "0" marks an ordinary skill and leaves the list without a value, which differs
  // from a list that holds 0.
  EXPECT_FALSE(ordinary->groutArr.has_value());
  EXPECT_EQ(ordinary->skillName, "横扫千军");
  EXPECT_EQ(ordinary->skillRate, 1500);

  SkillPtr joint = SkillProxy::getInstance().getSkill(710001);
  // Both the record and its optional list are checked before the list is dereferenced below.
  ASSERT_TRUE(joint && joint->groutArr);
  EXPECT_EQ(*joint->groutArr, (std::vector<int>{101005, 111005}));

  // An empty joint text is a list of the single id 0.
  SkillProxy::getInstance().setSkillList(xmlOf(R"(<skills><skill skillId="700009" grout=""/></skills>)"));
  SkillPtr empty = SkillProxy::getInstance().getSkill(700009);
  // The list has a value here although the text names no card, so a present list alone does not
  // prove that there are joint cards.
  ASSERT_TRUE(empty && empty->groutArr);
  EXPECT_EQ(*empty->groutArr, std::vector<int>{0});
}

TEST_F(GameTables, TheDefaultAttackIsOneSharedRecord) {
  SkillPtr first = SkillProxy::getInstance().getDefaultAtkSkill();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->skillId, 0);
  EXPECT_EQ(first->skillType, 0);
  EXPECT_EQ(first->skillName, "默认攻击");
  // Written through one pointer and read back through a new call: unlike table lookups, a change
  // here is seen by every later caller.
  first->inCard = 100104;
  EXPECT_EQ(SkillProxy::getInstance().getDefaultAtkSkill()->inCard, 100104);
  EXPECT_EQ(SkillProxy::getInstance().getDefaultAtkSkill().get(), first.get());

  // A broken file keeps the battle's default attack.
  SkillProxy::getInstance().setDefaultAtkSkill(nlohmann::json("not an object"));
  // The same pointer comes back, so the bad input neither cleared nor rebuilt the record.
  EXPECT_EQ(SkillProxy::getInstance().getDefaultAtkSkill().get(), first.get());
}

TEST_F(GameTables, AMonsterGroupGivesItsMembers) {
  MonsterTeamPtr group = MonsterProxy::getInstance().getMonsterTeam(860012);
  ASSERT_TRUE(group);
  EXPECT_EQ(group->monsterGroupMember, "301002,301003");
  // The member text is split at the commas and keeps its order.
  EXPECT_EQ(group->memberIds(), (std::vector<int>{301002, 301003}));

  // A repeated member stays repeated, in order.
  auto members = MonsterProxy::getInstance().getMonsterTeamMembers(860001);
  ASSERT_EQ(members.size(), 2u);
  EXPECT_EQ(members[0]->monsterId, 300001);
  EXPECT_EQ(members[1]->monsterId, 300001);
  // Both members have id 300001 but are separate records, so changing one in a fight leaves the
  // other as it was.
  EXPECT_NE(members[0].get(), members[1].get());

  MonsterPtr monster = MonsterProxy::getInstance().getMonster(301003);
  ASSERT_TRUE(monster);
  EXPECT_EQ(monster->monsterName, "血手人屠");
  EXPECT_EQ(monster->monsterSkill, "706001,708001");
  EXPECT_EQ(monster->atk, 0);

  EXPECT_FALSE(MonsterProxy::getInstance().getMonster(399999));
  EXPECT_FALSE(MonsterProxy::getInstance().getMonsterTeam(869999));
  // An unknown group gives an empty member list, while the group lookup itself gives null.
  EXPECT_TRUE(MonsterProxy::getInstance().getMonsterTeamMembers(869999).empty());
}

TEST_F(GameTables, AnUnknownPropGivesARecordWithIdZero) {
  ItemPtr unknown = ItemProxy::getInstance().getItem(123456);
  // Unlike cards, equipment and monsters, a missing prop does not give null. Callers have to test
  // propId for 0 instead of testing the pointer.
  ASSERT_TRUE(unknown);
  EXPECT_EQ(unknown->propId, 0);
  EXPECT_EQ(unknown->propName, "");
  EXPECT_EQ(unknown->propIcon, 0);
  // Ids arrive as text in reward entries and prop lists.
  EXPECT_EQ(ItemProxy::getInstance().getItem(std::string_view("990001"))->propName, "银币");
  // A text that is no number ends in the same record with id 0 as an unknown id.
  EXPECT_EQ(ItemProxy::getInstance().getItem(std::string_view("silver"))->propId, 0);
}

TEST_F(GameTables, APropTableWithoutRowsKeepsTheEarlierIndex) {
  // Three inputs without usable rows follow: a table with only a version, a file cut off in the
  // middle, and null. None of them clears the index, whereas a null card table removes the cards.
  ItemProxy::getInstance().setItemList(xmlOf("<props><version>1</version></props>"));
  EXPECT_EQ(ItemProxy::getInstance().getItem(990003)->propName, "声望");
  ItemProxy::getInstance().setItemList(xmlOf("<props><prop"));
  EXPECT_EQ(ItemProxy::getInstance().getItem(990003)->propName, "声望");
  ItemProxy::getInstance().setItemList(nullptr);
  EXPECT_EQ(ItemProxy::getInstance().getItem(990003)->propName, "声望");
  // A later row of one id replaces an earlier one.
  ItemProxy::getInstance().setItemList(
      xmlOf(R"(<props><prop propId="7" propName="a"/><prop propId="7" propName="b"/></props>)"));
  EXPECT_EQ(ItemProxy::getInstance().getItem(7)->propName, "b");
  // A table that does have rows replaces the whole index instead of adding to it, so the shipped
  // props are gone once id 7 has been loaded.
  EXPECT_EQ(ItemProxy::getInstance().getItem(990003)->propId, 0);
}

TEST_F(GameTables, BadRowsReadTolerantly) {
  // The second row mixes a word and an empty text in number fields with attributes that belong to
  // owned copies, to show that neither costs the row its good fields.
  CardProxy::getInstance().setCardList(xmlOf(R"(<cards>
      <card cardId="05" cardName="zero five"/>
      <card cardId="100900" cardRank="three" hpBase="" cardName="odd" level="30" id="4" teamIndex="2"/>
    </cards>)"));
  // Keys are compared as text: "05" is not 5.
  EXPECT_FALSE(CardProxy::getInstance().getCard(5));
  CardPtr odd = CardProxy::getInstance().getCard(100900);
  ASSERT_TRUE(odd);
  // A value that is no number reads as 0, and so does the empty hpBase; the row itself is kept.
  EXPECT_EQ(odd->cardRank, 0);
  EXPECT_EQ(odd->hpBase, 0);
  EXPECT_EQ(odd->cardName, "odd");
  // Run-time fields never come from a table row.
  EXPECT_EQ(odd->level, 1);
  EXPECT_FALSE(odd->isOwned());
  EXPECT_EQ(odd->teamIndex, 0);

  // A file that does not parse is no table.
  CardProxy::getInstance().setCardList(xmlOf("<cards><card cardId="));
  EXPECT_FALSE(CardProxy::getInstance().getCard(100104));
  // Card 100104 was not in the hand-made table either, so it is the missing list that shows the
  // table itself is gone.
  EXPECT_FALSE(CardProxy::getInstance().getCardList());
}

TEST_F(GameTables, LookupsWithoutATableGiveNothing) {
  CardProxy::getInstance().setCardList(nullptr);
  // The equipment proxy takes its table through a method of the same name as the card proxy's.
  EquipProxy::getInstance().setCardList(nullptr);
  SkillProxy::getInstance().setSkillList(nullptr);
  MonsterProxy::getInstance().setMonsterList(nullptr);
  MonsterProxy::getInstance().setMonsterTeamList(nullptr);
  EXPECT_FALSE(CardProxy::getInstance().getCard(100104));
  // No list at all, in contrast to the empty list that a loaded table gives for an unknown camp.
  EXPECT_FALSE(CardProxy::getInstance().getCardArr(0));
  EXPECT_FALSE(CardProxy::getInstance().getCardList());
  EXPECT_FALSE(CardProxy::getInstance().isCardName("趟子手"));
  EXPECT_FALSE(EquipProxy::getInstance().getEquip(211101));
  EXPECT_FALSE(EquipProxy::getInstance().getEquipArr(0));
  EXPECT_FALSE(SkillProxy::getInstance().getSkill(700001));
  EXPECT_FALSE(MonsterProxy::getInstance().getMonster(300001));
  EXPECT_FALSE(MonsterProxy::getInstance().getMonsterTeam(860001));
}

}  // namespace
}  // namespace dorvane
