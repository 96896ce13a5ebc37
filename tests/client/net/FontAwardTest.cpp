// The floating reward text layer: what each reward entry floats, when, and where the texts stop.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "application/utils/connection/FontAward.h"
#include "engine/anim/Juggler.h"
#include "engine/anim/TweenEngine.h"
#include "engine/display/TextField.h"
#include "engine/testing/TestDriver.h"
#include "tests/client/net/NetTestSupport.h"

namespace dorvane {
namespace {

using json = nlohmann::json;
using namespace dorvane::testing;

// Gathers the layer's children that are text fields, in child order, so a test can index the texts
// in the order they were floated. A text given back to the pool has left the layer, so an empty
// result means that every text has gone.
std::vector<std::shared_ptr<engine::TextField>> fields() {
  std::vector<std::shared_ptr<engine::TextField>> out;
  auto& layer = FontAward::getInstance();
  for (int i = 0; i < layer.numChildren(); ++i)
    if (auto t = std::dynamic_pointer_cast<engine::TextField>(layer.getChildAt(i))) out.push_back(t);
  return out;
}

// A delayed text is a child of the layer from the start but stays invisible until its delay is
// over, so it counts in fields() and is left out here.
std::vector<std::string> visibleTexts() {
  std::vector<std::string> out;
  for (const auto& f : fields())
    if (f->visible()) out.push_back(f->text());
  return out;
}

class FloatingText : public ::testing::Test {
 protected:
  void SetUp() override {
    loadShippedTables();
    // The layer is a singleton shared by all tests, so texts left from an earlier one are dropped
    // before it joins this driver's stage.
    layer.clear();
    driver.stage()->addChild(layer.shared_from_this());
  }
  void TearDown() override {
    layer.clear();
    // The layer outlives the driver, so it must leave the stage before the stage goes.
    layer.removeFromParent();
  }
  // Frames of 1/60 s.
  void seconds(double s) { driver.runFrames(static_cast<int>(s * 60 + 0.5)); }

  engine::TestDriver driver;
  FontAward& layer = FontAward::getInstance();
};

TEST_F(FloatingText, RewardTextsFloatByKindOneAfterAnother) {
  // The same two rewards in both forms: comma texts for form 1, number lists for form 0, each
  // ordered kind, id, count.
  struct Case {
    const char* label;
    json entries;
    int form;
  };
  const Case cases[] = {
      {"texts", {"0,990001,1000", "2,211104,1"}, 1},
      {"lists", {{0, 990001, 1000}, {2, 211104, 1}}, 0},
  };
  for (const auto& c : cases) {
    layer.clear();
    layer.start(c.entries, c.form);
    driver.runFrames(1);
    EXPECT_EQ(visibleTexts(), std::vector<std::string>{"银币X1000"}) << c.label;
    seconds(0.3);
    EXPECT_EQ(visibleTexts(), (std::vector<std::string>{"银币X1000", "龙泉宝刀X1"})) << c.label;
  }
}

TEST_F(FloatingText, UnknownKindsCountsOf0AndUnknownIdsFloatNothing) {
  // Only the last entry makes a field: kind 3 is unknown, a count of 0 gives nothing, and id 123
  // has no row.
  layer.start(json{"3,990001,5", "0,990002,0", "0,123,4", "1,100101,2"}, 1);
  EXPECT_EQ(fields().size(), 1u);
  seconds(0.85);
  EXPECT_TRUE(visibleTexts().empty());
  // The card keeps the delay of its own position.
  seconds(0.1);
  EXPECT_EQ(visibleTexts(), std::vector<std::string>{"趟子手X2"});

  layer.clear();
  // No message, an unknown equipment id and a negative count each leave the layer without a child.
  layer.msg(std::nullopt);
  layer.equip(999999, 1);
  layer.card(100101, -1);
  EXPECT_TRUE(fields().empty());
  // item() finds the name in either table: 100101 is a card, 211104 a piece of equipment.
  layer.item(100101, 1);
  layer.item(211104, 2);
  EXPECT_EQ(fields()[0]->text(), "趟子手X1");
  EXPECT_EQ(fields()[1]->text(), "龙泉宝刀X2");
}

TEST_F(FloatingText, TextsFloatedTogetherStop46PointsApartAndAFreshOneStartsAtTheTopAgain) {
  // The pool carries over between tests. With one pooled text, one is reused and two are made, so
  // three come back; with five pooled, it ends at five again.
  const std::size_t pooled = std::max<std::size_t>(layer.poolSize(), 3);
  layer.msg("一");
  layer.msg("二");
  layer.msg("三");
  seconds(1.1);
  auto shown = fields();
  ASSERT_EQ(shown.size(), 3u);
  // Each later text stops 46 lower: 50, 50 + 46 = 96, 96 + 46 = 142.
  EXPECT_FLOAT_EQ(shown[0]->y(), 50);
  EXPECT_FLOAT_EQ(shown[1]->y(), 96);
  EXPECT_FLOAT_EQ(shown[2]->y(), 142);
  EXPECT_FLOAT_EQ(shown[0]->x(), 0);

  seconds(3);
  EXPECT_TRUE(fields().empty());
  EXPECT_EQ(layer.poolSize(), pooled);

  layer.msg("四");
  EXPECT_EQ(layer.poolSize(), pooled - 1);
  seconds(1.1);
  ASSERT_EQ(fields().size(), 1u);
  EXPECT_FLOAT_EQ(fields()[0]->y(), 50);
  EXPECT_EQ(fields()[0]->text(), "四");
}

TEST_F(FloatingText, ADelayedTextShowsAfterItsDelayAndIsPooledAfter4Point5Seconds) {
  const std::size_t pooled = std::max<std::size_t>(layer.poolSize(), 1);
  layer.msg("延迟", 1);
  auto field = fields().at(0);
  EXPECT_FLOAT_EQ(field->y(), 500);
  // The checks fall at 0.9, 1.1, 4.4 and 4.6 s after the call, so the 4.5 s include the delay of 1
  // s.
  seconds(0.9);
  EXPECT_FALSE(field->visible());
  seconds(0.2);
  EXPECT_TRUE(field->visible());
  seconds(3.3);
  EXPECT_EQ(fields().size(), 1u);
  seconds(0.2);
  EXPECT_TRUE(fields().empty());
  EXPECT_EQ(layer.poolSize(), pooled);
}

TEST_F(FloatingText, KillingEveryTweenOfTheScreensLeavesNoTextBehind) {
  layer.msg("留");
  // Both engines are emptied while the text is still floating, so its removal must not depend on a
  // tween or a juggler entry that a screen change can kill.
  engine::TweenEngine::getInstance().killAll();
  engine::Juggler::getInstance().killAll();
  seconds(4);
  EXPECT_TRUE(fields().empty());
}

}  // namespace
}  // namespace dorvane
