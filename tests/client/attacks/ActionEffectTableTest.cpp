// The battle effect table: the shipped rows as the battle reads them, how a row's attributes
// read, what a file without rows leaves, and the flight rows the default attacks pick.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "application/model/ActionEffectProxy.h"
#include "tests/client/support/ClientTestSupport.h"

namespace dorvane {
namespace {

using namespace dorvane::testing;
using Mark = ActionEffectObject::FrameMark;

// Checks the battle effect table by loading XML into the shared ActionEffectProxy and reading the
// rows back by id. The shipped file goes in first and is compared field by field with expected
// values and with the clip atlas; small inline documents then probe how odd or missing attributes
// read and when a load replaces the table. The proxy is a singleton, so a loaded table outlives
// the test that loaded it, and the test that swaps tables puts the shipped one back at its end.
// The flight choice by distance and by card count is called statically, with no table loaded.
std::shared_ptr<const engine::XmlDocument> doc(const std::string& text) {
  return std::make_shared<engine::XmlDocument>(engine::XmlDocument::parse(text));
}

std::shared_ptr<const engine::XmlDocument> shippedTable() {
  return doc(readFile(builtAppDir() / "config" / "actionEffect.xml"));
}

TEST(ActionEffectTable, ShippedRowsAreTheFlightsAndTheHitAndNoSkillRows) {
  ActionEffectProxy& proxy = ActionEffectProxy::getInstance();
  const auto shipped = shippedTable();
  // Checked before loading because a document that fails to parse leaves the old table in place,
  // and the row checks would then read whatever was loaded earlier.
  ASSERT_TRUE(shipped->ok()) << shipped->error();
  proxy.setEffectList(shipped);

  struct Row {
    int id;
    const char* clip;
    int fps;
    double offsetX, offsetY;
  };
  // Just the values that differ between rows are listed; what the rows share is asserted as
  // constants in the loop.
  const std::vector<Row> rows = {
      {1, "cardAtkEffect1", 24, 16.9, 11.95},        {2, "cardAtkEffect2", 24, 30, 9.95},
      {3, "cardAtkEffect3", 24, 13.9, 10},           {4, "cardAtkEffect4", 24, 45.9, 12},
      {5, "cardAtkEffect5", 24, 32.95, 11.95},       {6, "cardAtkEffect6", 24, 63, 9.95},
      {7, "cardAtkEffect7", 24, 40.95, 9.95},        {8, "cardAtkEffect8", 24, 94, 11.95},
      {9, "cardAtkEffect9", 24, 53.9, 11.95},        {10, "harmEffect1", 30, 0, 0},
      {1001, "enemyCardAtkEffect1", 24, 362.5, 305}, {1002, "enemyCardAtkEffect2", 24, 343, 305},
      {1003, "enemyCardAtkEffect3", 24, 384, 305},   {1004, "enemyCardAtkEffect4", 24, 325.1, 305},
      {1005, "enemyCardAtkEffect5", 24, 399.9, 305},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.id);
    const auto e = proxy.getEffect(r.id);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->effectId, r.id);
    EXPECT_EQ(e->effectName, r.clip);
    EXPECT_EQ(e->textureId, r.clip);
    EXPECT_EQ(e->textures, "cardBasisEffect");
    EXPECT_EQ(e->effectType, 1);
    EXPECT_EQ(e->textureType, 1);
    EXPECT_EQ(e->fps, r.fps);
    EXPECT_FALSE(e->isLoop);
    EXPECT_EQ(e->playNum, 1);
    EXPECT_DOUBLE_EQ(e->offsetX, r.offsetX);
    EXPECT_DOUBLE_EQ(e->offsetY, r.offsetY);
    EXPECT_DOUBLE_EQ(e->scale, 2);
    EXPECT_FALSE(e->actionArray);
    if (r.id > 1000) {
      ASSERT_TRUE(e->frameArray);
      EXPECT_EQ(*e->frameArray, (std::vector<Mark>{{5, 1, "out"}}));
    } else {
      // A row without marks has a null frameArray, not an empty list, so callers must test the
      // pointer before reading it.
      EXPECT_FALSE(e->frameArray);
    }
  }
  EXPECT_EQ(proxy.getEffect(1), proxy.getEffect(1)) << "one record per row";

  // Every shipped row finds its frames on the packaged clip atlas.
  const std::string atlas = readFile(builtAppDir() / "res" / "mc" / "cardBasisEffect.xml");
  // The quotes on both sides anchor the whole name, so row 1 needs a frame called exactly
  // cardAtkEffect10000.
  for (const auto& r : rows) EXPECT_NE(atlas.find(std::string("name=\"") + r.clip + "0000\""), std::string::npos) << r.clip;
  // The skill-effect rows stand inside a comment.
  for (int id : {0, 11, 20, 23, 1006}) EXPECT_FALSE(proxy.getEffect(id)) << id;
}

TEST(ActionEffectTable, RowsReadMissingAttributesAsZeroAndAFileWithoutRowsKeepsTheTable) {
  ActionEffectProxy& proxy = ActionEffectProxy::getInstance();
  proxy.setEffectList(doc(R"(<effects>
      <effect effectId="7" effectType="1" isLoop="2" fLabel="5,1,out;"/>
      <effect effectId="8" effectType="3" isLoop="x" fps="12" textures="a" fLabel="5,1"/>
      <effect effectId="9" effectType="2"><action actionId="4" process="[1,2]" scale="3"/><action process="no"/></effect>
      <effect effectId="7" effectName="again" effectType="1"/>
    </effects>)"));
  EXPECT_FALSE(proxy.getEffect(1)) << "a file with rows replaces the whole table";

  const auto later = proxy.getEffect(7);
  ASSERT_TRUE(later);
  EXPECT_EQ(later->effectName, "again") << "a later row of the same id wins";
  EXPECT_DOUBLE_EQ(later->scale, 0);
  // This row is a clip row (effectType 1), so its absent fps is read as 0 and overwrites the
  // default of 30 that row 8 keeps.
  EXPECT_EQ(later->fps, 0);
  EXPECT_EQ(later->playNum, 0);

  const auto other = proxy.getEffect(8);
  ASSERT_TRUE(other);
  // isLoop="x" is not a number and reads as no loop.
  EXPECT_FALSE(other->isLoop);
  EXPECT_EQ(other->fps, 30) << "only clip rows read their atlas and speed";
  EXPECT_EQ(other->textures, "");
  ASSERT_TRUE(other->frameArray);
  EXPECT_TRUE(other->frameArray->empty()) << "an entry of two parts is no mark";

  const auto composite = proxy.getEffect(9);
  ASSERT_TRUE(composite && composite->actionArray);
  ASSERT_EQ(composite->actionArray->size(), 2u);
  EXPECT_EQ((*composite->actionArray)[0].actionId, 4);
  // The process text is parsed as JSON: "[1,2]" becomes an array, while "no" in the second action
  // is not JSON and ends up empty.
  EXPECT_EQ((*composite->actionArray)[0].process, nlohmann::json::array({1, 2}));
  EXPECT_DOUBLE_EQ((*composite->actionArray)[0].scale, 3);
  // An absent layer reads as 1, unlike the attributes that fall back to zero.
  EXPECT_EQ((*composite->actionArray)[1].layer, 1);
  EXPECT_TRUE((*composite->actionArray)[1].process.empty());

  // "isLoop" reads as a number: "2" loops.
  proxy.setEffectList(doc(R"(<effects><effect effectId="7" isLoop="2" fLabel="5,1,out;"/></effects>)"));
  ASSERT_TRUE(proxy.getEffect(7));
  EXPECT_TRUE(proxy.getEffect(7)->isLoop);
  // The semicolon ends the entry and adds no empty second mark. The row has no effectType, so
  // marks and looping are read for rows that are not clips too.
  EXPECT_EQ(*proxy.getEffect(7)->frameArray, (std::vector<Mark>{{5, 1, "out"}}));

  // One document is well formed but has its row inside a comment, the other does not parse; row 7
  // from the load above must survive both.
  for (const char* rowless : {"<effects><version>1.0</version><!-- <effect effectId=\"1\"/> --></effects>", "<effects"}) {
    proxy.setEffectList(doc(rowless));
    EXPECT_TRUE(proxy.getEffect(7)) << rowless;
  }
  proxy.setEffectList(nullptr);
  EXPECT_TRUE(proxy.getEffect(7));
  // Restores the shipped rows for whatever runs next in this process.
  proxy.setEffectList(shippedTable());
}

TEST(ActionEffectTable, FlightRowsByDistanceAndByTheOpponentsCardCount) {
  // Bands are 75 wide and stop at the fifth; a boundary belongs to the farther band. Within a band
  // the sign picks the row: even for positive, odd for negative. So -224.9 lies in band 2 (150 up
  // to 225) and gives 2*2+1 = 5, and 2000 is held at band 4 and gives 8. Band 0 gives row 1 for
  // both signs.
  const std::vector<std::pair<double, int>> byDistance = {
      {0, 1},   {74.9, 1}, {-74.9, 1}, {75, 2},     {-75, 3},   {149.9, 2}, {150, 4},
      {-150, 5}, {225, 6}, {-224.9, 5}, {299.9, 6}, {-299.9, 7}, {300, 8},  {-300.5, 9}, {2000, 8},
  };
  for (const auto& [d, id] : byDistance) EXPECT_EQ(ActionEffectProxy::attackEffectId(d), id) << d;

  // Counts outside 1 to 3 give no flights. With three cards, rows 1004 and 1005 start 37.4 to
  // either side of row 1001 (325.1 and 399.9 around 362.5).
  const std::vector<std::pair<int, std::vector<int>>> byCount = {
      {0, {}}, {1, {1001}}, {2, {1002, 1003}}, {3, {1001, 1004, 1005}}, {4, {}}, {-1, {}},
  };
  for (const auto& [n, ids] : byCount) EXPECT_EQ(ActionEffectProxy::enemyAttackEffectIds(n), ids) << n;
}

}  // namespace
}  // namespace dorvane
