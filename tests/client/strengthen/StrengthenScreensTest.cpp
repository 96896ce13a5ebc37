// The backpack, its card-and-equipment rows and the hero strengthening screen over the shipped
// layout and tables, with the player's cards laid into the model by hand.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "application/view/BottomManager.h"
#include "application/view/ui/common/CardAndEquipView.h"
#include "application/view/ui/components/backpack/ItemListItemClass.h"
#include "application/view/ui/components/backpack/BackpackListPopuoView.h"
#include "application/view/ui/components/backpack/CardListItemClass.h"
#include "application/view/ui/components/strengthen/StrengthenCardPopuoView.h"
#include "engine/anim/TweenEngine.h"
#include "engine/testing/TestDriver.h"
#include "system/utils/tcontrol/TText.h"
#include "tests/client/net/NetTestSupport.h"
#include "tests/client/support/LayerStackTestSupport.h"
#include "tests/client/strengthen/StrengthenTestSupport.h"

namespace dorvane {
namespace {

using json = nlohmann::json;
using namespace dorvane::testing;

// Lays cards and equipment into the model, opens a screen or builds a single row on them, and
// checks labels, prompts and the signals that lead to other views. The strengthening tests share
// `selection` with the screen, so auto-fill and slot taps show up in it directly, while a change
// made from the test needs `refreshSlots()`. No request is answered here: its effect on the model
// is written by hand before `strengthened()` is called. The row tests need no screen, since a row
// reports where it wants to go through `scenesViewSignal` or the shop request.
class StrengthenScreens : public testing::StrengthenFixture {};

TEST_F(StrengthenScreens, ThePreviewShowsTheMaterialsExperienceCostAndTheLevelTheyReach) {
  const CardPtr hero = addCard(1, 100102);
  ASSERT_TRUE(hero);
  struct Case {
    const char* what;
    std::vector<long long> materials;
    int currExp;
    std::string exp, consume;
    int level;
  };
  // A 2-star hero needs 40 for level 2.
  const Case cases[] = {
      {"two 1-star", {100101, 100104}, 0, "20", "1,000", 1},
      {"one 3-star", {100206}, 0, "62", "3,125", 2},
      {"two 3-star", {100206, 110203}, 0, "125", "6,250", 3},
      {"exactly the need", {100101, 100104}, 20, "20", "1,000", 2},
      {"one point short", {100101, 100104}, 19, "20", "1,000", 1},
  };
  // Ids run on across the cases because earlier materials stay in the model.
  int next = 10;
  for (const auto& c : cases) {
    hero->currExp = c.currExp;
    CDataModel::CopyList materials;
    for (long long t : c.materials) materials.push_back(addCard(next++, t));
    auto screen = strengthen(hero, materials);
    EXPECT_TRUE(screen->missingControls().empty()) << c.what;
    EXPECT_EQ(screen->text("exp_txt"), c.exp) << c.what;
    EXPECT_EQ(screen->text("consume_txt"), c.consume) << c.what;
    EXPECT_EQ(screen->previewLevel(), c.level) << c.what;
    // The two level labels exclude each other: `level2_txt` appears when the preview gains a
    // level, `level1_txt` when it does not.
    EXPECT_EQ(screen->shown("level2_txt"), c.level > 1) << c.what;
    EXPECT_EQ(screen->shown("level1_txt"), c.level == 1) << c.what;
    if (c.level > 1) {
      EXPECT_EQ(screen->text("level2_txt"), std::to_string(c.level)) << c.what;
    }
    // Every id in the list is followed by a comma, the last one included.
    EXPECT_EQ(screen->dataObj().dataId.back(), ',') << c.what;
  }
}

TEST_F(StrengthenScreens, TheSilverCheckCountsTheVipShareAndOverflowAsksAloneBeforeTheRankQuestion) {
  model().userObject->setRank(2);
  const CardPtr hero = addCard(1, 100102);
  // A 1-star material worth 41: a cost of 1025, 922.5 at VIP 2.
  const CardPtr material = addCard(2, 100101, {{"cardMaxExp", 41}});
  auto screen = strengthen(hero, {material});
  EXPECT_EQ(screen->vipNum(), 90);
  // The label shows the full cost; the VIP share enters only in the check made on the tap.
  EXPECT_EQ(screen->text("consume_txt"), "1,025");
  EXPECT_FALSE(screen->shown("huise_Image"));
  // 922 falls short of 922.5 by half a coin, so the check must not round the reduced cost down.
  model().userObject->money2 = 922;
  screen->strengthen();
  EXPECT_EQ(texts(), std::vector<std::string>{StrengthenCardPopuoView::kNoSilver});
  prompts.entries.clear();
  model().userObject->money2 = 923;
  screen->strengthen();
  EXPECT_TRUE(texts().empty()) << "923 is enough: the request goes without a question";

  // Level 19 of 20: a 4-star material worth 1000 overflows; only the overflow is asked.
  hero->level = 19;
  // Plenty of silver, so that the silver check cannot answer before the overflow question.
  model().userObject->money2 = 100000;
  auto overflow = strengthen(hero, {addCard(3, 101002, {{"cardMaxExp", 1000}})});
  prompts.entries.clear();
  // A 4-star material would raise the rank question as well, so a single prompt shows that
  // overflow is asked first and alone.
  overflow->strengthen();
  ASSERT_EQ(texts(), std::vector<std::string>{StrengthenCardPopuoView::kOverflow});
  EXPECT_EQ(prompts.entries[0].type, "okno");
}

TEST_F(StrengthenScreens, AutoFillTakesTheFiveLowestSparesOrKeepsTheSelectionWhenThereAreNone) {
  const CardPtr hero = addCard(1, 100102);
  const CardPtr senior = addCard(2, 101002);
  auto screen = strengthen(hero, {senior});
  // The hero and a 4-star card are all there is, and auto-fill does not take 4 stars, so it finds
  // nothing.
  screen->autoFill();
  EXPECT_EQ(texts(), std::vector<std::string>{StrengthenCardPopuoView::kNoSpare});
  ASSERT_EQ(selection->size(), 1u);
  EXPECT_EQ((*selection)[0], senior) << "the selection stays";

  // In stars these are 3, 1, 2, 3, 1, 2, 3, so the five lowest are 1, 1, 2, 2, 3 and two 3-star
  // cards are left over.
  const long long templates[] = {100206, 100101, 100102, 110203, 100104, 100102, 100206};
  for (int i = 0; i < 7; ++i) addCard(10 + i, templates[i]);
  // A spare in the line-up is never taken.
  addCard(30, 100101)->teamIndex = 2;
  screen->autoFill();
  ASSERT_EQ(selection->size(), 5u);
  std::vector<int> ranks;
  for (const auto& m : *selection) ranks.push_back(std::dynamic_pointer_cast<CardObject>(m)->cardRank);
  EXPECT_EQ(ranks, (std::vector<int>{1, 1, 2, 2, 3}));
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(screen->slots()[static_cast<std::size_t>(i)]->empty()) << i;

  // With five chosen a tap on a filled slot opens the chooser; with four it takes the material out.
  std::vector<std::string> opened;
  auto c = GameSignals::strengthenViewSignal.add([&](const Payload& p) { opened.push_back(p.name()); });
  screen->slots()[0]->tap();
  EXPECT_EQ(opened, std::vector<std::string>{"streng_data_list_view"});
  EXPECT_EQ(selection->size(), 5u);
  // The list is changed behind the screen's back, so the slots must be refreshed before the tap.
  // Four are left, and the tap makes it three.
  selection->pop_back();
  screen->refreshSlots();
  // Remembered before the tap, because afterwards this card is at index 0.
  const auto second = (*selection)[1];
  screen->slots()[0]->tap();
  ASSERT_EQ(selection->size(), 3u);
  EXPECT_EQ((*selection)[0], second) << "the later materials move up";
  EXPECT_TRUE(screen->slots()[3]->empty());
}

TEST_F(StrengthenScreens, TheBackpackListsTheLineUpFirstThenByRankAndLevelAndCountsAgainstTheLimit) {
  addCard(1, 101005, {{"cardLevel", 10}});           // 5 stars, level 10
  addCard(2, 100206, {{"cardLevel", 40}})->teamIndex = 1;  // 3 stars, in the line-up
  addCard(3, 110203, {{"cardLevel", 50}});           // 3 stars, level 50
  addEquip(101, 201001);
  addEquip(102, 211101, 2, 2);
  auto screen = backpack();
  EXPECT_TRUE(screen->missingControls().empty()) << screen->missingControls().front();
  // Card 2 leads for being in the line-up, despite its 3 stars. Among the others stars outweigh
  // level: the 5-star at level 10 comes before the 3-star at level 50.
  EXPECT_EQ(BackpackListPopuoView::entriesOf(0, 200), (std::vector<double>{2, 1, 3}));
  EXPECT_EQ(screen->list()->listPanel->numItems(), 3);
  EXPECT_EQ(screen->text("page_txt"), "3/200");
  EXPECT_TRUE(screen->sellButton()->visible());
  // This matches only while the starting amount is below 1,000, since the label groups thousands,
  // as the 4,321 below shows.
  EXPECT_EQ(screen->text("copper_txt"), std::to_string(model().userObject->money2));

  screen->selectTab(1);
  EXPECT_EQ(BackpackListPopuoView::entriesOf(1, 200), (std::vector<double>{102, 101})) << "a weapon on a line first";
  EXPECT_EQ(screen->text("page_txt"), "2/200");
  screen->selectTab(3);
  EXPECT_EQ(screen->list()->listPanel->numItems(), 0) << "no rows of the previous tab stay";
  EXPECT_EQ(screen->text("page_txt"), "0/200");
  screen->selectTab(4);
  EXPECT_FALSE(screen->pageText()->visible());
  EXPECT_FALSE(screen->sellButton()->visible());

  // The amounts follow the player record while the screen is open, and only then.
  model().userObject->money2 = 4321;
  // Changing the amount does not redraw the label; the hook the screen put on the player record
  // does.
  model().userObject->reBound();
  EXPECT_EQ(screen->text("copper_txt"), "4,321");
  screen->delPanel();
  EXPECT_FALSE(model().userObject->reBound) << "the screen's own redraw goes with it";
}

TEST_F(StrengthenScreens, RowButtonsOpenTheirViewsFromTheirLevelsAndExperiencePiecesDoNothing) {
  // Level 6 is enough to strengthen a card but not equipment, so one level serves both halves of
  // the test.
  model().userObject->setLevel(6);
  std::vector<Payload> scenes;
  auto c = GameSignals::scenesViewSignal.add([&](const Payload& p) { scenes.push_back(p); });
  CardAndEquipView row;
  const CardPtr hero = addCard(1, 100102, {{"cardLevel", 7}, {"upgradeCaps", 2}});
  row.setCard(hero);
  // Two breakthroughs at 5 levels each raise this 2-star card's cap by 10.
  EXPECT_EQ(row.levelText(), "7/" + std::to_string(hero->levelBaseMax + 10));
  EXPECT_FALSE(row.lineUpMark()->visible());
  EXPECT_TRUE(row.breakButton()->visible());
  row.tapStrengthen();
  ASSERT_EQ(scenes.size(), 1u);
  EXPECT_EQ(scenes[0].name(), "scenes_streng_sell_view");
  // The signal is nested: the outer payload names the scene, and its `data` holds the payload of
  // the view to open inside it.
  const Payload* inner = scenes[0].get<Payload>("data");
  ASSERT_TRUE(inner);
  EXPECT_EQ(inner->name(), "strengthen_card_view");

  row.setEquip(addEquip(101, 201001, 1, 2));
  EXPECT_TRUE(row.wornMark()->visible());
  EXPECT_FALSE(row.breakButton()->visible());
  row.tapStrengthen();
  EXPECT_EQ(texts(), std::vector<std::string>{CardAndEquipView::kEquipLocked});
  // The locked tap prompts without sending a second signal.
  EXPECT_EQ(scenes.size(), 1u);

  hero->level = 51;
  // The row takes its state from the card in `setCard`, so the card is set again after each level
  // change.
  row.setCard(hero);
  EXPECT_FALSE(row.strengthenButton()->visible()) << "above level 50";
  hero->level = 50;
  row.setCard(hero);
  EXPECT_TRUE(row.strengthenButton()->visible());

  row.setCard(addCard(2, 100103));
  EXPECT_TRUE(row.greyed());
  row.tapStrengthen();
  row.tapBreak();
  EXPECT_EQ(scenes.size(), 1u) << "an experience card's grey buttons do nothing";
  EXPECT_EQ(texts().size(), 1u);
  row.dispose();
}

TEST_F(StrengthenScreens, WithoutParticleArtTheSuccessStillShowsTheResultAtOnce) {
  const CardPtr hero = addCard(1, 100102);
  auto screen = strengthen(hero, {addCard(2, 100206), addCard(3, 110203)});
  EXPECT_FALSE(screen->slots()[1]->empty());
  // The request has taken the materials; no particle set is loaded here.
  model().removeCardById(2);
  model().removeCardById(3);
  hero->level = 3;
  screen->strengthened();
  EXPECT_TRUE(selection->empty());
  for (const auto& slot : screen->slots()) EXPECT_TRUE(slot->empty());
  EXPECT_EQ(screen->text("level1_txt"), "3");
  EXPECT_TRUE(screen->shown("level1_txt"));
  EXPECT_EQ(screen->text("exp_txt"), "0");
}

TEST_F(StrengthenScreens, APropRowGoesToTheShopAndComesBackToThePropsTab) {
  std::function<void()> back;
  BottomManager::getInstance().setShopRequest([&](std::function<void()> f) { back = std::move(f); });
  ItemListItemClass row{pugi::xml_node{}};
  row.goToShop();
  // The manager is a singleton and the lambda refers to a local variable, so it is removed before
  // the test can end. It comes ahead of the ASSERT because a failing one returns at once.
  BottomManager::getInstance().setShopRequest(nullptr);
  ASSERT_TRUE(back) << "the shop request got the row's way back";
  std::vector<Payload> scenes;
  auto c = GameSignals::scenesViewSignal.add([&](const Payload& p) { scenes.push_back(p); });
  // Nothing is sent until the shop runs the callback, so the listener is attached just before.
  back();
  ASSERT_EQ(scenes.size(), 1u);
  EXPECT_EQ(scenes[0].name(), "scenes_package_view");
  EXPECT_EQ(scenes[0].value("data"), 4);
}

}  // namespace
}  // namespace dorvane
