// A card the opposing player revealed: its box builds on the screen with the card's small
// picture, a tap opens the detail without the plus, the opponent panel finds it by short id, and
// taking the boxes down (also before their pictures came) leaves nothing behind.

#include <gtest/gtest.h>

#include "application/view/fight/PVE/components/FightEnemyCardContainer.h"
#include "application/view/fight/PVE/components/FightEnemyInfoView.h"
#include "tests/client/fight/FightTestSupport.h"
#include "tests/client/widgets/WidgetTestSupport.h"

namespace dorvane {
namespace {

// Each test works on the real fight_panel layout, with revealed boxes hung under its opponent
// panel. The fixture owns the battle panel and the view, so a test can drop boxes through the view
// and still look at them afterwards.
class RevealedCards : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::resetFight();
    testing::loadFightTables();
    battle = UIMediator::getInstance().instanceUIAs<TPanel>("fight_panel");
    ASSERT_TRUE(battle);
    // The battle goes on the stage first, because the boxes are expected to build on the screen
    // and taps are sent through the driver.
    world.driver.stage()->addChild(battle);
    info = std::make_unique<FightEnemyInfoView>(battle->sonDisplayAs<TPanel>("enemyInfo_panel"));
  }
  void TearDown() override {
    // The view goes before the panel it was built on, and the fight state is reset last.
    info.reset();
    battle->removeFromParent(true);
    testing::resetFight();
  }
  // Puts a box where both sides look for it: as a child of the opponent panel, and in
  // PvpPlayedMCArr, which the test later searches by short id and expects emptied. The short id is
  // written to the card before the box is made. The scene pointer is empty, so the box has to
  // manage without a fight scene.
  FightEnemyCardPtr reveal(long long cardId, int shortId, float x) {
    auto card = CardProxy::getInstance().getCard(cardId);
    EXPECT_TRUE(card);
    card->fCardIndex = shortId;
    auto box = std::make_shared<FightEnemyCardContainer>(std::weak_ptr<FightSceneView>(), card);
    box->setPosition(x, 100);
    info->enemyInfo_panel->addChild(box);
    info->PvpPlayedMCArr.push_back(box);
    return box;
  }

  testing::WidgetWorld world;
  TPanelPtr battle;
  std::unique_ptr<FightEnemyInfoView> info;
};

TEST_F(RevealedCards, ATapOpensTheDetailAndThePanelFindsTheCardByShortId) {
  auto first = reveal(101005, 7, 100);
  auto second = reveal(111005, 8, 200);
  ASSERT_TRUE(first->boxPanel && first->fEnemyHead_panel) << "built once on the screen";
  ASSERT_TRUE(world.driver.runUntil([&] { return first->picture && second->picture; }, 120)) << "the small pictures";
  EXPECT_FLOAT_EQ(first->picture->width(), first->fEnemyHead_panel->wwidth);

  // Gets one entry for each popup request that carries data, so a list of exactly one false means
  // one popup and no plus.
  std::vector<bool> plus;
  auto c = GameSignals::popupViewSignal.add([&](const Payload& p) {
    if (const Payload* request = p.get<Payload>("data")) plus.push_back(request->plain().contains("isPlus"));
  });
  ASSERT_TRUE(world.driver.tap(second->boxPanel));
  ASSERT_EQ(world.details.size(), 1u);
  EXPECT_EQ(world.details[0].card, second->cardInfo);
  EXPECT_EQ(world.details[0].scenes, 0);
  EXPECT_EQ(plus, std::vector<bool>{false});

  EXPECT_EQ(info->getEnemyCardBoxItem(8), second);
  EXPECT_FALSE(info->getEnemyCardBoxItem(9));
  info->delPvpEnemyCardArr();
  EXPECT_TRUE(info->PvpPlayedMCArr.empty());
  EXPECT_FALSE(first->parent() || second->parent());
  EXPECT_FALSE(first->picture) << "its picture went with it";
  // The listener captures the local list by reference, so it must be cut off before the test
  // returns.
  c.disconnect();
}

TEST_F(RevealedCards, ABoxTakenDownBeforeItsPictureCameStaysEmpty) {
  auto box = reveal(101005, 7, 100);
  box->delPanel();
  // Taking down a box twice must do no harm.
  box->delPanel();
  // Time has to pass here, or the checks below would hold merely because the picture had not come
  // yet.
  world.advance(1);
  EXPECT_FALSE(box->picture);
  ASSERT_TRUE(box->fEnemyHead_panel);
  EXPECT_EQ(box->fEnemyHead_panel->numChildren(), 0);
  world.driver.tap(box->boxPanel);
  EXPECT_TRUE(world.details.empty()) << "a box taken down takes no taps";
}

}  // namespace
}  // namespace dorvane
