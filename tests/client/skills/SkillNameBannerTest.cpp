// The skill-name banner: the stripe's colour by the launcher's side, its timing from the
// launcher's picture to the end callback, the banners that cannot show and still call back once,
// and the speed lines' bands.

#include <gtest/gtest.h>

#include "application/view/fight/PVE/effect/FightSkillNameEffect.h"
#include "engine/ui/Label.h"
#include "tests/client/skills/SkillSceneSupport.h"

namespace dorvane {
namespace {

using json = nlohmann::json;
using SkillNameBanner = testing::SkillScene;

// Searches depth first and returns the first label text that is not empty. A Label ends its own
// branch at once, even with an empty text, and the search then goes on with its next sibling. A
// null node fails both casts and gives an empty string.
std::string labelText(const engine::DisplayObjectPtr& node) {
  if (auto label = std::dynamic_pointer_cast<engine::Label>(node)) return label->text();
  if (auto c = std::dynamic_pointer_cast<engine::DisplayObjectContainer>(node))
    for (int i = 0; i < c->numChildren(); ++i)
      if (auto t = labelText(c->getChildAt(i)); !t.empty()) return t;
  return {};
}

TEST_F(SkillNameBanner, TheStripeTakesTheLaunchersSideColour) {
  struct Case {
    bool pvp;
    json entry;
    const char* stripe;
  };
  // The launcher's side follows from the short id in c2: 9 is one of the player's cards, 7 is a
  // monster, and 2 in the player-against-player round is an opposing card. The monster and the
  // opposing card share one stripe, the player's card has the other.
  const Case cases[] = {{false, {{"c1", "700010,0"}, {"c2", 9}}, "hongtiao_bg"},
                        {false, {{"c1", "707010,0"}, {"c2", 7}}, "lantiao_bg"},
                        {true, {{"c1", "708010,0"}, {"c2", 2}}, "lantiao_bg"}};
  for (const Case& c : cases) {
    open(c.pvp ? testing::pvpRound() : testing::skillRound(), c.pvp ? 2 : 1);
    auto banner = scene->fightSkillName;
    ASSERT_TRUE(banner);
    int ends = 0;
    banner->showEffect(record(c.entry), [&](const auto&) { ++ends; }, nullptr);
    // The picture is not expected as soon as showEffect returns, so the case waits for it before
    // moving the clock. From there 0.25 s falls inside the sweep, and the later 1.5 s brings the
    // total to 1.75 s, past the 1.2 s end.
    ASSERT_TRUE(world.driver.runUntil([&] { return banner->launchImg != nullptr; }, 120)) << c.stripe;
    world.advance(0.25);
    ASSERT_TRUE(banner->_skillNameBg && banner->_skillNameBg->stripe()) << c.stripe;
    EXPECT_EQ(banner->_skillNameBg->stripe()->name(), c.stripe);
    EXPECT_FLOAT_EQ(banner->_skillNameBg->stripe()->width(), 768);
    EXPECT_EQ(labelText(banner->_skillNameBg->nameLabel()), record(c.entry)->skillInfo->skillName);
    world.advance(1.5);
    EXPECT_EQ(ends, 1) << c.stripe;
    EXPECT_FALSE(banner->skillNameView->parent()) << "the layer leaves the scene at the end";
  }
}

TEST_F(SkillNameBanner, AnOpponentCardsBannerCallsBack1Point2SecondsAfterItsPictureWithTheSameAction) {
  open(testing::pvpRound(), 2);
  auto banner = scene->fightSkillName;
  auto action = record({{"c1", "708010,0"}, {"c2", 1}});
  std::vector<std::shared_ptr<FightActionObject>> got;
  // The action goes in twice, as the effect to show and as the value handed back. Keeping each
  // callback's argument in a vector checks both the number of calls and that the same pointer
  // returns.
  banner->showEffect(action, [&](const auto& a) { got.push_back(a); }, action);
  ASSERT_TRUE(world.driver.runUntil([&] { return banner->launchImg != nullptr; }, 120));
  EXPECT_EQ(banner->skillNameView->parent(), scene.get());
  double t = 0;
  // Counts from the frame the picture is seen, in steps of 1/60 s. The tolerance of three frames
  // accepts 1.15 to 1.25 s. If no callback comes, the loop stops at about 3 s and the check below
  // fails instead of hanging.
  while (got.empty() && t < 3) {
    world.advance(1.0 / 60);
    t += 1.0 / 60;
  }
  EXPECT_NEAR(t, 1.2, 3.0 / 60);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0], action);
  world.advance(4);
  EXPECT_EQ(got.size(), 1u) << "once, and no late give-up after it";
}

TEST_F(SkillNameBanner, ABannerThatCannotShowCallsBackAtOnce) {
  open(testing::pvpRound(), 2);
  auto banner = scene->fightSkillName;
  // Each entry has a single obstacle. The first two name a skill the stripe test also uses but
  // have no launcher card, while the last two have the valid card 1 but no skill record.
  const json cases[] = {
      {{"c1", "708010,0"}, {"c2", -1}},  // the opposing player: no picture
      {{"c1", "708010,0"}, {"c2", 0}},   // the player
      {{"c1", "0,0"}, {"c2", 1}},        // a default attack has no skill record
      {{"c1", "799999,0"}, {"c2", 1}},   // a skill the table lacks
  };
  for (const json& entry : cases) {
    int ends = 0;
    auto action = record(entry);
    std::shared_ptr<FightActionObject> got;
    banner->showEffect(action, [&](const auto& a) { ++ends; got = a; }, action);
    // The clock has not moved since showEffect, so the callback must have run inside that call.
    // The 4 s that follow would expose a timer left behind to call a second time.
    EXPECT_EQ(ends, 1) << entry.dump();
    EXPECT_EQ(got, action);
    world.advance(4);
    EXPECT_EQ(ends, 1) << entry.dump();
    EXPECT_FALSE(banner->skillNameView && banner->skillNameView->parent());
  }
  int none = 0;
  // With no action there is nothing to hand back, yet the callback still has to run, or a caller
  // waiting for it would stall.
  banner->showEffect(nullptr, [&](const auto&) { ++none; });
  EXPECT_EQ(none, 1);
}

TEST_F(SkillNameBanner, ThSpeedLinesCrowdTowardsTheStripesEdges) {
  // Each pair is a band's start and end. Widths growing by one from 8 to 15 over bands 0 to 7 add
  // up to 92, which is where band 8 must start. The last band is down to 7 again.
  std::vector<std::pair<int, int>> bands;
  for (int i = 0; i < FightSkillNameBg::lineCount(); ++i) bands.push_back(FightSkillNameBg::bandOf(i));
  ASSERT_EQ(bands.size(), 17u);
  EXPECT_EQ(bands.front(), (std::pair<int, int>{0, 8}));
  EXPECT_EQ(bands[7].second - bands[7].first, 15) << "widest at the middle";
  EXPECT_EQ(bands[8].first, 92);
  EXPECT_EQ(bands.back().second - bands.back().first, 7);
  for (std::size_t i = 1; i < 8; ++i) EXPECT_EQ(bands[i].first, bands[i - 1].second) << i;
}

}  // namespace
}  // namespace dorvane
