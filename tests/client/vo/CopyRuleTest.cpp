// The copy rule of the value records: keys that name a field are converted and stored, all
// others dropped.

#include <gtest/gtest.h>

#include <limits>

#include "application/vo/object/BaseObject.h"
#include "application/vo/object/PVPArenafBgObject.h"
#include "application/vo/object/PromptObject.h"
#include "application/vo/object/UserObject.h"

namespace dorvane {
namespace {

using json = nlohmann::json;

// Each block names one field, yet both money2 and exp are compared, so a value that lands in the
// wrong field fails too. The expected 0 for the unnamed field is its starting value.
TEST(CopyRule, ConvertsEachValueToItsFieldsType) {
  struct Case {
    const char* name;
    json block;
    int money2;
    int exp;
  };
  // Whole numbers beyond 32 bits keep their low 32 bits instead of being clamped: 4294967297 is
  // 2^32 + 1 and gives 1, and 2147483648 is 2^31 and gives the lowest int.
  const Case cases[] = {
      {"number sent as text", {{"money2", "1500"}}, 1500, 0},
      {"real cut toward zero", {{"exp", 12.9}}, 0, 12},
      {"negative real cut toward zero", {{"exp", -12.9}}, 0, -12},
      {"real sent as text", {{"exp", "12.9"}}, 0, 12},
      {"text that is no number", {{"money2", "lots"}}, 0, 0},
      {"null", {{"money2", nullptr}}, 0, 0},
      {"a flag", {{"money2", true}}, 1, 0},
      {"wraps to 32 bits", {{"money2", 4294967297LL}}, 1, 0},
      {"wraps negative", {{"money2", 2147483648LL}}, std::numeric_limits<int>::min(), 0},
  };
  for (const auto& c : cases) {
    UserObject u(c.block);
    EXPECT_EQ(u.money2, c.money2) << c.name;
    EXPECT_EQ(u.exp, c.exp) << c.name;
  }
}

TEST(CopyRule, TextAndFlagFieldsTakeTheValuesForm) {
  PVPArenafBgObject arena(json{{"arenaName", 12}, {"weather", nullptr}, {"arenaId", "809001"}});
  EXPECT_EQ(arena.arenaName, "12");
  EXPECT_EQ(arena.weather, "");
  EXPECT_EQ(arena.arenaId, 809001);

  // The text "false" must read as false although it is not empty, and y, which the block lacks,
  // keeps its default of -1.
  PromptObject prompt(json{{"isHtml", "1"}, {"isBg", "false"}, {"x", "12.5"}});
  EXPECT_TRUE(prompt.isHtml);
  EXPECT_FALSE(prompt.isBg);
  EXPECT_DOUBLE_EQ(prompt.x, 12.5);
  EXPECT_DOUBLE_EQ(prompt.y, -1);
}

TEST(CopyRule, KeysThatNameNoFieldChangeNothing) {
  // Names match exactly, including case, and a callback slot such as reBound is not a field that
  // data can fill.
  UserObject u(json{{"_level", 50}, {"Money2", 9}, {"unknown", "x"}, {"reBound", "f"}});
  EXPECT_EQ(u.level(), 0);
  EXPECT_EQ(u.money2, 0);
  EXPECT_FALSE(u.reBound);
  EXPECT_FALSE(u.hasField("_level"));
  EXPECT_TRUE(u.hasField("level"));
}

TEST(CopyRule, FieldsTheObjectLacksKeepTheirValues) {
  UserObject u;
  u.setObject(json{{"money1", 7}});
  u.setObject(json{{"money2", 8}});
  EXPECT_EQ(u.money1, 7);
  EXPECT_EQ(u.money2, 8);
  // Neither block named vit, rank or uId, so these are the defaults of a new record.
  EXPECT_EQ(u.vit, 30);
  EXPECT_EQ(u.rank(), -1);
  EXPECT_EQ(u.uId, 80011);
}

TEST(CopyRule, AValueThatIsNoObjectCopiesNothing) {
  UserObject u(json{{"money1", 3}});
  u.setObject(json());
  u.setObject(json(5));
  u.setObject(json::array({1, 2}));
  EXPECT_EQ(u.money1, 3);
}

TEST(CopyRule, AListFieldTakesOnlyALists) {
  UserObject u(json{{"pataAwardPass", {1, "2", 3.5}}});
  EXPECT_EQ(u.pataAwardPass, (std::vector<int>{1, 2, 3}));
  // A single value is neither wrapped into a list nor allowed to empty the one already stored.
  u.setObject(json{{"pataAwardPass", "4"}});
  EXPECT_EQ(u.pataAwardPass, (std::vector<int>{1, 2, 3}));
}

}  // namespace
}  // namespace dorvane
