// The card and equipment rules the screens show before any request: health and attack, material
// experience, strengthening previews, sale and break-through money, levels and caps, stage
// rewards, the stamina price, level progress, skills opened, and the list filters.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "application/utils/StaticFunctionClass.h"
#include "tests/client/model/ModelFixtures.h"

namespace dorvane {
namespace {

using json = nlohmann::json;
using SFC = StaticFunctionClass;
using testing::loadShippedTables;
using testing::xmlOf;

// A per-level table of 51 rows: a rank-2 card needs 38, 42, 46, ... to reach levels 2, 3, 4, ...;
// every other rank 10 × level; the player needs 100 × (level − 1) to reach a level.
std::string levelTable(int rows = 51) {
  // Only the cardExp columns and userExp vary by row; the stage reward columns hold 45 and 60
  // throughout, which the reward cases rely on.
  std::string xml = "<users><version>1</version>";
  for (int l = 1; l <= rows; ++l) {
    // Level 2 costs 38, level 3 costs 42 and level 20 costs 38 + 18 × 4 = 110. Level 1 costs
    // nothing because a card starts there.
    const int r2 = l == 1 ? 0 : 38 + (l - 2) * 4;
    const int other = l == 1 ? 0 : 10 * l;
    xml += "<user sysIndex=\"" + std::to_string(l) + "\" userExp=\"" + std::to_string(100 * (l - 1)) +
           "\" userCost=\"34\" cardSlot=\"5\" cardExp1=\"" + std::to_string(other) + "\" cardExp2=\"" +
           std::to_string(r2) + "\" cardExp3=\"" + std::to_string(other) + "\" cardExp4=\"" + std::to_string(other) +
           "\" cardExp5=\"" + std::to_string(other) + "\" pointExp=\"45\" pointMoney=\"60\"/>";
  }
  return xml + "</users>";
}

class Formulas : public ::testing::Test {
 protected:
  // Several tests replace the user or system table in the GameConfig singleton, so the shipped
  // tables are loaded again before each test.
  void SetUp() override { loadShippedTables(); }

  // The block is laid over the card's template, so a test names only the fields it needs. With an
  // empty block the card has its template values at level 1.
  static CardPtr card(long long id, json block = json::object()) {
    CardPtr c = CardProxy::getInstance().getCard(id);
    c->setObject(block);
    return c;
  }
  static EquipPtr equip(long long id, json block = json::object()) {
    EquipPtr e = EquipProxy::getInstance().getEquip(id);
    e->setObject(block);
    return e;
  }
};

TEST_F(Formulas, TheFormulaCasesTheScreensShow) {
  // 100104: health 207 + 17 a level, attack 60 + 5. 100101 rank 1, 100102 rank 2.
  struct Case {
    const char* name;
    // The calls run while the array is being filled, so all the tables they read must be in place
    // before it.
    int got;
    int want;
  };
  // Replaces the level table with one whose sums are easy to follow. With rank 2 from level 1, 100
  // experience pays 38 + 42 = 80 and leaves 20, short of the next 46, so the level is 3. Exactly
  // 80 also gives 3, while 79 leaves 41 and stays at 2.
  GameConfig::getInstance().setUserConfigXml(xmlOf(levelTable()));
  // Growth counts the levels above the first: health at level 10 is 207 + 9 × 17 = 360. A sale
  // takes the larger of rank base and own total, so 19 counts as 20 and pays 20 × 50 × 0.1 = 100,
  // while 30 pays 150. Stage rewards round up, so even a floating-point trace above 33 pays 34.
  // The stamina price doubles with each purchase: 20, 40, then 160 after three.
  const Case cases[] = {
      {"health at level 1", SFC::getCardHpFormula(*card(100104)), 207},
      {"health at level 10", SFC::getCardHpFormula(*card(100104, {{"cardLevel", 10}})), 360},
      {"attack at level 1", SFC::getCardAtkFormula(*card(100104)), 60},
      {"attack at level 10", SFC::getCardAtkFormula(*card(100104, {{"cardLevel", 10}})), 105},
      {"another formula kind", SFC::getCardHpFormula(*card(100104), 2), 0},
      {"equipment attack at level 10", SFC::getEquipAtkFormula(*equip(211101, {{"cardLevel", 10}})), 80 + 9 * 7},
      {"sale of a 1-star card", SFC::getExpMoney(*card(100101, {{"cardMaxExp", 19}})), 100},
      {"break-through with a 1-star card", SFC::getExpMoney(*card(100101, {{"cardMaxExp", 19}}), true), 500},
      {"sale of a 2-star card", SFC::getExpMoney(*card(100102, {{"cardMaxExp", 49}})), 250},
      {"sale counts a larger own total", SFC::getExpMoney(*card(100101, {{"cardMaxExp", 30}})), 150},
      {"stage experience, difficulty 1", SFC::getPointExp(1, 1), 25},
      {"stage experience, difficulty 2", SFC::getPointExp(1, 2), 38},
      {"stage experience, difficulty 3", SFC::getPointExp(1, 3), 50},
      {"stage silver, difficulty 1 (33.000…1 pays 34)", SFC::getPointMoney(1, 1), 34},
      {"stage silver, difficulty 2", SFC::getPointMoney(1, 2), 50},
      {"stage silver, difficulty 3", SFC::getPointMoney(1, 3), 67},
      {"stage reward of an unknown difficulty", SFC::getPointMoney(1, 4), 0},
      {"stage reward of a rank without a row", SFC::getPointExp(99, 1), 0},
      {"stamina price, no purchase yet", SFC::getVitPrice(0), 20},
      {"stamina price after one purchase", SFC::getVitPrice(1), 40},
      {"stamina price after three purchases", SFC::getVitPrice(3), 160},
      {"level from 100 experience", SFC::getLevel(2, 1, 100), 3},
      {"level from exactly 80", SFC::getLevel(2, 1, 80), 3},
      {"level from 79", SFC::getLevel(2, 1, 79), 2},
      {"level from no experience", SFC::getLevel(2, 1, 0), 1},
      {"level from negative experience", SFC::getLevel(2, 1, -5), 1},
      {"level at the cap stays", SFC::getLevel(2, 50, 100000), 50},
      {"level climbs to the cap, never past", SFC::getLevel(2, 49, 100000), 50},
      {"a rank outside 1 to 5 climbs to the cap", SFC::getLevel(9, 1, 1), 50},
  };
  // Expectations do not stop the loop, so one run lists every case that is off, by its name.
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.name;
}

TEST_F(Formulas, TheLevelClimbStopsWhereTheTableEnds) {
  // With four rows the climb must end at the last one, though the cap is 50 and experience is left
  // over. Rank 9 has no cost column, so only the end of the table stops it.
  GameConfig::getInstance().setUserConfigXml(xmlOf(levelTable(4)));
  EXPECT_EQ(SFC::getLevel(2, 1, 100000), 4);
  EXPECT_EQ(SFC::getLevel(9, 1, 1), 4);
}

TEST_F(Formulas, MaterialExperienceTakesTheLargerOfRankBaseAndOwnTotal) {
  EXPECT_EQ(SFC::getMaxExp(3), 125);
  // Ranks outside the configured list count as 0, on both sides of the range.
  EXPECT_EQ(SFC::getMaxExp(6), 0);
  EXPECT_EQ(SFC::getMaxExp(0), 0);
  // Rank 3 counts 125 unless its own total is larger; × expMultiple 1 × 0.5.
  EXPECT_DOUBLE_EQ(SFC::getCardExp(*card(100206, {{"cardMaxExp", 10}})), 62.5);
  // The own total 400 exceeds the base 125, so the result is 400 × 0.5.
  EXPECT_DOUBLE_EQ(SFC::getCardExp(*card(100206, {{"cardMaxExp", 400}})), 200);
  // The experience card gives five times as much.
  EXPECT_DOUBLE_EQ(SFC::getCardExp(*card(100103)), 20 * 5 * 0.5);
  // The sum keeps its fraction: 62.5 for the first card and 20 × 0.5 = 10 for the second.
  EXPECT_DOUBLE_EQ(SFC::getCardAllExp({card(100206, {{"cardMaxExp", 10}}), card(100101)}), 72.5);
  EXPECT_DOUBLE_EQ(SFC::getEquipAllExp({equip(211101)}), 25);
}

TEST_F(Formulas, TheStrengtheningPreview) {
  SFC::ExpAndMoney preview;
  // The preview starts with leftovers on purpose. The function has to overwrite them, since
  // callers may pass the same object again and sums must not pile up.
  preview.exp = 999;
  preview.dataId = "old,";
  SFC::getExpAndMoney({card(100101, {{"userCardId", 7}, {"cardMaxExp", 25}}), equip(201001, {{"userCardId", 8}})}, preview);
  EXPECT_EQ(preview.exp, 22);                       // (25 + 20) × 0.5, cut
  // The silver is worked out from the uncut 22.5, which gives 1125. Using the cut 22 would give
  // 1100, so the cut must come last and apply to the experience alone.
  EXPECT_EQ(preview.money, static_cast<int>(45 * 0.5 * 50));
  // Every id is followed by a comma, the last one included, and both lists keep the order of the
  // materials.
  EXPECT_EQ(preview.dataId, "7,8,");
  EXPECT_EQ(preview.dataItemId, "100101,201001,");
  // The experience counts expMultiple; the silver does not.
  auto book = SFC::getExpAndMoney({card(100103, {{"userCardId", 9}})});
  // The experience card's base 20 × 5 × 0.5 gives 50, while the silver below leaves out the 5: 20
  // × 0.5 × 50 = 500.
  EXPECT_EQ(book.exp, 50);
  EXPECT_EQ(book.money, 500);
  auto none = SFC::getExpAndMoney({});
  EXPECT_EQ(none.exp, 0);
  EXPECT_EQ(none.dataId, "");
}

TEST_F(Formulas, CapsAndOverflow) {
  GameConfig::getInstance().setUserConfigXml(xmlOf(levelTable()));
  // 100102 (rank 2) has the cap 20 before break-throughs; from level 18 the room is what levels
  // 19 and 20 need: 106 + 110.
  CardPtr c = card(100102, {{"cardLevel", 18}});
  // The costs come from levelTable: 38 + 17 × 4 for level 19 and 38 + 18 × 4 for level 20,
  // together 216. Filling the room exactly is no overflow; one point more is.
  const double room = 106 + 110;
  EXPECT_FALSE(SFC::isExpOverflow(room, *c, ""));
  EXPECT_TRUE(SFC::isExpOverflow(room + 1, *c, ""));
  // Two materials of the card's own template raise the cap by 10.
  EXPECT_EQ(SFC::getLevelBaseMax(100102, "100102,100101,100102,"), 10);
  // Parts that are empty or not a number are passed over and add nothing to the cap.
  EXPECT_EQ(SFC::getLevelBaseMax(100102, "abc,,"), 0);
  // The same 217 that overflowed above now fits, because one material of the card's own template
  // opens levels beyond 20.
  EXPECT_FALSE(SFC::isExpOverflow(room + 1, *c, "100102,"));
  // A break-through raises it by 5.
  c->upgradeCaps = 1;
  EXPECT_FALSE(SFC::isExpOverflow(room + 1, *c, ""));
  // At the cap there is no room.
  CardPtr top = card(100102, {{"cardLevel", 20}});
  EXPECT_TRUE(SFC::isExpOverflow(1, *top, ""));
  // Adding nothing never overflows here, even with no room left, so the comparison has to be
  // strict.
  EXPECT_FALSE(SFC::isExpOverflow(0, *top, ""));
  // Equipment caps at 50.
  EXPECT_FALSE(SFC::isExpOverflow(10 * 50, *equip(201001, {{"cardLevel", 49}}), ""));
  // The step from 49 to 50 costs 10 × 50 = 500, and 501 is one too many since no level follows.
  EXPECT_TRUE(SFC::isExpOverflow(10 * 50 + 1, *equip(201001, {{"cardLevel", 49}}), ""));
}

TEST_F(Formulas, PropertyValues) {
  auto values = SFC::getCardPropertyFormula(card(100101).get());
  ASSERT_TRUE(values);
  // The list has exactly twelve entries or there is none at all: a null card, another formula kind
  // or a text with eleven values gives an empty result, not a shortened list.
  ASSERT_EQ(values->size(), 12u);
  EXPECT_DOUBLE_EQ((*values)[0], 1.0);
  EXPECT_DOUBLE_EQ((*values)[1], 0.03);
  EXPECT_FALSE(SFC::getCardPropertyFormula(nullptr));
  EXPECT_FALSE(SFC::getCardPropertyFormula(card(100101).get(), 2));
  CardPtr short11 = card(100101, {{"cardBaseProperty", "1;2;3;4;5;6;7;8;9;10;11"}});
  EXPECT_FALSE(SFC::getCardPropertyFormula(short11.get()));

  // Raw values are in ten-thousandths and level 3 means two upgrades, so the first entry is 10000
  // / 10000 + 2 × 100 / 10000 = 1.02.
  EquipPtr e = equip(211101, {{"propertyBase", "10000;0;0;0;0;0;0;0;0;0;0;0"},
                              {"propertyUpgrade", "100;0;0;0;0;0;0;0;0;0;0;x"},
                              {"cardLevel", 3}});
  auto ev = SFC::getEquipPropertyFormula(e.get());
  ASSERT_TRUE(ev);
  EXPECT_DOUBLE_EQ((*ev)[0], 1.0 + 2 * 0.01);
  // An unreadable part spoils only its own entry and the rest of the list is still returned. It
  // needs isnan because NaN compares unequal even to itself.
  EXPECT_TRUE(std::isnan((*ev)[11]));
  // The upgrade text must have its full length too; a valid base text alone is not enough.
  e->propertyUpgrade = "1;2";
  EXPECT_FALSE(SFC::getEquipPropertyFormula(e.get()));
}

TEST_F(Formulas, PlayerLevelProgress) {
  GameConfig::getInstance().setUserConfigXml(xmlOf(levelTable(10)));
  // Levels 1 to 4 need 0 + 100 + 200 + 300; level 5 needs 400 more.
  EXPECT_DOUBLE_EQ(SFC::getLevelExp(800, 5), 0.5);
  // The sum for levels 1 to 4 is 600, so 800 gives 200 / 400, and 500 gives -100 / 400. The result
  // is not clamped at zero, so a caller that needs a bar width has to allow for a negative value.
  EXPECT_DOUBLE_EQ(SFC::getLevelExp(500, 5), -0.25);
  // At the table's last level the bar is full.
  EXPECT_DOUBLE_EQ(SFC::getLevelExp(100000, 11), 1.0);
}

TEST_F(Formulas, SkillsALevelGainOpens) {
  // Each pair is a skill id and the level that opens it. Going from 5 to 12, the first skill was
  // open already and has state 0; the second opens at 10, inside the gain, and has state 1. A gain
  // to 8 leaves the second out entirely.
  const char* skills = "700003,1;709002,10";
  json gain = SFC::getSkillName(skills, 5, 12);
  EXPECT_EQ(gain, (json{{"skill1", {{"name", "金钟罩"}, {"state", 0}}}, {"skill2", {{"name", "剑气纵横"}, {"state", 1}}}}));
  json small = SFC::getSkillName(skills, 5, 8);
  EXPECT_EQ(small, (json{{"skill1", {{"name", "金钟罩"}, {"state", 0}}}}));
  EXPECT_TRUE(SFC::getSkillName("0", 1, 50).empty());
  // An id without a skill entry is dropped, although its level has been reached.
  EXPECT_TRUE(SFC::getSkillName("799999,1", 1, 50).empty());
}

TEST_F(Formulas, ListFilters) {
  // One card stands for each trait the filters look at: a team place, the experience card, a
  // break-through, and a high star.
  CardPtr placed = card(100101, {{"userCardId", 1}, {"teamIndex", 2}});
  CardPtr book = card(100103, {{"userCardId", 2}});
  CardPtr monk = card(100102, {{"userCardId", 3}, {"upgradeCount", 1}});
  CardPtr chief = card(101005, {{"userCardId", 4}});
  const SFC::CardList cards{placed, book, monk, chief};
  // The filters keep the order of the input, so the expected lists are compared element by element
  // as the same pointers.
  EXPECT_EQ(SFC::getCardFight(cards, true), (SFC::CardList{placed}));
  EXPECT_EQ(SFC::getCardFight(cards, false), (SFC::CardList{book, monk, chief}));
  // The selling list leaves out the kind-1 cards; an id can be left out too.
  EXPECT_EQ(SFC::getCardFight(cards, false, 3, 1), (SFC::CardList{chief}));
  EXPECT_EQ(SFC::getCardXing(cards, 1, 2), (SFC::CardList{placed, book, monk}));
  EXPECT_EQ(SFC::getCardName(cards, "少林武僧"), (SFC::CardList{monk}));
  EXPECT_EQ(SFC::getStreng(cards, true), (SFC::CardList{monk}));
  EXPECT_EQ(SFC::getStreng(cards, false).size(), 3u);

  EquipPtr worn = equip(211104, {{"layout_line", 1}, {"layout_pos", 2}});
  EquipPtr loose = equip(211101);
  EXPECT_EQ(SFC::getEquipFight({worn, loose}, true), (SFC::EquipList{worn}));
  // The id to leave out is 0 here, and loose was given no userCardId, so it drops out as well and
  // nothing remains.
  EXPECT_EQ(SFC::getEquipFight({worn, loose}, false, 0, 0), (SFC::EquipList{}));
  EXPECT_EQ(SFC::getEquipXing({worn, loose}, 3, 5), (SFC::EquipList{worn}));

  const SFC::CopyList mixed{chief, loose, worn};
  // The numbers are a set of stars, not a range: 2 and 5 are wanted, so worn, which passed the 3
  // to 5 filter above, is left out.
  EXPECT_EQ(SFC::getXingArr(mixed, {2, 5}), (SFC::CopyList{chief, loose}));
  EXPECT_TRUE(SFC::isSeniorStar(mixed));
  EXPECT_FALSE(SFC::isSeniorStar({loose, worn}));
  // The threshold is an optional argument. Worn does not count as senior by default but does from
  // 3 stars up.
  EXPECT_TRUE(SFC::isSeniorStar({loose, worn}, 3));
  EXPECT_FALSE(SFC::isSeniorStar({}));
}

TEST_F(Formulas, RatesFollowTheChosenServer) {
  GameConfig& config = GameConfig::getInstance();
  // Before any server is chosen the rules are empty.
  config.initSystemInfo = std::make_shared<SystemObject>();
  EXPECT_EQ(SFC::getMaxExp(1), 0);
  EXPECT_EQ(SFC::getVitPrice(1), 0);
  // Once a server is chosen its rates hold, although a formula ran before.
  config.setSystemSever(8001);
  EXPECT_EQ(SFC::getMaxExp(1), 20);
  EXPECT_EQ(SFC::getExpMoney(*card(100101)), 100);
  // An area that sells at 0.2 and charges 25 ingots for stamina.
  config.setSystem(xmlOf(R"(<configs><version>1</version>
      <config configId="8001" rankExp="20,50,125,300,1000" coinExpRate="50" sellCoinRate="10" vitBuy="20"/>
      <config configId="9002" rankExp="20,50,125,300,1000" coinExpRate="40" sellCoinRate="20" vitBuy="25"/>
      </configs>)"));
  config.setSystemSever(9002);
  EXPECT_EQ(SFC::getExpMoney(*card(100101)), 160);  // 20 × 40 × 0.2
  // Two purchases double the price twice: 25 × 2 × 2 = 100.
  EXPECT_EQ(SFC::getVitPrice(2), 100);
  // Going back to the first server must bring its rates back, which would fail if a formula kept
  // rates from an earlier call.
  config.setSystemSever(8001);
  EXPECT_EQ(SFC::getExpMoney(*card(100101)), 100);
}

}  // namespace
}  // namespace dorvane
