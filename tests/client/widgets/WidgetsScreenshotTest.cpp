// Headless pictures of the widgets, an award popup and the level-up show, for a person to look
// at: set DORVANE_SHOT_DIR to keep them. The test checks that each picture was written.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "application/view/ui/common/AwardView.h"
#include "application/view/ui/common/CardOrEquipHeadView.h"
#include "application/view/ui/common/CommonButtonView.h"
#include "application/view/ui/common/CommonView.h"
#include "application/view/ui/common/GoodsView.h"
#include "engine/display/TextField.h"
#include "tests/client/widgets/WidgetTestSupport.h"

namespace dorvane {
namespace {

std::filesystem::path shotDir(const testing::TempDir& temp) {
  const char* dir = std::getenv("DORVANE_SHOT_DIR");
  return dir && *dir ? std::filesystem::path(dir) : temp.path();
}

void label(engine::DisplayObjectContainer& host, float x, float y, const std::string& text) {
  auto t = std::make_shared<engine::TextField>(360, 30, text, "", 20, 0xffffff);
  t->setHAlign(engine::HAlign::Left);
  t->setPosition(x, y);
  host.addChild(t);
}

TEST(WidgetPictures, WidgetsAwardAndLevelUpShowAreDrawn) {
  testing::WidgetWorld world;
  testing::TempDir temp;
  const auto dir = shotDir(temp);
  std::filesystem::create_directories(dir);
  auto board = std::make_shared<engine::Sprite>();
  world.app()->sceneView->addChild(board);
  board->addChild(engine::Quad::create(768, 1024, 0x2a3440));

  label(*board, 20, 10, "GoodsView: item, 2-star card, 4-star card, 5-star equipment");
  const char* goods[] = {"0,990001,30000", "1,100102,1", "1,102519,1", "2,211106,1"};
  for (int i = 0; i < 4; ++i) {
    auto g = std::make_shared<GoodsView>();
    g->setPosition(20 + i * 130.f, 45);
    board->addChild(g);
    g->setItemArr(goods[i]);
  }
  label(*board, 20, 170, "AwardView: ingots, card with count, equipment with count");
  struct Reward {
    int kind;
    long long id;
    int count;
  };
  const Reward rewards[] = {{0, 990002, 50}, {1, 110102, 2}, {2, 221315, 3}};
  for (int i = 0; i < 3; ++i) {
    auto a = std::make_shared<AwardView>();
    a->setPosition(20 + i * 130.f, 205);
    board->addChild(a);
    a->setFileName("HeadUi");
    a->setType(rewards[i].kind, rewards[i].id, rewards[i].count);
  }
  label(*board, 20, 330, "CommonView: camps 0, 1, 2 and the default head");
  const long long heads[] = {100102, 110102, 120102};
  for (int i = 0; i < 3; ++i) {
    auto h = std::make_shared<CommonView>();
    h->setPosition(20 + i * 130.f, 365);
    board->addChild(h);
    h->setCard(CardProxy::getInstance().getCard(heads[i]));
  }
  auto own = std::make_shared<CommonView>();
  own->setPosition(410, 365);
  board->addChild(own);
  own->addHead(0);
  label(*board, 20, 500, "CardOrEquipHeadView with a card face");
  auto portrait = std::make_shared<CardOrEquipHeadView>(0);
  portrait->setPosition(20, 535);
  board->addChild(portrait);
  portrait->setCard(CardProxy::getInstance().getCard(102519));
  auto& side = *CommonButtonView::getInstance();
  side.delSprite();
  board->addChild(CommonButtonView::getInstance());
  side.showCommon({"return2_btn", 768, 540});
  side.showCommon({"fighting_btn", 768, 620});
  side.showCommon({"refurbish_btn", 768, 700});
  world.advance(0.3);
  ASSERT_TRUE(world.driver.screenshot((dir / "widgets.png").string()));

  auto award = std::make_shared<AwardObject>();
  award->type = 2;
  award->cardId = 102519;
  GameSignals::AwardSignal.dispatch(award);
  world.advance(0.5);
  ASSERT_TRUE(world.driver.screenshot((dir / "award-card.png").string()));
  auto silver = std::make_shared<AwardObject>();
  silver->type = 1;
  silver->gold = 12345;
  silver->exp = 860;
  GameSignals::AwardSignal.dispatch(silver);
  world.advance(0.5);
  ASSERT_TRUE(world.driver.screenshot((dir / "award-silver.png").string()));
  world.driver.tapAt(100, 900);
  world.advance(0.5);

  world.player().setLevel(4);
  world.player().totalCost = 48;
  world.player().vit = 60;
  world.player().setLevel(5);
  TutorialProxy::getInstance().delayNewTIDArr.clear();
  UserUpgradeProxy::getInstance().showUserUpgradeFun();
  world.advance(0.8);
  ASSERT_TRUE(world.driver.screenshot((dir / "levelup-animation.png").string()));
  world.advance(1.4);
  ASSERT_TRUE(world.driver.screenshot((dir / "levelup-summary.png").string()));
  for (const char* name : {"widgets.png", "award-card.png", "award-silver.png", "levelup-animation.png", "levelup-summary.png"})
    EXPECT_GT(std::filesystem::file_size(dir / name), 1000u) << name;
  side.delSprite();
  CommonButtonView::getInstance()->removeFromParent();
}

}  // namespace
}  // namespace dorvane
