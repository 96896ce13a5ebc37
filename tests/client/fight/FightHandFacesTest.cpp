// The hand faces kept for a battle: a card dealt again gets the face it had, put back the way a
// new face shows (whatever the battle did to it on the table), and a kept face shows what its
// record holds now.

#include <gtest/gtest.h>

#include "application/view/fight/PVE/components/FightHandCardContainer.h"
#include "application/view/fight/PVE/components/FightHandFaces.h"
#include "engine/display/ColorMatrixFilter.h"
#include "tests/client/fight/FightTestSupport.h"
#include "tests/client/fight/HandBoxTestSupport.h"
#include "tests/client/widgets/WidgetTestSupport.h"

namespace dorvane {
namespace {

class KeptHandFaces : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::resetFight();
    battle = testing::showFightPanel(world, scene);
    ASSERT_TRUE(battle);
    for (int i = 0; i < 5; ++i) {
      boxes.push_back(std::make_shared<FightHandCardContainer>(
          scene, battle->sonDisplayAs<TPanel>("selectCard" + std::to_string(i)), i));
      boxes.back()->delLockMC();
      boxes.back()->keepFacesIn(faces);
    }
    hand = testing::handOfThree();
    ASSERT_EQ(hand.size(), 3u);
  }
  void TearDown() override {
    for (auto& box : boxes) box->dispose();
    faces->dispose();
    scene->removeFromParent(true);
    testing::resetFight();
  }
  // Deals the hand into the boxes from `first` on, at once.
  void deal(std::size_t first) {
    for (auto& box : boxes) box->delHandCard();
    for (std::size_t i = 0; i < hand.size(); ++i) boxes[first + i]->initHandCard(hand[i], static_cast<int>(i), 3, nullptr);
  }
  static int indexIn(const engine::DisplayObjectContainer& box, const engine::DisplayObjectPtr& o) {
    return o ? box.getChildIndex(o.get()) : -1;
  }

  testing::WidgetWorld world;
  TPanelPtr battle;
  engine::SpritePtr scene;
  std::vector<FightHandCardPtr> boxes;
  std::vector<CardPtr> hand;
  FightHandFacesPtr faces = std::make_shared<FightHandFaces>();
};

TEST_F(KeptHandFaces, ACardDealtAgainGetsItsFacePutBackAsANewFaceShows) {
  faces->prepare(hand, boxes[0]->cardTPanel);
  ASSERT_EQ(faces->keptCount(), 3u);
  EXPECT_EQ(faces->outCount(), 0u);
  deal(0);
  EXPECT_EQ(faces->outCount(), 6u);
  std::vector<CardImgView*> first;
  for (std::size_t i = 0; i < hand.size(); ++i) first.push_back(boxes[i]->handCardView.get());
  // What a turn does to a face on the table: moved onto the scene, faded, pulsed, marked, played.
  for (std::size_t i = 0; i < hand.size(); ++i) {
    auto& face = boxes[i]->handCardView;
    scene->addChild(face);
    face->setPosition(300, 480);
    face->setAlpha(0);
    face->setScale(1.3f);
    face->isPlayed = true;
    face->cardImg_Panel->setFilter(std::make_shared<engine::ColorMatrixFilter>());
  }
  // Dealt again into other boxes: the same faces, in their new boxes, as a new face shows.
  deal(2);
  for (std::size_t i = 0; i < hand.size(); ++i) {
    const auto& box = boxes[i + 2];
    SCOPED_TRACE(i);
    ASSERT_TRUE(box->handCardView && box->grayCardView);
    EXPECT_EQ(box->handCardView.get(), first[i]) << "the kept face, not a new one";
    EXPECT_EQ(box->handCardView->parent(), box->cardTPanel.get());
    EXPECT_EQ(box->handCardView->x(), 0);
    EXPECT_EQ(box->handCardView->y(), 0);
    EXPECT_EQ(box->handCardView->alpha(), 1);
    EXPECT_EQ(box->handCardView->scaleX(), 1);
    EXPECT_FALSE(box->handCardView->isPlayed);
    EXPECT_EQ(box->handCardView->cardImg_Panel->filter(), nullptr);
    EXPECT_NE(box->grayCardView->filter(), nullptr) << "the grey copy is grey";
    // Grey copy below the ring, the face above both, as a deal lays them.
    const auto& panel = *box->cardTPanel;
    EXPECT_LT(indexIn(panel, box->grayCardView), indexIn(panel, box->handCardView));
    if (box->ring) {
      EXPECT_LT(indexIn(panel, box->grayCardView), indexIn(panel, box->ring));
      EXPECT_LT(indexIn(panel, box->ring), indexIn(panel, box->handCardView));
    }
    EXPECT_EQ(box->handCardView->cardInfo, hand[i]);
  }
  EXPECT_EQ(faces->keptCount(), 3u) << "no face was built for the second deal";
  for (std::size_t i = 0; i < 2; ++i) EXPECT_FALSE(boxes[i]->handCardView) << "the old boxes are empty";
}

TEST_F(KeptHandFaces, AKeptFaceShowsWhatItsRecordHoldsNowAndDrawsEachNumberOnce) {
  deal(0);
  auto face = boxes[0]->handCardView;
  ASSERT_TRUE(face && face->cardImg_Panel);
  const int hpBefore = face->shownHp();
  auto hpArea = face->cardImg_Panel->sonDisplayAs<TPanel>("CIHp_panel");
  auto hpNum = hpArea ? hpArea->sonDisplayAs<TPanel>("hpNum_panel") : nullptr;
  ASSERT_TRUE(hpNum);
  const int hpChildren = hpNum->numChildren();
  // Same record again: nothing is added to the face.
  deal(0);
  ASSERT_EQ(boxes[0]->handCardView, face);
  EXPECT_EQ(hpNum->numChildren(), hpChildren);
  EXPECT_EQ(face->shownHp(), hpBefore);
  // A record that grew a level shows the hit points of that level, one number in the area.
  hand[0]->level += 5;
  deal(0);
  ASSERT_EQ(boxes[0]->handCardView, face);
  EXPECT_GT(face->shownHp(), hpBefore);
  EXPECT_EQ(hpNum->numChildren(), hpChildren);
  hand[0]->level -= 5;
}

TEST_F(KeptHandFaces, FacesOfABoxWithoutKeptFacesAreBuiltAndDisposedAsBefore) {
  auto alone = std::make_shared<FightHandCardContainer>(scene, battle->sonDisplayAs<TPanel>("selectCard0"), 0);
  boxes[0]->delHandCard();
  alone->initHandCard(hand[0], 0, 1, nullptr);
  std::weak_ptr<CardImgView> face = alone->handCardView;
  ASSERT_FALSE(face.expired());
  alone->delHandCard();
  EXPECT_TRUE(face.expired()) << "nothing keeps a face the box let go";
  EXPECT_EQ(faces->keptCount(), 0u);
  alone->dispose();
}

}  // namespace
}  // namespace dorvane
