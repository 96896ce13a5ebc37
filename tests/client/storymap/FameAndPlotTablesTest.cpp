// The fame-reward and plot tables as the proxies read them: rows of one map or one scene in file
// order, pooled records that the next query refills, merged claim states, and the plot marks that
// the next player does not inherit.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "application/controller/resources/TableKeeper.h"
#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "application/model/FamouProxy.h"
#include "application/model/GutProxy.h"
#include "engine/data/XmlDocument.h"
#include "tests/client/support/ClientTestSupport.h"

namespace dorvane {
namespace {

using json = nlohmann::json;

// Checks that FamouProxy and GutProxy turn XML tables into the right record lists, and that
// GutObject resolves the placeholders in a plot line. A test hands a proxy a shipped table or one
// parsed here from text, queries it by map or by point and scene, and compares the records. Both
// proxies are singletons with pooled records, so a list obtained earlier may show other data after
// the next query. That is why the tests set their own table first and copy what they still need.
std::shared_ptr<const engine::XmlDocument> doc(const std::string& text) {
  return std::make_shared<const engine::XmlDocument>(engine::XmlDocument::parse(text));
}

// Reduces a scene to its dialogue ids, so that one comparison covers both which lines were chosen
// and their order.
std::vector<int> gutIds(const std::vector<GutPtr>& lines) {
  std::vector<int> ids;
  for (const auto& l : lines) ids.push_back(l->dialogueId);
  return ids;
}

TEST(FameTable, TheShippedFirstMapHasThreeRewardsUnderKey8101AndOtherMapsNone) {
  FamouProxy& fame = FamouProxy::getInstance();
  fame.setFamouList(testing::shippedTable("pontAwardxml"));
  const auto& rows = fame.getFamouArr(800001);
  ASSERT_EQ(rows.size(), 3u);
  const int ids[] = {1, 2, 3};
  const int needs[] = {6, 12, 18};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(rows[i]->id, ids[i]);
    EXPECT_EQ(rows[i]->mapId, 800001);
    EXPECT_EQ(rows[i]->levelNum, needs[i]);
    EXPECT_EQ(rows[i]->pointId, 8101);
  }
  EXPECT_EQ(rows[1]->award, "0,990001,5000;1,102519,1");
  EXPECT_TRUE(fame.getFamouArr(800099).empty());
}

TEST(FameTable, RecordsArePooledAndRefilledWithAbsentNumbersAsZero) {
  FamouProxy& fame = FamouProxy::getInstance();
  // The table spells the map attribute mpaId while the record calls it mapId. Row 9 leaves out
  // levelNum and pointId on purpose.
  fame.setFamouList(doc(R"(<pointAwards>
    <pointAward id="7" mpaId="1" levelNum="6" award="0,990001,1" pointId="11"/>
    <pointAward id="8" mpaId="1" levelNum="12" award="1,5,1" pointId="11"/>
    <pointAward id="9" mpaId="2" award="2,6,1"/>
  </pointAwards>)"));
  // The handle is copied out before the second query. After that query it shows row 9 instead of
  // row 7, since both lists share the record.
  const FamouPtr first = fame.getFamouArr(1).front();
  const auto& other = fame.getFamouArr(2);
  ASSERT_EQ(other.size(), 1u);
  EXPECT_EQ(other[0], first) << "the next query reuses the first pooled record";
  EXPECT_EQ(other[0]->id, 9);
  // Row 7 had put 6 and 11 into this record, so the zeros prove that absent attributes are reset
  // rather than skipped.
  EXPECT_EQ(other[0]->levelNum, 0);
  EXPECT_EQ(other[0]->pointId, 0);
  EXPECT_EQ(other[0]->award, "2,6,1");
}

TEST(FameTable, ReportedStatesMergeAndATableIsTakenFromTheKeeper) {
  auto& keeper = TableKeeper::getInstance();
  // The table set in the test before has rows for maps 1 and 2, so a row for map 3 must come from
  // the kept table. Taking it also empties the keeper's slot.
  keeper.keep("pontAwardxml", {doc(R"(<pointAwards><pointAward id="4" mpaId="3" pointId="13"/></pointAwards>)"), {}});
  FamouProxy& fame = FamouProxy::getInstance();
  ASSERT_EQ(fame.getFamouArr(3).size(), 1u) << "the kept table reaches the proxy at first use";
  EXPECT_FALSE(keeper.has("pontAwardxml"));

  // The replies key the states by reward id as text, while stateOf takes a number. After both
  // replies the states are 1, 2 and 1 for rewards 1, 2 and 3.
  fame.setfamouDic(json{{"1", 1}, {"2", 1}, {"3", 1}});
  fame.setfamouDic(json{{"2", 2}});
  EXPECT_EQ(fame.stateOf(1), 1);
  EXPECT_EQ(fame.stateOf(2), 2);
  EXPECT_EQ(fame.stateOf(3), 1) << "a reward the reply does not name keeps its state";
  EXPECT_EQ(fame.stateOf(4), 0);
  fame.setfamouDic(json::array({1, 2}));  // no object: nothing changes
  // Still three entries: asking for the unknown reward 4 returned 0 without adding it.
  EXPECT_EQ(fame.famouStateDic().size(), 3u);

  // The claim states are the leaving player's.
  AppModelList::getInstance().cdataModel().bowOut();
  EXPECT_TRUE(fame.famouStateDic().empty());
}

TEST(PlotTable, TheShippedFirstStagePlaysThreeLinesBeforeAndTwoAfter) {
  GutProxy& gut = GutProxy::getInstance();
  gut.setGutList(testing::shippedTable("plotDialogueXml"));
  // The second argument chooses the scene of a point: 0 for the lines before the fight, 1 for
  // those after it.
  EXPECT_EQ(gutIds(gut.getGutArr(810101, 0)), (std::vector<int>{830001, 830002, 830003}));
  const auto& after = gut.getGutArr(810101, 1);
  EXPECT_EQ(gutIds(after), (std::vector<int>{830004, 830005}));
  EXPECT_EQ(after[1]->pensonName, "&#玩家名#&");
  EXPECT_EQ(after[1]->mirrorMulti, "-1.7,-1.7");
  // This query comes last because it may refill the records that the list above still points at.
  EXPECT_TRUE(gut.getGutArr(810102, 0).empty()) << "a stage without lines has an empty scene";
}

TEST(PlotTable, LinesPlayInFileOrderAndReusedRecordsKeepNothingOfTheirLastLine) {
  GutProxy& gut = GutProxy::getInstance();
  gut.setGutList(doc(R"(<dialogues><version>1</version>
    <dialogue dialogueId="3" dialogueType="0" pointId="5" dialogueOrder="9" content="c" faceImageId="31" pensonId="4"/>
    <dialogue dialogueId="1" dialogueType="1" pointId="5" content="a"/>
    <dialogue dialogueId="2" dialogueType="0" pointId="5" dialogueOrder="1" content="b"/>
    <dialogue dialogueId="4" dialogueType="0" pointId="6" content="d"/>
  </dialogues>)"));
  // The list itself is copied here, so its length and order outlast the next query. The records
  // behind it are shared and do change.
  const std::vector<GutPtr> before = gut.getGutArr(5, 0);
  EXPECT_EQ(gutIds(before), (std::vector<int>{3, 2})) << "file order, not the order numbers";
  EXPECT_EQ(before[0]->faceImageId, "31");
  EXPECT_EQ(before[0]->pensonId, 4);

  const auto& other = gut.getGutArr(6, 0);
  ASSERT_EQ(other.size(), 1u);
  EXPECT_TRUE(other[0] == before[0] || other[0] == before[1]) << "records are reused";
  EXPECT_EQ(other[0]->content, "d");
  EXPECT_EQ(other[0]->faceImageId, "") << "a field the row lacks is not left from the last line";
  EXPECT_EQ(other[0]->pensonId, 0);
  EXPECT_EQ(other[0]->dialogueOrder, 0);
}

TEST(PlotLine, PlaceholdersNamesAndGenderVariantsResolve) {
  struct Case {
    const char* content;
    const char* replace;
    int gender;
    const char* shown;
  };
  // A mark {#n#} takes entry n, counted from 0, of the replace text, whose entries are parted by
  // "#;#". So {#1#} in "甲#;#乙" gives 乙. Inside an entry "&&$#&&" parts the wording for gender 0
  // from that for gender 1, and "&#玩家名#&" becomes the player's name.
  const Case cases[] = {
      {"{#0#}，快走！", "&#玩家名#&", 0, "阿青，快走！"},
      {"{#0#}愿往", "小弟&&$#&&小女子", 0, "小弟愿往"},
      {"{#0#}愿往", "小弟&&$#&&小女子", 1, "小女子愿往"},
      {"{#1#}与{#0#}", "甲#;#乙", 0, "乙与甲"},
      {"{#0#}{#0#}", "甲", 1, "甲甲"},
      {"少了{#3#}一个", "甲", 0, "少了一个"},     // no such entry: nothing shows
      {"坏的{#x#}与{#0", "甲", 0, "坏的与{#0"},   // no number; no closing mark
      {"{#0#}", "{#0#}", 0, "{#0#}"},            // an entry is never resolved again
      {"没有占位", "", 0, "没有占位"},
  };
  for (const Case& c : cases) {
    GutObject line(json{{"content", c.content}, {"replace", c.replace}});
    EXPECT_EQ(line.text(c.gender, "阿青"), c.shown) << c.content << " / " << c.replace;
  }
  // A name holding a placeholder's marks is shown as it stands.
  GutObject named(json{{"content", "{#0#}来了"}, {"replace", "&#玩家名#&"}});
  EXPECT_EQ(named.text(0, "{#0#}"), "{#0#}来了");

  GutObject speaker(json{{"pensonName", "&#玩家名#&"}});
  EXPECT_EQ(speaker.speaker("阿青"), "阿青");
  EXPECT_EQ(GutObject(json{{"pensonName", "老镖头"}}).speaker("阿青"), "老镖头");

  // The value splits at the comma and the gender picks the part; a value without a comma serves
  // both genders.
  EXPECT_EQ(GutObject::variant("31000002,31000003", 0), "31000002");
  EXPECT_EQ(GutObject::variant("31000002,31000003", 1), "31000003");
  EXPECT_EQ(GutObject::variant("-1.7", 1), "-1.7");
}

}  // namespace
}  // namespace dorvane
