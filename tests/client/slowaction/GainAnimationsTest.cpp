// The stamina and silver gain animations on the fixed clock, the floating battle words and the
// exit prompt.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "application/event/GameSignals.h"
#include "application/utils/ExitAlert.h"
#include "application/utils/slowAction/GoldSlowAction.h"
#include "application/utils/slowAction/VitSlowAction.h"
#include "engine/anim/Juggler.h"
#include "engine/testing/TestDriver.h"
#include "engine/ui/Label.h"
#include "system/utils/tcontrol/GoneWordMediator.h"
#include "tests/client/tcontrol/KitFixture.h"

namespace dorvane {
namespace {

using testing::addAtlas;
using testing::KitScope;

// Holds a stage, a picture store with small made-up atlas entries and a parent sprite for the
// animations. The picture sizes matter, as the silver test's positions are worked out from the
// 40-point coin.
class GainAnimations : public ::testing::Test {
 protected:
  GainAnimations() {
    addAtlas(store, "gold", {{"gold_Image", 40, 40}, {"GetVit_01", 50, 50}, {"GetVit_02", 50, 50}, {"GetVit_03", 50, 50}});
    parent = engine::Sprite::create();
    driver.stage()->addChild(parent);
  }
  // Runs frames for that many seconds of the fixed clock.
  void runSeconds(double s) { driver.runFrames(static_cast<int>(s * 60 + 0.5)); }

  // The order of these fields counts: members are built from top to bottom and destroyed in
  // reverse. The kit scope refers to the store, so the store must come first and outlive it.
  engine::TestDriver driver;
  BasisAssetsManager store;
  KitScope kit{store};
  engine::SpritePtr parent;
};

TEST_F(GainAnimations, SilverLabelRisesAndIsGoneOneSecondAfterItStarts) {
  auto gold = GoldSlowAction::create();
  ASSERT_TRUE(gold->image());
  parent->addChild(gold);
  gold->setY(300);
  gold->start("12345");
  // The text has five characters, so the coin starts at 5 × 2 = 10. The field follows at 10 plus
  // the coin's width of 40, which is 50.
  EXPECT_FLOAT_EQ(gold->image()->x(), 10) << "2 points per character";
  EXPECT_FLOAT_EQ(gold->field()->x(), 50) << "right after the coin";
  EXPECT_FLOAT_EQ(gold->field()->y(), 0) << "centred on the 40-point coin";
  EXPECT_FLOAT_EQ(gold->scaleX(), 1.6f);
  EXPECT_FLOAT_EQ(gold->alpha(), 0);
  EXPECT_EQ(gold->field()->text(), "12345");

  // The three runs add up to 0.25, 0.85 and 1.05 s. They land after the fade-in but before the
  // rise, during the rise, and just past the end at 1.0 s, so no check sits on the exact frame of
  // a change.
  runSeconds(0.25);
  EXPECT_FLOAT_EQ(gold->alpha(), 1);
  EXPECT_FLOAT_EQ(gold->y(), 300) << "still waiting before the rise";
  runSeconds(0.6);
  EXPECT_TRUE(gold->parent()) << "still rising at 0.85 s";
  EXPECT_LT(gold->y(), 300);
  EXPECT_FALSE(gold->touchable());
  runSeconds(0.2);
  EXPECT_FALSE(gold->parent()) << "gone at the top of its rise, 1.0 s after start";
  // The rise covers 100 points, from 300 to 200. The test's own pointer keeps the label alive
  // after it has left its parent, so its final state can still be read.
  EXPECT_FLOAT_EQ(gold->y(), 200);
  EXPECT_FLOAT_EQ(gold->alpha(), 1) << "no fade-out";
  EXPECT_EQ(gold->numChildren(), 0);
}

TEST_F(GainAnimations, StaminaClipPlaysOnceFliesOffAndCallsBackOnce) {
  auto vit = VitSlowAction::create();
  ASSERT_TRUE(vit->clip());
  EXPECT_EQ(vit->clip()->numFrames(), 3);
  EXPECT_FLOAT_EQ(vit->scaleX(), 2);
  parent->addChild(vit);
  int calls = 0;
  vit->start([&] { ++calls; });
  // The clip needs the juggler to advance its frames, so it has to be registered by start. Its
  // removal after 0.3 s, with no callback yet, shows that the end of the clip and the end of the
  // whole animation are separate moments.
  EXPECT_TRUE(engine::Juggler::getInstance().contains(vit->clip()));
  runSeconds(0.3);
  EXPECT_FALSE(engine::Juggler::getInstance().contains(vit->clip().get())) << "off the clock after its one play";
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(vit->touchable());
  // By 0.9 s in all, the flight is over: the sprite rests at its target, has left the parent and
  // has called back. One more second proves that the callback does not repeat.
  runSeconds(0.6);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(vit->parent());
  EXPECT_FLOAT_EQ(vit->x(), VitSlowAction::kFlyX);
  EXPECT_FLOAT_EQ(vit->y(), VitSlowAction::kFlyY);
  runSeconds(1);
  EXPECT_EQ(calls, 1);
}

TEST_F(GainAnimations, StaminaWithoutItsPicturesStillEnds) {
  BasisAssetsManager empty;
  // This scope puts the empty store in place of the fixture's, so create finds no frames and
  // clip() is null. The end therefore cannot depend on a clip finishing, and the callback must
  // still arrive within 0.6 s.
  KitScope none{empty};
  auto vit = VitSlowAction::create();
  EXPECT_FALSE(vit->clip());
  parent->addChild(vit);
  int calls = 0;
  vit->start([&] { ++calls; });
  runSeconds(0.6);
  EXPECT_EQ(calls, 1);
}

TEST_F(GainAnimations, FloatingWordsNeedAWordAndAFormat) {
  auto& words = GoneWordMediator::getInstance();
  engine::TextFormat format;
  format.font = "nameFont";
  format.size = 24;
  format.color = 0xff0000;
  format.bold = true;
  // Either missing part is enough to get null: an empty word with a good format, or a good word
  // with no format. Callers have to check the result before adding it to a parent.
  EXPECT_FALSE(words.getLabelSprite("", format));
  EXPECT_FALSE(words.getLabelSprite("hp -120", std::nullopt));
  auto sprite = words.getLabelSprite("hp -120", format);
  ASSERT_TRUE(sprite);
  ASSERT_EQ(sprite->numChildren(), 1);
  auto label = std::dynamic_pointer_cast<engine::Label>(sprite->getChildAt(0));
  ASSERT_TRUE(label);
  EXPECT_EQ(label->text(), "hp -120");
  EXPECT_EQ(label->textFormat().color, 0xff0000u);
  EXPECT_TRUE(label->textFormat().bold);
  EXPECT_NE(words.getLabelSprite("atk +5", format), sprite) << "a new container each time";
}

TEST_F(GainAnimations, ExitAlertAsksAndOnlyConfirmingQuits) {
  std::shared_ptr<PromptObject> prompt;
  // The listener stands in for the prompt window, keeping the request so that the test can press
  // either button itself.
  auto conn = GameSignals::promptSignal.add([&](const std::shared_ptr<PromptObject>& p) { prompt = p; });
  ExitAlert::getInstance().show();
  ASSERT_TRUE(prompt);
  EXPECT_EQ(prompt->content, "你确定要退出游戏吗？");
  EXPECT_EQ(prompt->type, "okno");
  EXPECT_EQ(prompt->uitype, 1);
  EXPECT_FALSE(prompt->noFun);
  ASSERT_TRUE(prompt->okFun);
  // Cancelling is tried first because quitting would remain set after a confirmation. There is no
  // noFun here, so callNo must cope with an empty function.
  prompt->callNo();
  EXPECT_FALSE(driver.app().quitting()) << "cancelling does nothing else";
  prompt->callOk();
  EXPECT_TRUE(driver.app().quitting());
}

}  // namespace
}  // namespace dorvane
