// The attack and hit effects on a battle scene: which rows fly from where, when the effects
// report their start and end, what a missing row or an odd card count leaves, and the skip to
// the result that drops the clips with no end after it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "application/event/GameSignals.h"
#include "application/view/fight/PVE/effect/FightPVPESkillAttackEffect.h"
#include "application/view/fight/PVE/effect/FightSkillAttackEffect.h"
#include "application/view/fight/PVE/effect/FightSkillHarmEffect.h"
#include "tests/client/attacks/AttackTestSupport.h"

namespace dorvane {
namespace {

// Builds card flights, opponent flights and the hit effect directly on a battle scene, then runs
// the clock by hand so that each stage can be checked at a known time. An effect gets launch
// points or a hit point, puts its clips on the hub in createEffect, and reports through
// EFFECT_START and EFFECT_END, which Events counts. Listeners have to be attached before
// createEffect, because the start is raised inside that call. The tests compare clipsShown with
// these counts, and several run on past the end, where a second event would show.
EffectPoint at(float x, float y, float xw = 0, float yh = 0) {
  EffectPoint p;
  p.x = x;
  p.y = y;
  p.xw = xw;
  p.yh = yh;
  return p;
}

// Keeps counts rather than flags, so an event raised twice is noticed. The handlers capture this,
// so an Events must stay where it is once watch has been called.
struct Events {
  int starts = 0, ends = 0;
  std::vector<engine::Connection> c;
  void watch(FightSkillBaseEffect& e) {
    c.push_back(e.addEventListener(FightSkillBaseEffect::EFFECT_START, [this](engine::Event&) { ++starts; }));
    c.push_back(e.addEventListener(FightSkillBaseEffect::EFFECT_END, [this](engine::Event&) { ++ends; }));
  }
};

class BattleEffects : public ::testing::Test {
 protected:
  // Test bodies hold their effects as locals, so those are destroyed before this world, whose
  // destructor then kills the remaining tweens and takes the scene down.
  testing::AttackWorld w;
};

TEST_F(BattleEffects, CardFlightsTakeTheirRowByDistanceStandAtTheRowsOffsetAndEndWhenAllHaveArrived) {
  // The aim 74 points right of the first card, 126 left of the second.
  auto effect = std::make_shared<FightSkillAttackEffect>(
      w.hub, std::vector<EffectPoint>{at(100, 500, 150), at(300, 500, 350)}, at(0, 0, 224, 300));
  Events seen;
  seen.watch(*effect);
  effect->createEffect();
  EXPECT_EQ(seen.starts, 1) << "raised inside createEffect";
  // The distance is taken from xw, not x: 224 - 150 = 74 gives row 1, and 224 - 350 = -126 gives
  // row 3.
  ASSERT_EQ(w.clipsShown(), (std::vector<int>{1, 3}));
  const auto& first = effect->attackMCList[0];
  // The offset applies to the card's x and y, not to xw: 100 - 16.9 = 83.1 and 500 - 11.95 =
  // 488.05.
  EXPECT_FLOAT_EQ(first->x(), 100 - 16.9f);
  EXPECT_FLOAT_EQ(first->y(), 500 - 11.95f);
  EXPECT_FLOAT_EQ(first->alpha(), 0) << "held transparent, then faded in";
  EXPECT_EQ(first->effectMC->currentFrame(), 0);
  w.world.advance(0.2);
  EXPECT_FLOAT_EQ(first->alpha(), 1);

  // The end is raised once for the pair, not once per clip; completeNum has reached 2 by then.
  ASSERT_TRUE(w.runWatching(3, [&] { return seen.ends == 1; }));
  EXPECT_EQ(effect->completeNum, 2u);
  EXPECT_TRUE(w.clipsShown().empty()) << "every clip is off the scene at the end";
  w.world.advance(1);
  EXPECT_EQ(seen.ends, 1);
  EXPECT_EQ(seen.starts, 1);
}

TEST_F(BattleEffects, TheOpponentsFlightsAreFixedRowsByCardCount) {
  struct Case {
    std::size_t cards;
    std::vector<int> rows;
  };
  for (const Case& c : {Case{1, {1001}}, Case{2, {1002, 1003}}, Case{3, {1001, 1004, 1005}}, Case{4, {}}}) {
    // The cards all stand at (5, 5), so the places checked below can come only from the rows.
    auto effect = std::make_shared<FightPVPESkillAttackEffect>(w.hub, std::vector<EffectPoint>(c.cards, at(5, 5)),
                                                               at(328, 620));
    Events seen;
    seen.watch(*effect);
    effect->createEffect();
    EXPECT_EQ(w.clipsShown(), c.rows) << c.cards << " cards";
    EXPECT_EQ(effect->madeClips(), c.rows.size());
    if (c.cards == 2) {
      EXPECT_FLOAT_EQ(effect->attackMCList[0]->x(), 343);
      EXPECT_FLOAT_EQ(effect->attackMCList[1]->x(), 384);
      EXPECT_FLOAT_EQ(effect->attackMCList[1]->y(), 305) << "at the row's place, whatever the card's";
    }
    // They fade in for 0.5 s, play, and leave at the frame marked "out".
    w.world.advance(0.45);
    if (!c.rows.empty()) {
      // One and three cards both begin with row 1001, hence the shared 362.5, while two cards
      // begin with row 1002 at 343. At 0.45 s the clip has not left that place.
      EXPECT_EQ(effect->attackMCList[0]->x(), c.cards == 2 ? 343.f : 362.5f);
    }
    // With four cards the condition holds at once and no frame runs here, so the 2 s below are
    // what gives a stray event time to appear.
    ASSERT_TRUE(w.runWatching(4, [&] { return seen.ends == 1 || c.rows.empty(); })) << c.cards << " cards";
    w.world.advance(c.rows.empty() ? 2 : 0.5);
    EXPECT_EQ(seen.starts, c.rows.empty() ? 0 : 1) << c.cards << " cards";
    EXPECT_EQ(seen.ends, c.rows.empty() ? 0 : 1) << c.cards << " cards: each clip arrives once";
    EXPECT_TRUE(w.clipsShown().empty());
  }
}

TEST_F(BattleEffects, TheHitStartsBeforeCreateReturnsEndsAfterItsLastImageAndNeedsRowTen) {
  auto hit = std::make_shared<FightSkillHarmEffect>(w.hub, at(0, 0, 384, 700));
  Events seen;
  seen.watch(*hit);
  hit->createEffect();
  EXPECT_EQ(seen.starts, 1);
  ASSERT_EQ(w.clipsShown(), std::vector<int>{10});
  EXPECT_FLOAT_EQ(hit->effectMC->x() + hit->effectMC->width() / 2, 384) << "centred on the hit point";
  EXPECT_FLOAT_EQ(hit->effectMC->y() + hit->effectMC->height() / 2, 700);
  // Ten images at 30 a second.
  w.world.advance(0.25);
  // The images last 10 / 30 = 0.33 s, so at 0.25 s the hit is still playing.
  EXPECT_EQ(seen.ends, 0);
  ASSERT_TRUE(w.runWatching(1, [&] { return seen.ends == 1; }));
  EXPECT_TRUE(w.clipsShown().empty());

  // A table without row 10 makes no hit, and nothing is raised.
  ActionEffectProxy::getInstance().setEffectList(std::make_shared<engine::XmlDocument>(engine::XmlDocument::parse(
      R"(<effects><effect effectId="1" effectType="1" textures="cardBasisEffect" textureId="cardAtkEffect1" fps="24" scale="2"/></effects>)")));
  // The table was swapped in a singleton, so this effect looks for its row in the new one. The
  // destructor of AttackWorld puts the shipped table back for later tests.
  auto none = std::make_shared<FightSkillHarmEffect>(w.hub, at(0, 0, 384, 700));
  Events quiet;
  quiet.watch(*none);
  none->createEffect();
  w.world.advance(1);
  EXPECT_EQ(none->madeClips(), 0u);
  EXPECT_EQ(quiet.starts + quiet.ends, 0);
  EXPECT_TRUE(w.clipsShown().empty());
}

TEST_F(BattleEffects, SkippingToTheResultDropsTheFlyingClipsAndNoEndFollows) {
  auto cards = std::make_shared<FightSkillAttackEffect>(w.hub, std::vector<EffectPoint>{at(100, 500, 150)},
                                                        at(0, 0, 385, 300));
  auto opponent =
      std::make_shared<FightPVPESkillAttackEffect>(w.hub, std::vector<EffectPoint>{at(0, 0), at(0, 0)}, at(328, 620));
  Events a, b;
  a.watch(*cards);
  b.watch(*opponent);
  cards->createEffect();
  opponent->createEffect();
  // At 0.3 s the opponent's two clips are still within their 0.5 s fade, so the skip also has to
  // cancel fades that have not finished.
  w.world.advance(0.3);
  ASSERT_EQ(w.clipsShown().size(), 3u);
  GameSignals::fightPVESignal.dispatch(Payload::named("pve_btn_pass_fight"));
  // No frame runs between the dispatch and this check: the signal itself clears the clips of both
  // effects.
  EXPECT_TRUE(w.clipsShown().empty());
  w.world.advance(3);
  EXPECT_EQ(a.ends + b.ends, 0);
  EXPECT_TRUE(cards->skipped());
}

// The flights' callbacks reach their effect plainly: an effect let go while its clips fade in,
// or while they fly, takes their tweens and listeners with it, so nothing of it runs later.
TEST_F(BattleEffects, AnEffectLetGoMidwayTakesItsFadesAndFlightsWithIt) {
  for (const bool opponents : {false, true}) {
    for (const bool flying : {false, true}) {
      const std::string what = std::string(opponents ? "the opponent's, " : "the cards', ") + (flying ? "flying" : "fading");
      std::shared_ptr<FightSkillFlightEffect> effect;
      if (opponents)
        effect = std::make_shared<FightPVPESkillAttackEffect>(w.hub, std::vector<EffectPoint>{at(0, 0), at(0, 0)},
                                                              at(328, 620));
      else
        effect = std::make_shared<FightSkillAttackEffect>(
            w.hub, std::vector<EffectPoint>{at(100, 500, 150), at(300, 500, 350)}, at(0, 0, 224, 300));
      Events seen;
      seen.watch(*effect);
      effect->createEffect();
      const auto& clip = *effect->attackMCList[0];
      const float x0 = clip.x(), y0 = clip.y();
      w.world.advance(0.1);
      if (flying) {
        // Steps on in small amounts, at most 200 times, until the clip has left its starting
        // place. The release below then falls early in the flight without relying on a fixed fade
        // time.
        for (int i = 0; i < 200 && clip.x() == x0 && clip.y() == y0; ++i) w.world.advance(0.01);
        ASSERT_TRUE(clip.x() != x0 || clip.y() != y0) << what;
      } else {
        EXPECT_LT(clip.alpha(), 1) << what;
      }
      ASSERT_EQ(seen.ends, 0) << what;
      // The test holds one strong reference, so expired() also proves that no tween or listener
      // keeps the effect alive. The reference clip points into the effect's list and must not be
      // used after the reset.
      std::weak_ptr<FightSkillBaseEffect> gone = effect;
      effect.reset();
      EXPECT_TRUE(gone.expired()) << what;
      EXPECT_TRUE(w.clipsShown().empty()) << what;
      w.world.advance(3);
      EXPECT_EQ(seen.ends, 0) << what;
    }
  }
}

}  // namespace
}  // namespace dorvane
