// The item, head and reward widgets: what an entry shows and works out, the tap rules that open
// the card detail (and let scrolls pass), camp backgrounds, the default head, the portrait box's
// faces and marks, and the side-button overlay.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "application/view/ui/CardPopupManager.h"
#include "application/view/ui/common/AwardView.h"
#include "application/view/ui/common/CardOrEquipHeadView.h"
#include "application/view/ui/common/CardOrEquipView.h"
#include "application/view/ui/common/CommonButtonView.h"
#include "application/view/ui/common/CommonView.h"
#include "application/view/ui/common/GoodsView.h"
#include "tests/client/widgets/WidgetTestSupport.h"

namespace dorvane {
namespace {

// Returns the first match in table order, or null when the table is absent or nothing matches, so
// callers assert on the result before using it.
CardPtr cardWhere(const std::function<bool(const CardObject&)>& pred) {
  for (const auto& c : CardProxy::getInstance().getCardList().value_or(CardProxy::CardList{}))
    if (pred(*c)) return c;
  return nullptr;
}

// Searches equipment types 0, 1 and 2 in that order and returns the first record of the rank, or
// null if none has it.
EquipPtr equipOfRank(int rank) {
  for (int type = 0; type < 3; ++type)
    for (const auto& e : EquipProxy::getInstance().getEquipArr(type).value_or(EquipProxy::EquipList{}))
      if (e->equipRank == rank) return e;
  return nullptr;
}

// Builds the text form the widgets parse: entry(1, 100102, 2) gives "1,100102,2".
std::string entry(int kind, long long id, int count) {
  return std::to_string(kind) + "," + std::to_string(id) + "," + std::to_string(count);
}

// GoogleTest makes a new fixture for each test, so each starts with a fresh world and an empty
// list of detail requests.
class Widgets : public ::testing::Test {
 protected:
  template <typename T>
  std::shared_ptr<T> place(std::shared_ptr<T> w, float x = 200, float y = 300) {
    // The widget is on the stage before the test gives it a record, and the same pointer comes
    // back so that creation and placing fit in one line.
    w->setPosition(x, y);
    world.driver.stage()->addChild(w);
    return w;
  }
  // The centre of a widget on the stage.
  engine::Point centre(const engine::DisplayObjectPtr& w) {
    // Measured at the time of the call: a widget whose picture arrives later changes size, so its
    // centre must be asked for again afterwards.
    auto b = w->getBounds(nullptr);
    return {b.x + b.width / 2, b.y + b.height / 2};
  }

  testing::WidgetWorld world;
};

TEST_F(Widgets, GoodsViewWorksOutFrameColourAndTextsOfEachKind) {
  const auto twoStar = cardWhere([](const CardObject& c) { return c.cardRank == 2; });
  const auto fourStar = cardWhere([](const CardObject& c) { return c.cardRank == 4; });
  const auto fiveStarEquip = equipOfRank(5);
  ASSERT_TRUE(twoStar && fourStar && fiveStarEquip);
  struct Case {
    std::string entry;
    std::string frame;
    std::uint32_t colour;
    int type;
    int num;
    std::string name;
  };
  // The frame number is not simply the star count: a 2-star card shares rank1_Image and green with
  // the silver item, while 4 and 5 stars use the frames of their own number.
  const Case cases[] = {
      {"0,990001,30000", "rank1_Image", 0x00FF00, 0, 30000, "银币"},
      {entry(1, twoStar->cardId, 2), "rank1_Image", 0x00FF00, 1, 2, twoStar->cardName},
      {entry(1, fourStar->cardId, 1), "rank4_Image", 0xFF00FF, 1, 1, fourStar->cardName},
      {entry(2, fiveStarEquip->equipId, 3), "rank5_Image", 0xFFE60F, 2, 3, fiveStarEquip->equipName},
  };
  for (const auto& c : cases) {
    auto goods = place(std::make_shared<GoodsView>());
    goods->setItemArr(c.entry);
    EXPECT_EQ(goods->frameName(), c.frame) << c.entry;
    EXPECT_EQ(goods->itemColor, c.colour) << c.entry;
    EXPECT_EQ(goods->type, c.type) << c.entry;
    EXPECT_EQ(goods->itemNum, c.num) << c.entry;
    EXPECT_EQ(goods->itemName, c.name) << c.entry;
  }
}

TEST_F(Widgets, GoodsViewKeepsItsTextsForAnUnknownKindOrAMissingCardAndOnlyCardsOpenTheDetail) {
  auto goods = place(std::make_shared<GoodsView>());
  goods->setItemArr("0,990001,30000");
  ASSERT_TRUE(world.driver.tap(goods));
  EXPECT_TRUE(world.details.empty()) << "items open nothing";

  const long long iconBefore = goods->iconId();
  // Kind 3 is stored in type, but name, count and icon stay those of the entry before. After such
  // an entry, type no longer describes what the widget shows.
  goods->setItemArr("3,990002,5");
  EXPECT_EQ(goods->type, 3);
  EXPECT_EQ(goods->itemName, "银币");
  EXPECT_EQ(goods->itemNum, 30000);
  EXPECT_EQ(goods->iconId(), iconBefore) << "no icon is loaded";
  // A card id without a record leaves the count at 30000 instead of taking the 4, and card() stays
  // null.
  goods->setItemArr("1,199999,4");
  EXPECT_EQ(goods->itemNum, 30000);
  EXPECT_FALSE(goods->card());

  // A good entry after the two rejected ones works again, and the single request counted below
  // shows that the item tap added none.
  goods->setItemArr("1,100102,1");
  ASSERT_TRUE(world.driver.tap(goods));
  ASSERT_EQ(world.details.size(), 1u);
  ASSERT_TRUE(world.details[0].card);
  EXPECT_EQ(world.details[0].card, goods->card()) << "the widget's own record, not a copy";
  // The recorder starts scenes at -1, so 0 proves that the request really carried the value.
  EXPECT_EQ(world.details[0].scenes, 0);
  // The info layer hosts the detail for that record, view only.
  auto host = std::dynamic_pointer_cast<CardPopupManager>(world.app()->infoView->baseSprite);
  ASSERT_TRUE(host && host->detail());
  EXPECT_EQ(host->detail()->record, goods->card());
  EXPECT_EQ(host->detail()->scenes, 0);
}

TEST_F(Widgets, GoodsViewIconArrivesFromTheImageTable) {
  auto goods = place(std::make_shared<GoodsView>());
  goods->setItemArr("1,100102,1");
  // Runs 12 frames, since the card's icon need not be there straight after setItemArr.
  world.advance(0.2);
  ASSERT_TRUE(goods->icon()->texture());
  EXPECT_GT(goods->icon()->texture()->width(), 1.f) << "the card's small head replaced the empty picture";

  // A goods icon by image id, from the item icon atlas; the texts stay.
  auto shopRow = place(std::make_shared<GoodsView>(), 400, 300);
  // Unlike the card entry above, no frames are run here: the frame and the icon's texture must
  // both be ready when addItem returns.
  shopRow->addItem(51000003);
  EXPECT_EQ(shopRow->frameName(), "rank5_Image");
  EXPECT_EQ(shopRow->iconId(), 51000003);
  ASSERT_TRUE(shopRow->icon()->texture());
  EXPECT_GT(shopRow->icon()->texture()->width(), 1.f);
  EXPECT_EQ(shopRow->itemName, "");
}

TEST_F(Widgets, AwardViewShowsCountsAndNamesInTheirColours) {
  const auto fiveStarEquip = equipOfRank(5);
  ASSERT_TRUE(fiveStarEquip);
  struct Case {
    int kind;
    long long id;
    int count;
    bool second;
    std::string main;
    std::uint32_t colour;
  };
  // Items put the count in the main text and hide the second one, so 50 of 990002 reads "50".
  // Equipment puts its name in the main text and shows the count, here "3", on the strip in the
  // same colour.
  const Case cases[] = {
      {0, 990002, 50, false, "50", 0xFF00FF},
      {0, 990004, 7, false, "7", 0x000000},
      {2, static_cast<long long>(fiveStarEquip->equipId), 3, true, fiveStarEquip->equipName, 0xFFE60F},
  };
  for (const auto& c : cases) {
    auto view = place(std::make_shared<AwardView>());
    view->setFileName("HeadUi");
    view->setType(c.kind, c.id, c.count);
    EXPECT_EQ(view->countText()->visible(), c.second) << c.id;
    EXPECT_EQ(view->countStrip()->visible(), c.second) << c.id;
    EXPECT_EQ(view->mainText()->text(), c.main) << c.id;
    EXPECT_EQ(view->mainText()->color(), c.colour) << c.id;
    if (c.second) {
      EXPECT_EQ(view->countText()->text(), std::to_string(c.count));
      EXPECT_EQ(view->countText()->color(), c.colour);
    }
  }
}

TEST_F(Widgets, AwardViewTapTestComparesDistancesFromTheStageCorner) {
  auto view = place(std::make_shared<AwardView>(), 150, 740);
  view->setFileName("HeadUi");
  view->setType(1, 100102, 1);
  // About 854 and 825 points from the corner: no tap, though both points are on the widget.
  world.touchFromTo(300, 800, 200, 800);
  // The start is 854.4 from the corner and the end 824.6, a difference of about 30, which is too
  // much for a tap.
  EXPECT_TRUE(world.details.empty());
  // Moving along a circle round the corner keeps the distance: a tap.
  world.touchFromTo(240, 800, 176.6f, 816.8f);
  // Here the finger travels about 66 points, yet both ends lie some 835 to 836 from the corner, so
  // the widget still takes it as a tap. A test of the real distance moved would give the opposite
  // result.
  ASSERT_EQ(world.details.size(), 1u);
  EXPECT_EQ(world.details[0].card, view->card());
}

TEST_F(Widgets, CommonViewTapsWithinTwentyPointsUpOrDownAndNotAtTwentyBelow) {
  auto head = place(std::make_shared<CommonView>(), 200, 300);
  head->setCard(CardProxy::getInstance().getCard(100102));
  // The head picture arrives on a later frame; until then the box is smaller than the touch.
  ASSERT_TRUE(world.driver.runUntil([&] { return head->isTrue; }, 120));
  // Taken only after the head has arrived, because the touches start 30 points above the centre
  // and would miss the smaller box.
  const auto c = centre(head);
  struct Case {
    float dy;
    bool opens;
  };
  // The range is lopsided: the detail opens for a vertical move from -20 up to but not including
  // 20. So -20 opens and 20 does not.
  const Case cases[] = {{19, true}, {20, false}, {-20, true}, {-21, false}, {0, true}};
  for (const auto& k : cases) {
    // Each case counts its own requests, so those of the case before are dropped first.
    world.details.clear();
    // The sideways shift stays at 5 points, which leaves the vertical move as the one thing that
    // differs between cases.
    world.touchFromTo(c.x, c.y - 30, c.x + 5, c.y - 30 + k.dy);
    EXPECT_EQ(world.details.size(), k.opens ? 1u : 0u) << k.dy;
  }
}

TEST_F(Widgets, CommonViewShowsTheCampBackgroundAndKeepsTheCardForTheTapAfterAnItem) {
  struct Case {
    int camp;
    std::string background;
  };
  // Camps 1 and 2 are crossed: camp 1 takes bg3_Image and camp 2 takes bg2_Image, so the name
  // cannot be formed by adding one to the camp.
  const Case cases[] = {{0, "bg1_Image"}, {1, "bg3_Image"}, {2, "bg2_Image"}};
  for (const auto& c : cases) {
    auto head = std::make_shared<CommonView>();
    auto card = cardWhere([&](const CardObject& o) { return o.cardCamp == c.camp; });
    ASSERT_TRUE(card) << c.camp;
    // These heads are never put on the stage and no frames run: the background is chosen within
    // setCard itself.
    head->setCard(card);
    EXPECT_EQ(head->shownBackground(), c.background) << c.camp;
  }
  auto head = place(std::make_shared<CommonView>());
  EXPECT_EQ(head->shownBackground(), "") << "none until a record comes";
  head->setCard(cardWhere([](const CardObject& o) { return o.cardCamp == 1; }));
  // Setting an item clears the background but leaves the card record in place, so the tap below
  // still opens the earlier card's detail.
  head->setItem(ItemProxy::getInstance().getItem(990001));
  EXPECT_EQ(head->shownBackground(), "");
  ASSERT_TRUE(world.driver.tap(head));
  ASSERT_EQ(world.details.size(), 1u);
  EXPECT_EQ(world.details[0].card, head->card());

  auto itemOnly = place(std::make_shared<CommonView>(), 400, 300);
  itemOnly->showView("0,990001,5");
  ASSERT_TRUE(itemOnly->item());
  ASSERT_TRUE(world.driver.tap(itemOnly));
  // This head never had a card. The count of 1 is the request from the first head.
  EXPECT_EQ(world.details.size(), 1u) << "an item opens nothing";
}

TEST_F(Widgets, TheDefaultHeadFollowsThePlayersGenderAndArrives) {
  auto head = place(std::make_shared<CommonView>());
  EXPECT_FALSE(head->isTrue);
  // Gender 1 gives head 90000004 and 0 gives 90000003. The gender is read on each addHead call, so
  // the second call on the same widget replaces the first head's id.
  world.player().gender = 1;
  head->addHead(0);
  EXPECT_EQ(head->headId(), 90000004);
  world.player().gender = 0;
  head->addHead(0);
  EXPECT_EQ(head->headId(), 90000003);
  // isTrue marks that the picture has arrived, which takes some frames after addHead; dispose()
  // sets it back to false.
  world.advance(0.2);
  EXPECT_TRUE(head->isTrue);
  head->dispose();
  EXPECT_FALSE(head->isTrue);
}

TEST_F(Widgets, CardOrEquipViewKeepsItsTouchesAndOpensTheDetailOnTheBox) {
  auto host = place(std::make_shared<engine::Sprite>(), 100, 100);
  int hostTouches = 0;
  // The listener sits on the parent to catch touches that bubble up. A count of 0 after the tap
  // means the box kept the touch to itself.
  auto conn = host->addEventListener(engine::Event::TOUCH, [&](engine::Event&) { ++hostTouches; });
  auto box = std::make_shared<CardOrEquipView>();
  host->addChild(box);
  auto equip = EquipProxy::getInstance().getEquip(211101);
  box->setEquip(equip);
  EXPECT_EQ(box->shownBackground(), "bg1_Image");
  ASSERT_TRUE(world.driver.tap(box));
  EXPECT_EQ(hostTouches, 0);
  ASSERT_EQ(world.details.size(), 1u);
  EXPECT_EQ(world.details[0].equip, equip);
  // delPanel takes away both the background and the tap response, so the request count below stays
  // at the one from before.
  box->delPanel();
  EXPECT_EQ(box->shownBackground(), "");
  ASSERT_TRUE(world.driver.tap(box));
  EXPECT_EQ(world.details.size(), 1u) << "no touches after delPanel";
}

TEST_F(Widgets, CardOrEquipHeadViewShowsTheFaceAgainAfterNoneAndCallsHeadClickWhenEmpty) {
  auto box = place(std::make_shared<CardOrEquipHeadView>(), 100, 100);
  int emptyTaps = 0;
  // The callback refers to a local counter, so it must not be called once the test body has ended.
  box->headClickFun = [&] { ++emptyTaps; };
  ASSERT_TRUE(world.driver.tap(box->boxPanel()));
  EXPECT_EQ(emptyTaps, 1);
  EXPECT_FALSE(box->marksShown());

  auto a = CardProxy::getInstance().getCard(100102);
  box->setCard(a);
  ASSERT_TRUE(box->cardFace());
  EXPECT_TRUE(box->marksShown());
  // A null card is a valid argument that empties the box, removing the face and hiding the marks.
  box->setCard(nullptr);
  EXPECT_FALSE(box->cardFace());
  EXPECT_FALSE(box->marksShown());
  // The same record is given again on purpose: a box that skipped a card it had already seen would
  // stay empty here.
  box->setCard(a);
  ASSERT_TRUE(box->cardFace());
  EXPECT_EQ(box->cardFace()->cardInfo, a);
  ASSERT_TRUE(world.driver.tap(box->boxPanel()));
  EXPECT_EQ(emptyTaps, 1) << "a box with a card does not call it";
}

TEST_F(Widgets, CardOrEquipHeadViewKindsPlaceAndHideTheMarks) {
  auto card = CardProxy::getInstance().getCard(100102);
  struct Case {
    int kind;
    bool info;
    bool check;
  };
  // Kind 0 shows both marks, kind 1 only the information mark, and kind 2 neither.
  const Case cases[] = {{0, true, true}, {1, true, false}, {2, false, false}};
  for (const auto& c : cases) {
    auto box = place(std::make_shared<CardOrEquipHeadView>(c.kind));
    box->setCard(card);
    auto info = box->boxPanel()->sonDisplay("information_Image");
    auto check = box->boxPanel()->sonDisplay("check_Image");
    // Both marks must be found for each kind, even when not shown: they are hidden through
    // visible() and not taken out of the panel.
    ASSERT_TRUE(info && check);
    EXPECT_EQ(info->visible(), c.info) << c.kind;
    EXPECT_EQ(check->visible(), c.check) << c.kind;
  }
  // A separate box, placed away from the three that the loop left at the default position,
  // receives the tap on its information mark.
  auto box = place(std::make_shared<CardOrEquipHeadView>(0), 300, 300);
  box->setCard(card);
  world.details.clear();
  ASSERT_TRUE(world.driver.tap(box->boxPanel()->sonDisplay("information_Image")));
  ASSERT_EQ(world.details.size(), 1u);
  EXPECT_EQ(world.details[0].card, card);
}

TEST_F(Widgets, TheSideButtonOverlayPlacesAButtonByItsRightEdgeAndClearsItsButtons) {
  auto& overlay = *CommonButtonView::getInstance();
  EXPECT_EQ(&overlay, CommonButtonView::getInstance().get());
  // The instance is shared by all tests in the process, and the child count checked below is
  // exact, so leftovers must go first.
  overlay.delSprite();
  // An empty or unknown button name returns null and adds no child, which the later count of 2
  // confirms.
  EXPECT_FALSE(overlay.showCommon({"", 0, 0}));
  EXPECT_FALSE(overlay.showCommon({"no_such_btn", 0, 0}));
  auto back = overlay.showCommon({"return2_btn", 768, 0});
  ASSERT_TRUE(back);
  world.driver.stage()->addChild(CommonButtonView::getInstance());
  // The x passed in is the right edge and the button is shifted left by its own width: one 100
  // wide would stand at 668. The y is used as given.
  EXPECT_FLOAT_EQ(back->x() + back->width(), 768.f);
  EXPECT_FLOAT_EQ(back->y(), 0.f);
  auto fight = overlay.showCommon({"fighting_btn", 768, 80});
  ASSERT_TRUE(fight);
  EXPECT_FLOAT_EQ(fight->x() + fight->width(), 768.f);
  EXPECT_FLOAT_EQ(fight->y(), 80.f);
  EXPECT_EQ(overlay.numChildren(), 2);
  overlay.delSprite();
  EXPECT_EQ(overlay.numChildren(), 0);
  // delSprite removes the buttons but not the overlay, which has to leave this test's stage
  // separately because it lives on after it.
  overlay.removeFromParent();
}

}  // namespace
}  // namespace dorvane
