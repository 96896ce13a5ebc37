// The player's HP bar: the first refresh fills it, a loss blinks, slides and floats a number, and
// an unchanged or unsent HP floats nothing.

#include <gtest/gtest.h>

#include "application/view/fight/PVE/components/FightMineHpView.h"
#include "tests/client/fight/FightTestSupport.h"
#include "tests/client/widgets/WidgetTestSupport.h"

namespace dorvane {
namespace {

// Sends one round object to the HP bar again and again, changing its p2 in between, and moves the
// clock to watch the bar follow. The first refresh sets the full value of 1000 without any motion;
// a later change sets the text at once, then blinks, slides and floats a number. While that runs
// isAction is true, and a further change waits for its end. myHpOldNum holds the value the bar has
// settled on.
class MineHp : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::resetFight();
    testing::loadFightLayout();
    auto battle = UIMediator::getInstance().instanceUIAs<TPanel>("fight_panel");
    ASSERT_TRUE(battle);
    scene = engine::Sprite::create();
    scene->addChild(battle);
    text = battle->sonDisplayAs<TText>("myHp_txt");
    view = std::make_unique<FightMineHpView>(scene, battle->sonDisplayAs<TPanel>("myHpBar_panel"), text);
    round = std::make_shared<FightDataObject>();
    round->mergeRound({{"a1", 0}, {"p2", 1000}});
  }
  void TearDown() override { testing::resetFight(); }

  testing::WidgetWorld world;
  engine::SpritePtr scene;
  TTextPtr text;
  std::unique_ptr<FightMineHpView> view;
  FightDataPtr round;
};

TEST_F(MineHp, TheFirstRefreshFillsTheBarAndALossBlinksSlidesAndFloats) {
  ASSERT_TRUE(view->bar() && view->blink() && text);
  view->getFightData(round);
  EXPECT_EQ(text->text(), "HP:1000");
  EXPECT_FLOAT_EQ(view->bar()->scaleX(), 1.0f);
  EXPECT_FALSE(view->lastNumber);

  round->p2 = 600;
  view->getFightData(round);
  EXPECT_EQ(text->text(), "HP:600") << "the text changes at once";
  EXPECT_TRUE(view->isAction);
  // The checks stand at 0.05, 0.35 and 0.75 s after the loss: blinking, blinks over with the bar
  // still full, slide finished.
  testing::advance(0.05);
  EXPECT_GT(view->blink()->alpha(), 0.f) << "blinking";
  testing::advance(0.3);
  EXPECT_FLOAT_EQ(view->bar()->scaleX(), 1.0f) << "the slide starts after four blinks";
  EXPECT_FALSE(view->lastNumber);
  testing::advance(0.4);
  // 600 of the first 1000 gives a scale of 0.6.
  EXPECT_NEAR(view->bar()->scaleX(), 0.6f, 1e-3);
  ASSERT_TRUE(view->lastNumber) << "a loss floats its number";
  EXPECT_FALSE(view->isAction);
  EXPECT_EQ(view->myHpOldNum, 600);
}

TEST_F(MineHp, AChangeWhileTheBarMovesIsPlayedAfterItSoTheBarEndsAtTheLatestValue) {
  view->getFightData(round);
  round->p2 = 600;
  view->getFightData(round);
  testing::advance(0.2);
  ASSERT_TRUE(view->isAction);
  round->p2 = 300;  // the chase hit, while the first change still blinks
  view->getFightData(round);
  EXPECT_EQ(text->text(), "HP:300");
  // With the 0.2 s above this makes 0.75 s, the length of one whole change, so the second one has
  // only just begun.
  testing::advance(0.55);
  EXPECT_NEAR(view->bar()->scaleX(), 0.6f, 1e-3) << "the first slide ends where it was going";
  ASSERT_TRUE(view->lastNumber);
  auto first = view->lastNumber;
  EXPECT_TRUE(view->isAction) << "the second change follows at once";
  testing::advance(0.8);
  EXPECT_NEAR(view->bar()->scaleX(), 0.3f, 1e-3);
  EXPECT_NE(view->lastNumber, first) << "each change floats its own number";
  EXPECT_FALSE(view->isAction);
  EXPECT_EQ(view->myHpOldNum, 300);

  // A change undone while the bar moves still ends at the value sent last.
  round->p2 = 100;
  // The bar heads for 100 when 300 arrives again, the very value it started from; that must not be
  // dropped as unchanged, or the bar would stay at 0.1.
  view->getFightData(round);
  testing::advance(0.1);
  round->p2 = 300;
  view->getFightData(round);
  testing::advance(2.0);
  EXPECT_NEAR(view->bar()->scaleX(), 0.3f, 1e-3);
  EXPECT_FALSE(view->isAction);
}

TEST_F(MineHp, AnUnchangedOrUnsentHpFloatsNothing) {
  view->getFightData(round);
  view->getFightData(round);
  testing::advance(1.0);
  EXPECT_FALSE(view->lastNumber);
  EXPECT_FALSE(view->isAction);

  // Built without a bar panel, so a refresh must cope with a missing bar as well as with an HP
  // that was never sent.
  FightMineHpView fresh(scene, nullptr, text);
  text->setText("keep");
  auto unsent = std::make_shared<FightDataObject>();
  fresh.getFightData(unsent);
  EXPECT_EQ(text->text(), "keep");
  // Even a round without HP uses up the first refresh.
  EXPECT_TRUE(fresh.isInit);
}

}  // namespace
}  // namespace dorvane
