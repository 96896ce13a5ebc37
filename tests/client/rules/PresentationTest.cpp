// Small presentation services: star rows, vertical text, rank and currency colours, names of
// codes, victory-condition texts and reward-id lookups.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "application/utils/StaticFunctionClass.h"
#include "application/utils/asset/BasisAssetsManager.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/display/TextField.h"
#include "engine/display/TextureAtlas.h"
#include "tests/client/model/ModelFixtures.h"

namespace dorvane {
namespace {

using SFC = StaticFunctionClass;
using testing::loadShippedTables;

// Loads the tables and a fresh model before each test, because the reward lookups resolve ids
// against both: table ids give names, owned ids give the player's own records.
class Presentation : public ::testing::Test {
 protected:
  void SetUp() override {
    loadShippedTables();
    testing::freshModel();
  }
  // An atlas of the test's own holding one 20-point star.
  static const std::string& starAtlas() {
    // A static local is initialised once per process, so the atlas is registered with the asset
    // manager a single time. Later calls return the name without building it again.
    static const std::string name = [] {
      std::vector<std::uint8_t> pixels(20 * 20 * 4, 255);
      auto texture = engine::Texture::fromPixels(20, 20, pixels.data());
      // The sub-texture name has to equal the picture name the star tests pass. With another name
      // the row would find no picture and stay empty.
      auto atlas = std::make_shared<engine::TextureAtlas>(
          texture, R"(<TextureAtlas imagePath="x.png"><SubTexture name="level_Image" x="0" y="0" width="20" height="20"/></TextureAtlas>)");
      GameConfig::getInstance().assetManager().addTextureAtlas("rulesTestStars", atlas);
      return std::string("rulesTestStars");
    }();
    return name;
  }
  // Reads the children in display order, so comparing the result checks the number of stars and
  // their order as well as their places.
  static std::vector<float> xs(const engine::DisplayObjectContainer& c) {
    std::vector<float> out;
    for (const auto& child : c.children()) out.push_back(child->x());
    return out;
  }
};

TEST_F(Presentation, StarRowsByAlignment) {
  struct Case {
    const char* align;
    std::vector<float> x;
  };
  // A star is 20 wide with a gap of 3, so the step is 23 and three stars take 3 * 20 + 2 * 3 = 66
  // of the panel's 100 points. Centred, the row starts at (100 - 66) / 2 = 17; right-aligned, at
  // 100 - 66 = 34.
  const Case cases[] = {{"left", {0, 23, 46}}, {"center", {17, 40, 63}}, {"right", {34, 57, 80}}};
  for (const auto& c : cases) {
    engine::Sprite panel;
    panel.addChild(std::make_shared<engine::Sprite>());  // what the row replaces
    SFC::addStarLevel(panel, 100, 3, 3, "level_Image", c.align, starAtlas());
    // An exact comparison also fails if the earlier child survives, since it would add a fourth
    // entry.
    EXPECT_EQ(xs(panel), c.x) << c.align;
    for (const auto& star : panel.children()) EXPECT_FLOAT_EQ(star->y(), 0);
  }
  engine::Sprite row;
  // Here the gap is 5, so the second star starts at 20 + 5 = 25.
  SFC::starLevel(row, 2, 5, "level_Image", starAtlas());
  EXPECT_EQ(xs(row), (std::vector<float>{0, 25}));
  // A picture the atlas lacks leaves the panel empty.
  SFC::starLevel(row, 2, 5, "no_such_Image", starAtlas());
  // The row still held two stars from the call before, so a missing picture must clear old stars
  // too, not merely add none.
  EXPECT_EQ(row.numChildren(), 0u);
}

TEST_F(Presentation, VerticalTextRunsInColumnsFromRightToLeft) {
  engine::Sprite box;
  SFC::setVerticalText(box, "一二三四五六七八", 6, 22);
  // Eight characters at six to a column make one full column and one of two characters.
  ASSERT_EQ(box.numChildren(), 2u);
  // The last column is added first.
  auto last = std::dynamic_pointer_cast<engine::TextField>(box.getChildAt(0));
  auto first = std::dynamic_pointer_cast<engine::TextField>(box.getChildAt(1));
  ASSERT_TRUE(first && last);
  EXPECT_EQ(first->text(), "一二三四五六");
  EXPECT_FLOAT_EQ(first->x(), 0);
  EXPECT_EQ(last->text(), "七八");
  // Each column is as wide as the 22-point character size, so the second column lies one width to
  // the left of the first, at -22.
  EXPECT_FLOAT_EQ(last->x(), -22);
  EXPECT_FLOAT_EQ(first->boxWidth(), 22);
  // The box is tall enough for a full column: 6 characters * 22 points = 132.
  EXPECT_FLOAT_EQ(first->boxHeight(), 132);

  engine::TextField name(22, 88, "镖师", "", 22);
  SFC::setName(name);
  EXPECT_FLOAT_EQ(name.pivotY(), -22);
}

TEST_F(Presentation, ColoursAndNames) {
  // Ranks 0 to 2 share one colour. Rank 6 has none and comes back as 0, which textColor below must
  // not paint.
  const std::pair<int, std::uint32_t> ranks[] = {{0, 0x00FF00}, {1, 0x00FF00}, {2, 0x00FF00}, {3, 0x0FCEFF},
                                                 {4, 0xFF00FF}, {5, 0xFFE60F}, {6, 0}};
  for (const auto& [rank, colour] : ranks) EXPECT_EQ(SFC::itemColor(rank), colour) << rank;
  engine::TextField text(50, 20);
  // Starting from a colour that no rank uses shows that rank 6 leaves the field as it was, instead
  // of setting it to 0.
  text.setColor(0x123456);
  SFC::textColor(text, 6);
  EXPECT_EQ(text.color(), 0x123456u);
  SFC::textColor(text, 4);
  EXPECT_EQ(text.color(), 0xFF00FFu);

  EXPECT_EQ(SFC::moneyColor(990001), 0x00FF00u);
  EXPECT_EQ(SFC::moneyColor(990002), 0xFF00FFu);
  EXPECT_EQ(SFC::moneyColor(990003), 0xFFFF00u);
  EXPECT_EQ(SFC::moneyColor(990004), 0u);

  EXPECT_EQ(SFC::getCardCamp(2), "异");
  EXPECT_EQ(SFC::getEquipType(1), "防具");
  EXPECT_EQ(SFC::getRemaining(1), "大于等于");
  // Codes past either end of a list give a result that tests false, not a neighbouring name, so
  // callers have to check before using the text.
  EXPECT_FALSE(SFC::getCardCamp(3));
  EXPECT_FALSE(SFC::getEquipType(-1));
  EXPECT_FALSE(SFC::getRemaining(2));
}

// Entries are separated by ";" and their fields by ",". What the later fields mean depends on the
// first: in "2,5,3" both are limits, in "11,1,4" the 1 picks the camp and the 4 is the count, and
// in "5,0,3050" the last is in hundredths of a percent, 3050 / 100 = 30.5. Codes 10 and 12 add no
// text, while an entry of "0" or an empty one gives the line about defeating all enemies.
TEST_F(Presentation, VictoryConditionTexts) {
  struct Case {
    const char* conditions;
    const char* text;
  };
  const Case cases[] = {
      // Entries are taken last to first, so the empty entry after the final ";" comes first.
      {"1,0,8;", "击败全部敌人；\n8回合内获胜；\n"},
      {"2,5,3", "上阵镖师不超过5名，获胜时存活3名以上；\n"},
      {"5,0,3050", "获胜时剩余生命高于30.5%；\n"},
      {"6,2,3", "上阵饰品不少于3件；\n"},
      {"9,0,2", "获胜时手牌小于等于2张；\n"},
      {"11,1,4", "上阵邪派镖师不少于4名；\n"},
      {"10,1,1", ""},
      {"12,1,1;0", "击败全部敌人；\n"},
      {"", "击败全部敌人；\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(SFC::getFightFininsh(std::string(c.conditions)), c.text) << c.conditions;
  // No value at all gives no text, unlike the empty string above, which still counts as one entry.
  EXPECT_EQ(SFC::getFightFininsh(std::nullopt), "");
}

TEST_F(Presentation, PiecesOfATextEachTakeTheEnding) {
  // The ending follows the last piece as well, so three pieces give three endings and the result
  // closes with a blank line.
  EXPECT_EQ(SFC::getAnalyzeMessage("甲##乙##丙", "##", "\n\n"), "甲\n\n乙\n\n丙\n\n");
  EXPECT_EQ(SFC::getAnalyzeMessage("甲", "##"), "甲");
}

TEST_F(Presentation, RewardIdsAsRecords) {
  // Ids that yield no card or equipment are dropped without leaving a null, so five ids give two
  // records. Positions in the result therefore do not match positions in the input.
  auto records = SFC::awardArr({"100206", "211101", "990001", "", "abc"});
  ASSERT_EQ(records.size(), 2u);
  auto card = std::dynamic_pointer_cast<CardObject>(records[0]);
  auto equip = std::dynamic_pointer_cast<EquipObject>(records[1]);
  ASSERT_TRUE(card && equip);
  EXPECT_EQ(card->cardName, "峨眉女侠");
  EXPECT_EQ(equip->equipName, "青钢剑");

  // From the player's own copies by owned id.
  CardPtr mine = testing::ownCard(1234, 100104);
  // With the flag set, the numbers are looked up as owned ids. The player owns just 1234, so the
  // other two add nothing.
  auto owned = SFC::awardArr({"1234", "1999", "2345"}, true);
  ASSERT_EQ(owned.size(), 1u);
  // Comparing the pointers shows that the result is the player's own record and not a copy built
  // from the table.
  EXPECT_EQ(owned[0], mine);
}

TEST_F(Presentation, TextFieldsShrinkToFit) {
  auto field = SFC::makeTextField(120, 30, 4, 6, "镖局", 17, "nameFont", 0xFFFFFF, true, "top", "left");
  EXPECT_FLOAT_EQ(field->x(), 4);
  EXPECT_FLOAT_EQ(field->y(), 6);
  EXPECT_EQ(field->hAlign(), engine::HAlign::Left);
  EXPECT_EQ(field->vAlign(), engine::VAlign::Top);
  EXPECT_TRUE(field->bold());
  // The size asked for is an upper bound. How far it shrinks depends on the measured text, so no
  // exact size is expected.
  EXPECT_LE(field->fontSize(), 17);
}

}  // namespace
}  // namespace dorvane
