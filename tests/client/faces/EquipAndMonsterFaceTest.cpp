// The equipment face (kind titles, the one value of the kind, stars, the particle, the picture
// by id, the tap) and the monster face (the table's values, stars, modes, no tap).

#include "application/view/ui/components/card/EquipImgView.h"
#include "application/view/ui/components/card/MonsterImgView.h"
#include "tests/client/faces/FacesFixture.h"

namespace dorvane {
namespace {

using testing::digitsIn;
using testing::makeEquip;
using testing::makeMonster;
using testing::partOf;
using testing::shown;

using EquipFace = testing::FacesFixture;
using MonsterFace = testing::FacesFixture;

// Builds equipment and monster faces on the fixture's host and reads the outcome back from the
// display tree: digits from their picture names, parts by name paths, visibility through the
// parents. Equipment faces compute attack and life from base, growth and level and store them in
// the record, while monster faces draw the table's numbers and leave the record alone. Both suite
// names stand for one fixture, whose teardown waits for pictures still loading.
TEST_F(EquipFace, EachKindShowsItsTitleAndOnlyItsOwnValueWrittenBackIntoTheRecord) {
  struct Case {
    int type;
    int title;  // 0: none
    std::string atk, hp;
  };
  const Case cases[] = {
      {0, 1, "42", ""},
      {1, 2, "", "24"},
      {2, 3, "", ""},
  };
  for (const auto& c : cases) {
    // Each kind gets the same numbers, so only the kind decides what is drawn. Growth counts from
    // level 1: attack is 30 + 3 * 4 = 42 and life 0 + 6 * 4 = 24.
    auto equip = makeEquip({{"equipType", c.type}, {"level", 5}, {"atkBase", 30}, {"atkUpgrade", 3}, {"hpBase", 0},
                            {"hpUpgrade", 6}});
    auto face = EquipImgView::create(host, equip);
    SCOPED_TRACE("kind " + std::to_string(c.type));
    ASSERT_TRUE(face->cardImg_Panel);
    for (int t = 1; t <= 3; ++t)
      EXPECT_EQ(shown(face->cardImg_Panel, "equipType_panel/equipTitle" + std::to_string(t) + "_Image"), t == c.title);
    EXPECT_EQ(digitsIn(partOf(face->cardImg_Panel, "CIAtk_panel")), c.atk);
    EXPECT_EQ(digitsIn(partOf(face->cardImg_Panel, "CIHp_panel/hpNum_panel")), c.hp);
    // Both values reach the record whatever the face shows, even for kind 2, which draws neither.
    EXPECT_EQ(equip->atk, 42);
    EXPECT_EQ(equip->hp, 24);
    face->dispose();
  }
}

TEST_F(EquipFace, TheAttackStandsRightInItsAreaWithItsLabelJustBeforeIt) {
  // Also for a face built before its host reaches the stage, when the layout places its controls.
  auto offStage = TPanel::create();
  offStage->wwidth = 300;
  offStage->hheight = 430;
  // Three digits, so that the label leaves its designed place.
  auto later = EquipImgView::create(offStage, makeEquip({{"level", 30}}));
  driver.stage()->addChild(offStage);
  // At level 30 the attack is 30 + 3 * 29 = 117. This host is already on the stage, the other
  // joined it after its face was built, and both must give the same placement.
  auto now = EquipImgView::create(host, makeEquip({{"level", 30}}));
  for (const auto& face : {now, later}) {
    auto area = std::dynamic_pointer_cast<TPanel>(partOf(face->cardImg_Panel, "CIAtk_panel"));
    ASSERT_TRUE(area);
    engine::DisplayObjectPtr digits;
    // Finds the number by its first digit's picture: 117 begins with 1, hence numberB0001. A level
    // whose attack starts with another digit would find nothing here.
    for (const auto& c : area->children())
      if (auto s = std::dynamic_pointer_cast<engine::Sprite>(c); s && s->numChildren() && s->getChildAt(0)->name() == "numberB0001")
        digits = c;
    ASSERT_TRUE(digits);
    EXPECT_FLOAT_EQ(digits->x() + digits->width(), area->wwidth - 10);
    EXPECT_FLOAT_EQ(digits->y(), 11);
    auto label = area->sonDisplay("word3_Image");
    ASSERT_TRUE(label);
    // The digits are held at the right edge, so the label has to move left as the number grows
    // wider, keeping a gap of 6.
    EXPECT_FLOAT_EQ(label->x() + label->width(), digits->x() - 6);
  }
}

TEST_F(EquipFace, StarsFollowTheRankAndFiveStarsGlitter) {
  for (int rank : {1, 3, 5, 6}) {
    auto face = EquipImgView::create(host, makeEquip({{"equipRank", rank}}));
    // Rank 3 lights stars 1 to 3. Rank 6 lies past the last star and lights none, yet still has
    // the particle, which needs only rank 5 or more.
    for (int s = 1; s <= 5; ++s)
      EXPECT_EQ(shown(face->cardImg_Panel, "CIStars" + std::to_string(s)), rank <= 5 && s <= rank) << rank;
    EXPECT_EQ(face->hasParticle(), rank >= 5) << rank;
    face->dispose();
    EXPECT_FALSE(face->hasParticle());
  }
}

TEST_F(EquipFace, ARedrawAfterStrengtheningShowsAndStoresTheNewValues) {
  auto equip = makeEquip({{"level", 1}});
  auto face = EquipImgView::create(host, equip);
  EXPECT_EQ(digitsIn(partOf(face->cardImg_Panel, "CIAtk_panel")), "30");
  equip->level = 11;
  // The level was changed on the record the face shares, and the same face redraws from it: 30 + 3
  // * 10 = 60.
  face->commoneData();
  EXPECT_EQ(digitsIn(partOf(face->cardImg_Panel, "CIAtk_panel")), "60");
  EXPECT_EQ(digitsIn(partOf(face->cardImg_Panel, "level_panel/levelNum_panel")), "11");
  EXPECT_EQ(equip->atk, 60);
}

TEST_F(EquipFace, ThePictureArrivesOnALaterFrameAndNotAfterTheFaceIsGone) {
  auto face = EquipImgView::create(host, makeEquip({}));
  auto big = std::dynamic_pointer_cast<engine::DisplayObjectContainer>(partOf(face->cardImg_Panel, "cardBigImg_panel"));
  ASSERT_TRUE(driver.runUntil([&] { return big->getChildByName("cardBigImg") != nullptr; }, 120));

  auto gone = EquipImgView::create(host, makeEquip({{"equipIconidB", 20511101}}));
  auto goneBig =
      std::dynamic_pointer_cast<engine::DisplayObjectContainer>(partOf(gone->cardImg_Panel, "cardBigImg_panel"));
  // The face goes before a single frame has run since it was built. goneBig keeps its container
  // alive for the check after 30 more frames, in which a late picture would show up.
  gone->delPanel();
  driver.runFrames(30);
  EXPECT_FALSE(goneBig->getChildByName("cardBigImg"));
}

TEST_F(EquipFace, OnlyAnAlertFaceOpensTheDetailOfItsRecord) {
  testing::Seen popups(GameSignals::popupViewSignal);
  auto equip = makeEquip({});
  auto quiet = EquipImgView::create(host, equip);
  driver.runFrames(1);
  driver.tap(quiet->cardImg_Panel);
  EXPECT_TRUE(popups.all.empty());
  quiet->dispose();
  auto alert = EquipImgView::create(host, equip, true);
  driver.runFrames(1);
  driver.tap(alert->cardImg_Panel);
  ASSERT_EQ(popups.all.size(), 1u);
  const Payload* request = popups.all[0].get<Payload>("data");
  ASSERT_TRUE(request);
  // Compares pointers: the request must carry this very record, not an equal copy.
  EXPECT_EQ(request->shared<EquipObject>("data"), equip);
  EXPECT_EQ(request->value("scenes"), 0);
}

TEST_F(MonsterFace, ShowsTheTablesValuesItsCampTitleAndStarsStraightInTheHost) {
  // At rank 5 an equipment face would glitter, so the missing particle below is due to the monster
  // face and not to a low rank.
  auto monster = makeMonster({{"monsterRank", 5}, {"monsterCamp", 2}});
  auto face = MonsterImgView::create(host, monster);
  ASSERT_TRUE(face->cardImg_Panel);
  EXPECT_EQ(face->cardImg_Panel->parent(), host.get()) << "the element goes straight into the host";
  EXPECT_FALSE(face->parent());
  EXPECT_EQ(face->cardImg_Panel->name(), "cardImgPanel2");
  EXPECT_EQ(digitsIn(partOf(face->cardImg_Panel, "CIHp_panel/hpNum_panel")), "640");
  EXPECT_EQ(digitsIn(partOf(face->cardImg_Panel, "CIAtk_panel")), "75");
  EXPECT_EQ(digitsIn(partOf(face->cardImg_Panel, "level_panel/levelNum_panel")), "7");
  EXPECT_EQ(monster->atk, 0) << "a monster's record is never written";
  for (int s = 1; s <= 5; ++s) EXPECT_TRUE(shown(face->cardImg_Panel, "CIStars" + std::to_string(s)));
  EXPECT_TRUE(shown(face->cardImg_Panel, "cardType_panel/novelTitle_Image"));
  EXPECT_FALSE(shown(face->cardImg_Panel, "cardType_panel/rightTitle_Image"));
  EXPECT_FALSE(shown(face->cardImg_Panel, "equipType_panel"));
  EXPECT_FALSE(shown(face->cardImg_Panel, "cost_panel"));
  EXPECT_FALSE(shown(face->cardImg_Panel, "CISkill1"));
  EXPECT_FALSE(face->cardImg_Panel->getChildByName("cardTips")) << "monsters never glitter";
  // The face itself has no parent, so it is the element that deletePanel must take out of the
  // host.
  face->deletePanel();
  EXPECT_EQ(host->numChildren(), 0);
}

TEST_F(MonsterFace, EachDisplayModeHidesItsParts) {
  struct Case {
    int scenes;
    bool cost, level, atk, hp, stars;
  };
  const Case cases[] = {
      {0, false, true, true, true, true},    {1, false, false, false, false, true},
      {2, false, true, false, false, true},  {3, false, true, true, false, false},
      {7, true, true, true, true, true},
  };
  for (const auto& c : cases) {
    auto face = MonsterImgView::create(host, makeMonster({{"monsterRank", 1}}), c.scenes);
    SCOPED_TRACE("scenes " + std::to_string(c.scenes));
    EXPECT_EQ(shown(face->cardImg_Panel, "cost_panel"), c.cost);
    // digitsIn also gives an empty string for a hidden area, so this check says something about
    // the number only in mode 7, where the cost panel is visible.
    EXPECT_EQ(digitsIn(partOf(face->cardImg_Panel, "cost_panel/costNum_panel")), "") << "a monster has no cost";
    EXPECT_EQ(shown(face->cardImg_Panel, "level_panel"), c.level);
    EXPECT_EQ(shown(face->cardImg_Panel, "CIAtk_panel"), c.atk);
    EXPECT_EQ(shown(face->cardImg_Panel, "CIHp_panel"), c.hp);
    EXPECT_EQ(shown(face->cardImg_Panel, "CIStars1"), c.stars);
    face->deletePanel();
  }
}

TEST_F(MonsterFace, NoRecordOrNoHostBuildsNothingAndTapsOpenNothing) {
  testing::Seen popups(GameSignals::popupViewSignal);
  // create returns a face object even without a record or a host; the sign that nothing was built
  // is its null cardImg_Panel.
  EXPECT_FALSE(MonsterImgView::create(host, nullptr)->cardImg_Panel);
  EXPECT_FALSE(MonsterImgView::create(nullptr, makeMonster({}))->cardImg_Panel);
  EXPECT_FALSE(EquipImgView::create(host, nullptr)->cardImg_Panel);
  EXPECT_EQ(host->numChildren(), 0);
  auto face = MonsterImgView::create(host, makeMonster({}));
  driver.runFrames(1);
  driver.tap(face->cardImg_Panel);
  EXPECT_TRUE(popups.all.empty());
}

}  // namespace
}  // namespace dorvane
