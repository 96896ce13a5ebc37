// The hand boxes: a deal's timing from the pile (the last card through the card back), taps that
// count only once a card has arrived, the detail and take-back taps of a played card (none of
// them during the battle tutorial), the flight back to the pile, and the lock pictures by box.

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>

#include "application/view/fight/PVE/components/FightHandCardContainer.h"
#include "tests/client/fight/FightTestSupport.h"
#include "tests/client/fight/HandBoxTestSupport.h"
#include "tests/client/support/ScreenshotSupport.h"
#include "tests/client/widgets/WidgetTestSupport.h"

namespace dorvane {
namespace {

// Deals cards into five hand boxes on the fight panel and checks where each face, its grey copy
// and the shared card back stand at chosen moments. SetUp gives all the boxes the same card back
// and takes their locks off; dealThree fills boxes 1 to 3 and run moves the tweens on in fixed
// steps. A test therefore deals, runs past 0.32 s so that the last card has arrived, and only then
// taps, plays or returns cards. Playing a card is done by hand: set the flags, move the face to
// the scene, show the ring.
class HandBoxes : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::resetFight();
    battle = testing::showFightPanel(world, scene);
    ASSERT_TRUE(battle);
    back = battle->sonDisplayAs<TImage>("cardBeiMian_Image");
    ASSERT_TRUE(back);
    // Hidden here so that a card back seen after a deal was shown by the deal itself.
    back->setVisible(false);
    for (int i = 0; i < 5; ++i) {
      boxes.push_back(std::make_shared<FightHandCardContainer>(
          scene, battle->sonDisplayAs<TPanel>("selectCard" + std::to_string(i)), i, back));
      boxes.back()->delLockMC();
    }
    hand = testing::handOfThree();
    ASSERT_EQ(hand.size(), 3u);
  }
  void TearDown() override {
    for (auto& box : boxes) box->dispose();
    scene->removeFromParent(true);
    // The tutorial proxy is a singleton, so a flag left set would outlive this test.
    TutorialProxy::getInstance().isRun = false;
    testing::resetFight();
  }
  // Deals the hand of three into boxes 1, 2 and 3, counting the arrivals.
  void dealThree() {
    // The hand index runs from 0 while the boxes run from 1, so boxes 0 and 4 stay empty. Each
    // card brings its own callback, so a complete deal raises the counter to 3.
    for (int i = 0; i < 3; ++i) boxes[static_cast<std::size_t>(i) + 1]->initHandCard(hand[static_cast<std::size_t>(i)], i, 3, [this] { ++arrived; });
  }
  // The tween clock moved on by exactly that much, in steps of 0.01 s.
  static void run(double seconds) {
    // The added 0.5 rounds to the nearest step: 0.16 - 0.09 may land a hair under 0.07, and plain
    // truncation would then run 6 steps instead of 7.
    for (int i = 0; i < static_cast<int>(seconds * 100 + 0.5); ++i) engine::TweenEngine::getInstance().advanceTime(0.01);
  }
  // A face's position is relative to its box, so (0, 0) means it has arrived. The comparison is
  // exact, and a box without a face counts as not arrived.
  static bool atOrigin(const CardImgViewPtr& face) { return face && face->x() == 0 && face->y() == 0; }

  testing::WidgetWorld world;
  TPanelPtr battle;
  engine::SpritePtr scene;
  TImagePtr back;
  std::vector<FightHandCardPtr> boxes;
  std::vector<CardPtr> hand;
  int arrived = 0;
};

TEST_F(HandBoxes, ThreeCardsLeaveThePileInTurnAndTheLastComesThroughTheCardBack) {
  dealThree();
  const auto& first = boxes[1];
  const auto& second = boxes[2];
  const auto& last = boxes[3];
  ASSERT_TRUE(first->hasPilePoint());
  // The pile point is given in the box's own coordinates, here (155, 198), so it depends on where
  // the box stands.
  const engine::Point pile = first->pilePoint();
  // The pile is the scene point (319, 958): box 1 stands at x 164, y 760.
  EXPECT_FLOAT_EQ(pile.x, 319 - 164);
  EXPECT_FLOAT_EQ(pile.y, 958 - 760);
  // The second card has hand index 1 and so lies 1 * 8 points below the pile point.
  EXPECT_FLOAT_EQ(second->handCardView->y(), second->pilePoint().y + 8) << "fanned 8 points per card";
  EXPECT_FALSE(last->handCardView->visible()) << "the last card waits behind the card back";
  EXPECT_TRUE(back->visible());

  struct Step {
    double at;  // seconds since the deal
    bool first, second, lastArrived, backAtBottom;
  };
  // The times lie between the events, not on them: card 0 lands after 0.09 and by 0.16, card 1 by
  // 0.21, the card back reaches the bottom edge by 0.27, and only then does the last card come up,
  // landing by 0.32.
  const Step steps[] = {{0.09, false, false, false, false}, {0.16, true, false, false, false},
                        {0.21, true, true, false, false},   {0.27, true, true, false, true},
                        {0.32, true, true, true, true}};
  double now = 0;
  for (const Step& s : steps) {
    // Only the difference is run, because the clock keeps what earlier rows added: 9 steps for the
    // first row, 7 for the second.
    run(s.at - now);
    now = s.at;
    EXPECT_EQ(atOrigin(first->handCardView), s.first) << "card 0 at " << s.at;
    EXPECT_EQ(atOrigin(second->handCardView), s.second) << "card 1 at " << s.at;
    EXPECT_EQ(atOrigin(last->handCardView), s.lastArrived) << "card 2 at " << s.at;
    EXPECT_EQ(back->y() == 1024, s.backAtBottom) << "the card back at " << s.at;
    if (s.at == 0.09) {
      EXPECT_FALSE(first->grayCardView->visible()) << "the grey copy shows on arrival";
    }
  }
  EXPECT_EQ(arrived, 3);
  EXPECT_TRUE(last->handCardView->visible());
  EXPECT_TRUE(first->grayCardView->visible());
}

TEST_F(HandBoxes, AFaceDispatchesOnlyOnceItHasArrived) {
  std::vector<int> out;
  std::vector<engine::Connection> listening;
  for (auto& box : boxes)
    listening.push_back(box->addEventListener(FightHandCardContainer::OUT_HAND_CARD, [&](engine::Event& e) {
      if (const auto* tap = e.dataAs<FightHandCardContainer::CardTap>()) out.push_back(tap->index);
    }));
  dealThree();
  // At 0.27 s the card back is already down but the last card has not landed, which is the only
  // stretch where its face is both visible and in flight.
  run(0.27);
  // The last card is on its way up from the bottom edge.
  ASSERT_TRUE(boxes[3]->handCardView->visible());
  ASSERT_FALSE(atOrigin(boxes[3]->handCardView));
  world.driver.tap(boxes[3]->handCardView);
  EXPECT_TRUE(out.empty()) << "a card in flight is not yet tappable";
  run(0.1);
  ASSERT_TRUE(world.driver.tap(boxes[3]->handCardView));
  ASSERT_TRUE(world.driver.tap(boxes[1]->handCardView));
  // The events follow the order of the taps, and the index names the card (14 in box 3, 11 in box
  // 1), not the box or the place in the hand.
  EXPECT_EQ(out, (std::vector<int>{14, 11}));
}

TEST_F(HandBoxes, APlayedCardLeavesAGreyCopyInItsBoxThatTheRingDoesNotHide) {
  dealThree();
  run(0.4);
  auto box = boxes[2];
  box->isPlayed = box->handCardView->isPlayed = true;
  // Adding the face to the scene takes it out of the box, so only the grey copy and the ring
  // remain there to be photographed.
  scene->addChild(box->handCardView);
  box->handCardView->setPosition(200, 300);
  box->showPlayedMC();
  ASSERT_TRUE(box->ring && box->ring->visible());
  ASSERT_TRUE(box->grayCardView && box->grayCardView->visible());
  world.driver.runFrames(2);
  // The software renderer's picture, in the middle of the box.
  const auto file = dorvane::testing::tempShot("dorvane-hand-box-grey.png");
  ASSERT_TRUE(world.driver.screenshot(file.string()));
  SDL_Surface* loaded = IMG_Load(file.string().c_str());
  ASSERT_TRUE(loaded);
  // RGBA32 fixes the byte order in memory as red, green, blue, alpha whatever the loaded picture
  // used; reading p[0] to p[2] relies on it.
  SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  std::filesystem::remove(file);
  ASSERT_TRUE(shot);
  const engine::Rectangle b = box->cardTPanel->getBounds(nullptr);
  // Rows are stepped by pitch, which may be larger than width * 4. The bounds serve directly as
  // pixel positions, so the shot must have the same scale as the stage.
  const auto* p = static_cast<const Uint8*>(shot->pixels) + static_cast<int>(b.y + b.height / 2) * shot->pitch +
                  static_cast<int>(b.x + b.width / 2) * 4;
  // Copied out before the surface is freed, since p points into its pixels.
  const int r = p[0], g = p[1], bl = p[2];
  SDL_FreeSurface(shot);
  EXPECT_NEAR(r, g, 3) << "grey, not a colour over it";
  EXPECT_NEAR(g, bl, 3) << "grey, not a colour over it";
}

TEST_F(HandBoxes, APlayedCardOpensItsDetailAndComesBackExceptInTheBattleTutorial) {
  dealThree();
  run(0.4);
  auto box = boxes[2];
  int returned = 0;
  auto c = box->addEventListener(FightHandCardContainer::RETURN_HAND_CARD, [&](engine::Event&) { ++returned; });
  std::vector<bool> plus;
  auto p = GameSignals::popupViewSignal.add([&](const Payload& pl) {
    // The popup's request is a payload nested under "data"; signals without one are ignored, and a
    // missing isPlus is recorded as false.
    if (const Payload* request = pl.get<Payload>("data")) plus.push_back(request->plain().value("isPlus", false));
  });

  // A tap on the grey copy of a card in the hand does nothing.
  box->handCardView->setVisible(false);
  // The face lies over its grey copy, so it is hidden for this tap to let the copy be reached.
  world.driver.tap(box->grayCardView);
  box->handCardView->setVisible(true);
  EXPECT_EQ(returned, 0);

  // As the turn command plays it: the face on the table, the ring in the box.
  box->isPlayed = box->handCardView->isPlayed = true;
  scene->addChild(box->handCardView);
  box->handCardView->setPosition(200, 300);
  box->showPlayedMC();
  ASSERT_TRUE(box->ring);
  EXPECT_TRUE(box->ring->visible());
  ASSERT_TRUE(world.driver.tap(box->handCardView));
  ASSERT_EQ(world.details.size(), 1u);
  // Box 2 holds the second card of the hand, hence hand[1].
  EXPECT_EQ(world.details[0].card, hand[1]);
  EXPECT_EQ(world.details[0].scenes, 0);
  EXPECT_EQ(plus, std::vector<bool>{true});
  ASSERT_TRUE(world.driver.tap(box->grayCardView));
  EXPECT_EQ(returned, 1);

  // Both counters stand at 1 from the taps above, so a detail or a return let through now would
  // show as 2.
  TutorialProxy::getInstance().isRun = true;
  TutorialProxy::getInstance().newbieTID = 2;
  world.driver.tap(box->handCardView);
  world.driver.tap(box->grayCardView);
  EXPECT_EQ(world.details.size(), 1u) << "no detail during the battle tutorial";
  EXPECT_EQ(returned, 1) << "a card on the table stays there during the battle tutorial";
  TutorialProxy::getInstance().isRun = false;

  // The flags are cleared before the return, so the face goes back as an unplayed card. It changes
  // parent at once, while its move to the origin is given 0.06 s.
  box->isPlayed = box->handCardView->isPlayed = false;
  box->returnHandCard();
  EXPECT_EQ(box->handCardView->parent(), box->cardTPanel.get());
  EXPECT_FALSE(box->ring->visible());
  run(0.06);
  EXPECT_TRUE(atOrigin(box->handCardView));
  // The signal is global and the listener holds the local plus by reference, so it must go before
  // the test ends.
  p.disconnect();
}

TEST_F(HandBoxes, UnplayedCardsFlyBackToThePileAndTheCardBackRisesBeforeTheEnd) {
  dealThree();
  run(0.4);
  // Card 13 was played; 11 and 14 go back as cards 0 and 1 of two.
  boxes[2]->isPlayed = true;
  int ended = 0;
  boxes[1]->handCardReturnCardPile(0, 2, [&] { ++ended; });
  // The played box gets the call too, with the same numbers as box 1; it must neither move its
  // card nor call back, or ended would pass 1.
  boxes[2]->handCardReturnCardPile(0, 2, [&] { ++ended; });
  boxes[3]->handCardReturnCardPile(1, 2, [&] { ++ended; });
  EXPECT_FALSE(boxes[1]->grayCardView) << "the grey copy goes at once";
  EXPECT_TRUE(boxes[2]->grayCardView) << "a played card stays";
  const auto pileOf = [](const FightHandCardPtr& b, int k) {
    return engine::Point{b->pilePoint().x, b->pilePoint().y + 8.f * static_cast<float>(k)};
  };
  // The checks below stand at 0.04, 0.06, 0.10, 0.15 and 0.21 s after the return began.
  run(0.04);
  EXPECT_TRUE(atOrigin(boxes[3]->handCardView)) << "the second card leaves 0.05 s after the first";
  run(0.02);
  EXPECT_FLOAT_EQ(boxes[1]->handCardView->y(), pileOf(boxes[1], 0).y);
  EXPECT_FALSE(atOrigin(boxes[3]->handCardView));
  run(0.04);
  EXPECT_NEAR(boxes[3]->handCardView->y(), pileOf(boxes[3], 1).y, 0.5) << "at the pile after 0.1 s";
  run(0.05);
  // The bottom edge in the box's coordinates: 1024 - 760 = 264.
  EXPECT_NEAR(boxes[3]->handCardView->y(), 1024 - 760, 0.5) << "the last card dips to the bottom edge";
  EXPECT_EQ(ended, 0);
  run(0.06);
  EXPECT_EQ(ended, 1) << "the round goes on once, after the last card";
  EXPECT_FALSE(boxes[3]->handCardView->visible());
  EXPECT_TRUE(back->visible());
  // The card back is placed in scene coordinates, so the box's y is added: 760 + 198 + 8 = 966 for
  // the second returning card.
  EXPECT_FLOAT_EQ(back->y(), 760 + pileOf(boxes[3], 1).y) << "the card back rose to the last pile place";
  EXPECT_TRUE(boxes[1]->handCardView->visible()) << "the other cards wait at the pile for the next deal";
}

TEST_F(HandBoxes, TheLockShowsTheLevelOfItsBoxAndPulses) {
  const int bare = boxes[0]->cardTPanel->numChildren();
  for (int i : {0, 4, 2}) boxes[static_cast<std::size_t>(i)]->lockHandCard();
  // A missing lock, a missing picture and a hidden picture all give false, so the negative checks
  // don't tell these apart.
  auto shown = [&](int box, const char* name) {
    auto lock = boxes[static_cast<std::size_t>(box)]->lockPanel;
    auto o = lock ? lock->sonDisplay(name) : nullptr;
    return o && o->visible();
  };
  EXPECT_TRUE(shown(0, "lv10_Image"));
  EXPECT_FALSE(shown(0, "lv15_Image"));
  EXPECT_TRUE(shown(4, "lv15_Image"));
  EXPECT_FALSE(shown(4, "lv10_Image"));
  EXPECT_FALSE(shown(2, "lv10_Image") || shown(2, "lv15_Image")) << "the middle boxes name no level";
  auto circle = boxes[0]->lockPanel->sonDisplay("fazhen_Image");
  ASSERT_TRUE(circle);
  EXPECT_FLOAT_EQ(circle->alpha(), 0);
  run(1.5);
  EXPECT_NEAR(circle->alpha(), 1, 0.02);
  run(1.5);
  EXPECT_NEAR(circle->alpha(), 0, 0.02);
  // One pulse takes 3 s, 1.5 up and 1.5 down, so 3.75 s is halfway up the second one. The loose
  // bound asks only that it rises again, not for a certain curve.
  run(0.75);
  EXPECT_GT(circle->alpha(), 0.2) << "it pulses for ever";

  boxes[0]->lockHandCard();
  EXPECT_EQ(boxes[0]->cardTPanel->numChildren(), bare + 1) << "a second lock replaces the first";
  boxes[0]->delSprite();
  EXPECT_FALSE(boxes[0]->isLocked());
  EXPECT_EQ(boxes[0]->cardTPanel->numChildren(), bare);
}

}  // namespace
}  // namespace dorvane
