// The hero card face: values by formula with the line's equipment bonus, skills by unlock level,
// the display modes, camp marks, the high-rank particle, the big picture and the tap.

#include "application/view/ui/components/card/CardImgView.h"
#include "application/model/RankPKProxy.h"
#include "engine/particles/ParticleSystem.h"
#include "tests/client/faces/FacesFixture.h"

namespace dorvane {
namespace {

using testing::digitsIn;
using testing::makeCard;
using testing::makeEquip;
using testing::partOf;
using testing::shown;

// Builds card faces on the fixture's host and reads back what their layout shows: numbers through
// the digits in a panel, other parts through their visibility. Create already fills in the
// numbers, so the worn equipment and the rival line-up have to be in place before it. Both are
// looked up outside the face, the rival's in a singleton that TearDown clears. A face is driven
// further by a redraw, an attack change or a tap, and disposing it must take its particle off the
// frame clock again.
class CardFace : public testing::FacesFixture {
 protected:
  void TearDown() override {
    // The rival line-up sits in a singleton and would otherwise reach the next test in this
    // process.
    RankPKProxy::getInstance().dispose();
    FacesFixture::TearDown();
  }
  static std::string hpShown(const CardImgView& f) { return digitsIn(partOf(f.cardImg_Panel, "CIHp_panel/hpNum_panel")); }
  static std::string atkShown(const CardImgView& f) {
    return digitsIn(partOf(f.cardImg_Panel, "CIAtk_panel/atkNum_panel"));
  }
};

TEST_F(CardFace, HitPointsAndAttackFollowTheLevelAndTheLinesWeaponAndArmourOnlyWhenAsked) {
  auto weapon = makeEquip({{"equipType", 0}});
  weapon->atk = 30;
  auto armour = makeEquip({{"equipType", 1}});
  armour->hp = 40;
  auto accessory = makeEquip({{"equipType", 2}});
  // Far larger than the other bonuses, so an accessory that was counted by mistake would show: 143
  // hit points would become 643.
  accessory->atk = 500;
  accessory->hp = 500;
  // The second argument is the line, which is matched with the card's teamIndex; the third is the
  // place on that line.
  wear(weapon, 2, 2);
  wear(armour, 2, 3);
  wear(accessory, 2, 4);
  struct Case {
    int level;
    int teamIndex;
    bool isPlus;
    std::string hp, atk;
  };
  const Case cases[] = {
      {1, 0, false, "103", "21"},  {10, 0, false, "211", "57"}, {10, 0, true, "211", "57"},
      {1, 2, true, "143", "51"},   {10, 2, true, "251", "87"},  {10, 2, false, "211", "57"},
      {10, 3, true, "211", "57"},  // nothing worn on line 3
  };
  for (const auto& c : cases) {
    auto card = makeCard({{"level", c.level}, {"teamIndex", c.teamIndex}});
    auto face = CardImgView::create(host, card, 0, false, c.isPlus);
    SCOPED_TRACE("level " + std::to_string(c.level) + " line " + std::to_string(c.teamIndex) +
                 (c.isPlus ? " plus" : ""));
    EXPECT_EQ(hpShown(*face), c.hp);
    EXPECT_EQ(atkShown(*face), c.atk);
    // The record keeps the plain formula values, whatever the face shows.
    EXPECT_EQ(card->hp, c.level == 1 ? 103 : 211);
    EXPECT_EQ(card->atk, c.level == 1 ? 21 : 57);
    // Were the bonus added to the number already shown, a second pass would turn 143 into 183.
    face->commoneData();
    EXPECT_EQ(hpShown(*face), c.hp) << "a redraw computes the bonus from zero";
    EXPECT_EQ(atkShown(*face), c.atk);
    face->dispose();
  }
}

TEST_F(CardFace, ARivalCardTakesTheBonusOfTheRivalLineNeverThePlayers) {
  auto mine = makeEquip({});
  mine->atk = 30;
  wear(mine, 2, 2);
  auto card = makeCard({{"level", 10}, {"teamIndex", 2}});
  RankPKProxy::getInstance().dispose();
  // The last argument picks whose equipment counts, and false means the rival's. The player's
  // weapon is worn on this very line, so taking it by mistake would show 87.
  auto noRival = CardImgView::create(host, card, 0, false, true, false);
  EXPECT_EQ(atkShown(*noRival), "57") << "no rival line-up, no bonus";
  noRival->dispose();

  // The rank arena's rival line-up: a weapon on the card's line, another on a line of its own.
  auto theirs = makeEquip({});
  theirs->atk = 5;
  theirs->layout_line = 2;
  theirs->layout_pos = 2;
  auto elsewhere = makeEquip({});
  elsewhere->atk = 700;
  elsewhere->layout_line = 3;
  elsewhere->layout_pos = 2;
  RankPKProxy::getInstance().rivalEquipArray = std::vector<EquipPtr>{theirs, elsewhere};
  auto rival = CardImgView::create(host, card, 0, false, true, false);
  EXPECT_EQ(atkShown(*rival), "62");
  // The same card with both line-ups still in place; only the flag differs, and the player's 30 is
  // added instead of the rival's 5.
  auto own = CardImgView::create(host, card, 0, false, true, true);
  EXPECT_EQ(atkShown(*own), "87");
}

TEST_F(CardFace, SkillsShowByUnlockLevelInTheFirstFreeSlots) {
  // The expected names come from the skill table by id, so a change of wording there doesn't break
  // the test.
  const std::string a = SkillProxy::getInstance().getSkill(700001)->skillName;
  const std::string b = SkillProxy::getInstance().getSkill(700003)->skillName;
  const std::string c = SkillProxy::getInstance().getSkill(706001)->skillName;
  struct Case {
    std::string skills;
    int level;
    bool isSkill;
    std::vector<std::string> names;
  };
  // Entries are "id,unlock level" parted by semicolons. In "700001,1;709002,9;700003,1" at level 5
  // the middle skill is still locked, so a and b take slots 1 and 2 and slot 3 stays hidden. The
  // isSkill flag shows locked skills too, as 706001 at level 4 does.
  const Case cases[] = {
      {"0", 1, false, {}},
      {"706001,5", 4, false, {}},
      {"706001,5", 4, true, {c}},
      {"706001,5", 5, false, {c}},
      {"700001,1;709002,9;700003,1", 5, false, {a, b}},
      // Malformed entries and skills the table lacks leave no gap.
      {"abc;999999,1;700003,1", 5, false, {b}},
      {"", 5, false, {}},
  };
  for (const auto& k : cases) {
    auto face = CardImgView::create(host, makeCard({{"cardSkills", k.skills}, {"level", k.level}}), 0, false, false,
                                    true, k.isSkill);
    SCOPED_TRACE(k.skills + " at level " + std::to_string(k.level));
    for (int slot = 1; slot <= 3; ++slot) {
      const std::string name = "CISkill" + std::to_string(slot);
      // Slots past the last name are checked as well: they must be hidden, not merely empty.
      const bool expected = slot <= static_cast<int>(k.names.size());
      EXPECT_EQ(shown(face->cardImg_Panel, name), expected) << name;
      if (expected) {
        auto txt = std::dynamic_pointer_cast<TText>(partOf(face->cardImg_Panel, name + "/skill_txt"));
        ASSERT_TRUE(txt);
        EXPECT_EQ(txt->text(), k.names[slot - 1]);
      }
    }
    face->dispose();
  }
}

TEST_F(CardFace, EachDisplayModeHidesItsParts) {
  struct Case {
    int scenes;
    bool cost, level, atk, hp;
  };
  const Case cases[] = {
      {0, true, true, true, true},    {1, false, false, false, false}, {2, false, true, false, false},
      {3, false, true, true, false},  {4, false, true, true, true},    {5, false, true, true, true},
      {9, true, true, true, true},
  };
  for (const auto& c : cases) {
    // The skill unlocks at level 1 and the card is at level 3, so only the mode can hide it.
    auto face = CardImgView::create(host, makeCard({{"cardSkills", "700003,1"}, {"level", 3}}), c.scenes);
    SCOPED_TRACE("scenes " + std::to_string(c.scenes));
    EXPECT_EQ(shown(face->cardImg_Panel, "cost_panel"), c.cost);
    EXPECT_EQ(shown(face->cardImg_Panel, "level_panel"), c.level);
    EXPECT_EQ(shown(face->cardImg_Panel, "CIAtk_panel"), c.atk);
    EXPECT_EQ(shown(face->cardImg_Panel, "CIHp_panel"), c.hp);
    // The skills are what tells modes 4 and 5 apart, as their other four flags are equal. Mode 9
    // shows the same as mode 0.
    const bool skills = c.scenes == 0 || c.scenes == 4 || c.scenes == 9;
    EXPECT_EQ(shown(face->cardImg_Panel, "CISkill1"), skills);
    EXPECT_TRUE(shown(face->cardImg_Panel, "name_txt"));
    EXPECT_TRUE(shown(face->cardImg_Panel, "cardBigImg_panel"));
    face->dispose();
  }
}

TEST_F(CardFace, TheCampShowsItsTitleAndBackgroundAndTheRankItsFrame) {
  const char* titles[] = {"rightTitle_Image", "evilTitle_Image", "novelTitle_Image"};
  for (int camp = 0; camp < 3; ++camp) {
    // Camps 0 to 2 are paired with ranks 2 to 4, so each pass also loads another frame, from
    // cardImgLv2 to cardImgLv4.
    auto face = CardImgView::create(host, makeCard({{"cardCamp", camp}, {"cardRank", camp + 2}}));
    ASSERT_TRUE(face->cardImg_Panel);
    EXPECT_EQ(face->cardImg_Panel->name(), "cardImgLv" + std::to_string(camp + 2));
    // All three camps are looked at each time, so a title or background left visible beside the
    // right one fails.
    for (int other = 0; other < 3; ++other) {
      EXPECT_EQ(shown(face->cardImg_Panel, std::string("cardType_panel/") + titles[other]), other == camp);
      EXPECT_EQ(shown(face->cardImg_Panel, "cardCampBg" + std::to_string(other) + "_Image"), other == camp);
    }
    auto name = std::dynamic_pointer_cast<TText>(partOf(face->cardImg_Panel, "name_txt"));
    ASSERT_TRUE(name);
    EXPECT_EQ(name->text(), "趟子手");
    face->dispose();
  }
}

TEST_F(CardFace, IsStretchedToItsHostAndDrawsTheBigPictureByImageId) {
  // Set before create, which derives the scale from it. A scale of 0.5 on both axes means a frame
  // of 300 by 430.
  host->wwidth = 150;
  host->hheight = 215;
  auto face = CardImgView::create(host, makeCard({}));
  EXPECT_EQ(face->parent(), host.get());
  EXPECT_FLOAT_EQ(face->cardImg_Panel->scaleX(), 0.5f);
  EXPECT_FLOAT_EQ(face->cardImg_Panel->scaleY(), 0.5f);
  auto big = std::dynamic_pointer_cast<engine::DisplayObjectContainer>(partOf(face->cardImg_Panel, "cardBigImg_panel"));
  ASSERT_TRUE(big);
  EXPECT_TRUE(big->getChildByName("cardBigImg")) << "hero pictures come from their atlas at once";

  // The panel for the picture is still there with an unknown id; only its child is missing.
  auto unknown = CardImgView::create(host, makeCard({{"cardIconidB", 42}}));
  auto none = std::dynamic_pointer_cast<engine::DisplayObjectContainer>(partOf(unknown->cardImg_Panel, "cardBigImg_panel"));
  EXPECT_FALSE(none->getChildByName("cardBigImg")) << "an id the image table lacks shows no picture";
}

TEST_F(CardFace, AFiveStarCardGlittersExceptInTheBattleHandAndStopsWhenDisposed) {
  // Counted before any face exists. A particle listens to this signal while it runs, so after the
  // disposals the number must be the same again.
  const std::size_t framesBefore = driver.app().frameSignal.numListeners();
  auto five = CardImgView::create(host, makeCard({{"cardRank", 5}}));
  EXPECT_TRUE(five->hasParticle());
  auto battle = CardImgView::create(host, makeCard({{"cardRank", 5}}), 3);
  EXPECT_FALSE(battle->hasParticle());
  auto four = CardImgView::create(host, makeCard({{"cardRank", 4}}));
  EXPECT_FALSE(four->hasParticle());
  // Directly above the picture in the drawing order.
  auto panel = five->cardImg_Panel;
  auto big = partOf(panel, "cardBigImg_panel");
  // The next child index means drawn just above the picture, yet below whatever the frame holds
  // after it.
  EXPECT_EQ(panel->getChildAt(panel->getChildIndex(big.get()) + 1)->name(), "cardTips");
  driver.runFrames(10);
  five->dispose();
  battle->dispose();
  four->dispose();
  EXPECT_FALSE(five->hasParticle());
  EXPECT_EQ(driver.app().frameSignal.numListeners(), framesBefore);
}

TEST_F(CardFace, OnlyAnAlertFaceOpensTheViewOnlyDetailOfItsOwnRecordWhenTapped) {
  testing::Seen popups(GameSignals::popupViewSignal);
  auto card = makeCard({});
  auto quiet = CardImgView::create(host, card);
  driver.runFrames(1);
  ASSERT_TRUE(driver.tap(quiet->cardImg_Panel));
  EXPECT_TRUE(popups.all.empty());
  // The next face goes on the same host, so this one leaves first and cannot take the tap.
  quiet->dispose();

  // Created with the bonus on, so the missing isPlus in the request shows that the face doesn't
  // pass its own setting on.
  auto alert = CardImgView::create(host, card, 0, true, true, false);
  driver.runFrames(1);
  ASSERT_TRUE(driver.tap(alert->cardImg_Panel));
  ASSERT_EQ(popups.all.size(), 1u);
  EXPECT_EQ(popups.all[0].name(), "popup_card_info_view");
  // The signal's payload only names the popup; what the popup is to show is a second payload under
  // "data".
  const Payload* request = popups.all[0].get<Payload>("data");
  ASSERT_TRUE(request);
  EXPECT_EQ(request->shared<CardObject>("data"), card) << "the record itself, not a copy";
  EXPECT_EQ(request->value("scenes"), 0);
  EXPECT_FALSE(request->has("isPlus")) << "view only, without the bonus";

  alert->delPanel();
  EXPECT_FALSE(alert->cardImg_Panel);
  // The panel is gone, so there is no object left to aim at and the tap goes to a point.
  driver.tapAt(150, 200);
  EXPECT_EQ(popups.all.size(), 1u);
}

TEST_F(CardFace, AChangedAttackDuringAFightShowsTheStoredAttackPlusThatChange) {
  // At level 10 the stored attack is 57, and each call starts from it again: 57 + 10 = 67, then 57
  // - 7 = 50 rather than 60, then 57 - 80 = -23, shown as 23.
  auto face = CardImgView::create(host, makeCard({{"level", 10}}), 3);
  face->updataAtkFun(10);
  EXPECT_EQ(atkShown(*face), "67");
  face->updataAtkFun(-7, std::vector<float>(20, 0.5f));
  EXPECT_EQ(atkShown(*face), "50") << "changes of several calls don't add up";
  face->updataAtkFun(-80);
  EXPECT_EQ(atkShown(*face), "23") << "the magnitude, without its sign";
}

TEST_F(CardFace, NoCardOrNoHostLeavesTheFaceEmpty) {
  // Create gives back an object even when it cannot build a face. A caller has to check
  // cardImg_Panel, not the returned pointer.
  auto noCard = CardImgView::create(host, nullptr);
  EXPECT_FALSE(noCard->cardImg_Panel);
  EXPECT_FALSE(noCard->parent());
  auto noHost = CardImgView::create(nullptr, makeCard({}));
  EXPECT_FALSE(noHost->cardImg_Panel);
  // A redraw, an attack change and a disposal all have to be harmless on a face without a panel.
  noCard->commoneData();
  noCard->updataAtkFun(3);
  noCard->dispose();
  auto noFrame = CardImgView::create(host, makeCard({{"cardRank", 7}}));
  EXPECT_FALSE(noFrame->cardImg_Panel) << "the layout has no frame above five stars";
  // The face without a card and the one without a frame were both given this host, and neither may
  // be left on it.
  EXPECT_EQ(host->numChildren(), 0);
}

}  // namespace
}  // namespace dorvane
