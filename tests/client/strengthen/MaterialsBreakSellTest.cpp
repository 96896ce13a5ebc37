// The equipment strengthening screen, the material chooser, the breakthrough and the sell screen
// with its star filter, over the shipped layout and tables.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "application/event/GameSignals.h"
#include "application/view/ui/components/backpack/SellListItemClass.h"
#include "application/view/ui/components/backpack/SellPopuoView.h"
#include "application/view/ui/components/backpack/SellSelectPopuoView.h"
#include "application/view/ui/components/strengthen/StrengDataListItemClass.h"
#include "application/view/ui/components/strengthen/StrengDataListPopuoView.h"
#include "application/view/ui/components/strengthen/StrengthenBreakListItemClass.h"
#include "application/view/ui/components/strengthen/StrengthenBreakPopuoView.h"
#include "application/view/ui/components/strengthen/StrengthenEquipPopuoView.h"
#include "tests/client/strengthen/StrengthenTestSupport.h"

namespace dorvane {
namespace {

using json = nlohmann::json;
using Strings = std::vector<std::string>;

// Opens the screens with payloads built by hand, calls their public methods in place of taps, and
// reads back label texts, logged prompts and emitted signals. The two opening helpers put a fresh
// list into `selection` and hand the same shared pointer to the screen, so a test sees picks
// change without asking the screen, and may edit them from outside. Prompts pile up over a test,
// so a step that compares the whole log either clears it first or relies on nothing having been
// logged before. What a finished request would do to the model is written in by hand before the
// screen is told of it.
class StrengthenMore : public testing::StrengthenFixture {
 protected:
  std::shared_ptr<StrengthenEquipPopuoView> equipScreen(const EquipPtr& piece, CDataModel::CopyList materials = {}) {
    selection = std::make_shared<CDataModel::CopyList>(std::move(materials));
    return show<StrengthenEquipPopuoView>(Payload().withAny("equip", piece).withAny("selectArr", selection));
  }
  // The target goes into the payload under its concrete pointer type: a card as `CardPtr`,
  // anything else as an equipment pointer, which is null if the cast fails. The two frames run
  // before returning because callers ask for row views straight away.
  std::shared_ptr<StrengDataListPopuoView> chooser(const char* key, std::shared_ptr<BaseCardObject> target,
                                                   CDataModel::CopyList chosen = {}) {
    selection = std::make_shared<CDataModel::CopyList>(std::move(chosen));
    Payload args = Payload().withAny("selectArr", selection);
    if (auto c = std::dynamic_pointer_cast<CardObject>(target)) args.withAny(key, c);
    else args.withAny(key, std::dynamic_pointer_cast<EquipObject>(target));
    auto v = show<StrengDataListPopuoView>(args);
    driver.runFrames(2);
    return v;
  }
  // `maxExp` is overwritten even when the argument is left out, so a piece made without it holds
  // 0. A null piece from `addEquip` is passed on unchanged.
  static EquipPtr addPiece(int id, long long equipId, int maxExp = 0) {
    auto e = addEquip(id, equipId);
    if (e) e->maxExp = maxExp;
    return e;
  }
};

TEST_F(StrengthenMore, EquipmentPaysTheWholeCostStopsAtItsMaximumAndShowsOnlyTheGainItHas) {
  model().userObject->setRank(2);
  const EquipPtr weapon = addPiece(1, 201001);
  // A 1-star piece worth 41: a cost of 1025, which the VIP share does not lower here.
  auto screen = equipScreen(weapon, {addPiece(2, 201001, 41)});
  // Calling `front()` on an empty list would be undefined, but gtest evaluates the streamed
  // message only when the expectation fails, and then the list has an entry.
  EXPECT_TRUE(screen->missingControls().empty()) << screen->missingControls().front();
  EXPECT_EQ(screen->vipNum(), 90);
  // Half of `maxExp` counts as experience and a point costs 50: 41 / 2 = 20.5, and 20.5 * 50 =
  // 1,025.
  EXPECT_EQ(screen->text("consume_txt"), "1,025");
  // 1000 lies between the reduced cost of 922.5 and the full 1025, so the refusal proves that the
  // full cost is checked.
  model().userObject->money2 = 1000;
  screen->strengthen();
  EXPECT_EQ(texts(), Strings{StrengthenEquipPopuoView::kNoSilver}) << "the hero screen would accept 923";

  // A weapon one level below its maximum with three levels' worth: the preview passes the
  // maximum, and the tap asks nothing (the shipped level rows end at 25, so the maximum is 20).
  prompts.entries.clear();
  model().userObject->money2 = 100000;
  weapon->levelMax = 20;
  weapon->level = 19;
  // Rows 20, 21 and 22 are the steps from level 19 up to 22. The sum is doubled for the material
  // below because half of its `maxExp` counts.
  const double need = StaticFunctionClass::getUserConfigObj(1, 20) + StaticFunctionClass::getUserConfigObj(1, 21) +
                      StaticFunctionClass::getUserConfigObj(1, 22);
  auto three = equipScreen(weapon, {addPiece(3, 201001, static_cast<int>(need * 2))});
  EXPECT_EQ(three->previewLevel(), 22);
  EXPECT_EQ(three->text("level2_txt"), "22");
  EXPECT_TRUE(three->shown("atkJia_txt"));
  EXPECT_FALSE(three->shown("hpJia_txt")) << "a weapon has no HP gain";
  three->strengthen();
  EXPECT_TRUE(texts().empty());

  // At the maximum itself the tap is refused, whereas one level below it an overshooting material
  // went through. The log is still empty here, so it needs no clearing.
  weapon->level = 20;
  auto top = equipScreen(weapon, {addPiece(4, 201001)});
  top->strengthen();
  EXPECT_EQ(texts(), Strings{StrengthenEquipPopuoView::kTopLevel});

  const EquipPtr armour = addPiece(5, 221311);
  // The first argument is the level, so this is the armour's HP at level 1.
  armour->hp = StaticFunctionClass::getHP(1, armour->hpBase, armour->hpUpgrade);
  auto worn = equipScreen(armour, {addPiece(6, 221311, 400)});
  EXPECT_TRUE(worn->shown("hpJia_txt"));
  EXPECT_FALSE(worn->shown("atkJia_txt")) << "an armour has no attack gain";
}

TEST_F(StrengthenMore, EquipmentAutoFillSkipsWornPiecesAndTheSuccessShowsTheNewLevel) {
  const EquipPtr armour = addPiece(1, 221311);
  addEquip(2, 221312, 1, 3);  // worn
  addPiece(3, 201001);        // another kind
  const EquipPtr kept = addPiece(4, 221315);  // 5 stars: not taken
  auto screen = equipScreen(armour, {kept});
  // Every candidate is ruled out for a different reason: piece 2 is worn, 3 is of another kind and
  // 4 has too many stars. With nothing to offer, auto-fill reports it and leaves the list as it
  // was.
  screen->autoFill();
  EXPECT_EQ(texts(), Strings{StrengthenEquipPopuoView::kNoSpare});
  ASSERT_EQ(selection->size(), 1u);
  EXPECT_FALSE(screen->slots()[0]->empty()) << "the slots keep the selection";

  const EquipPtr spare = addPiece(5, 221312);
  screen->autoFill();
  // Once a spare exists, auto-fill replaces the list instead of adding to it, so the 5-star piece
  // chosen by hand is gone.
  ASSERT_EQ(*selection, CDataModel::CopyList{spare});
  // The request took the material and raised the level; no particle set is loaded here.
  model().deleteItem(spare);
  // The level must change before `strengthened()` runs, since that call redraws from the piece and
  // does not raise the level itself.
  armour->level = 4;
  screen->strengthened();
  EXPECT_TRUE(selection->empty());
  EXPECT_EQ(screen->text("level1_txt"), "4");
  EXPECT_EQ(screen->text("hp_txt"), std::to_string(StaticFunctionClass::getHP(4, armour->hpBase, armour->hpUpgrade)));
  for (const auto& slot : screen->slots()) EXPECT_TRUE(slot->empty());
}

TEST_F(StrengthenMore, TheChooserGreysTheRestAtFiveAsksForSameNameCardsAndReturnsTheOpeningPick) {
  const CardPtr hero = addCard(1, 100102);
  // This card shares the hero's name, so it would show up beside card 21 if the line-up were not
  // filtered out.
  addCard(2, 100102, {{"cardLevel", 3}})->teamIndex = 1;  // in the line-up
  CDataModel::CopyList five;
  for (int i = 0; i < 5; ++i) five.push_back(addCard(10 + i, 100101));
  const CardPtr rankThree = addCard(20, 100206);
  const CardPtr sameName = addCard(21, 100102);
  auto list = chooser("card", hero, five);
  EXPECT_TRUE(list->missingControls().empty()) << list->missingControls().front();
  std::vector<double> listed;
  for (const auto& it : list->items()) listed.push_back(it->id);
  // Card 21 was added after card 20 but comes before it, because 2 stars sort below 3. This order
  // fixes the row numbers used below: rows 0 to 4 are the picked cards, row 5 is card 21 and row 6
  // is card 20.
  EXPECT_EQ(listed, (std::vector<double>{10, 11, 12, 13, 14, 21, 20})) << "by rank; not the hero, not the line-up";
  EXPECT_EQ(list->text("num_txt"), "5");

  // Rows 5 and 6 are the same-name 2-star and the 3-star: grey and inert while five are picked.
  list->list()->listPanel->scrollToIndex(2);
  driver.runFrames(2);
  auto row = list->row(6);
  ASSERT_TRUE(row && list->row(2));
  EXPECT_TRUE(row->greyed());
  EXPECT_FALSE(list->row(2)->greyed()) << "a picked row stays in colour";
  row->tapSelect();
  EXPECT_EQ(selection->size(), 5u);
  list->row(2)->tapSelect();
  EXPECT_EQ(selection->size(), 4u);
  EXPECT_FALSE(row->greyed()) << "one out: nothing is grey";
  // The freed place goes to the 3-star card without a question, which brings the count back to
  // five.
  row->tapSelect();
  EXPECT_EQ(selection->back(), rankThree);
  EXPECT_EQ(StrengDataListItemClass::expOf(*rankThree), 62);

  // A place has to be freed again, because at five picks row 5 would be inert and its tap would
  // never reach the same-name question.
  list->row(3)->tapSelect();
  auto same = list->row(5);
  same->tapSelect();
  ASSERT_EQ(texts(), Strings{StrengDataListItemClass::kSameName});
  EXPECT_EQ(prompts.entries[0].type, "okno");
  EXPECT_FALSE(same->selected()) << "nothing is picked while it asks";
  // Running the stored callback stands for pressing OK; the pick is made there and not in the tap.
  prompts.entries[0].record->okFun();
  EXPECT_TRUE(same->selected());
  EXPECT_EQ(selection->back(), sameName);

  std::vector<Payload> opened;
  auto c = GameSignals::strengthenViewSignal.add([&](const Payload& p) { opened.push_back(p); });
  // By now the list holds three of the first five plus cards 20 and 21. Going back writes the
  // opening five into the same shared list and also asks for the hero screen again.
  list->goBack();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].name(), "strengthen_card_view");
  EXPECT_EQ(*selection, five) << "the return brings back the pick it opened with";
}

TEST_F(StrengthenMore, TheChooserCountsTheExperienceAndListsOnlyLoosePiecesOfTheKind) {
  const CardPtr hero = addCard(1, 100102);
  auto cards = chooser("card", hero, {addCard(2, 100206), addCard(3, 110203)});
  // Dropping the fraction card by card would give 62 + 62 = 124.
  EXPECT_EQ(cards->text("exp_txt"), "125") << "62.5 twice, the fraction dropped from the sum";
  std::vector<Payload> opened;
  auto c = GameSignals::strengthenViewSignal.add([&](const Payload& p) { opened.push_back(p); });
  // The list is emptied behind the chooser's back. Confirming keeps it as it stands, unlike
  // `goBack()`, which would bring the two cards back.
  selection->clear();
  cards->confirm();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_TRUE(selection->empty()) << "confirming nothing opens empty slots";

  const EquipPtr weapon = addPiece(10, 201001);
  addEquip(11, 211101, 2, 2);  // worn
  addPiece(12, 221311);        // armour
  const EquipPtr loose = addPiece(13, 211104);
  auto pieces = chooser("equip", weapon);
  // The weapon being strengthened is left out too, along with the worn piece and the armour.
  EXPECT_EQ(pieces->items(), CDataModel::CopyList{loose});
  pieces->row(0)->tapSelect();
  EXPECT_TRUE(texts().empty()) << "equipment never asks";
  pieces->confirm();
  // `opened` still holds the card chooser's signal, so the equipment one is at index 1. The kind
  // of target decides which screen is asked for.
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[1].name(), "strengthen_equip_view");
}

TEST_F(StrengthenMore, BreakthroughShowsTheCapsAndTheSparesAndChecksInOrder) {
  model().userObject->setLevel(9);
  const CardPtr hero = addCard(1, 100102);  // 2 stars
  hero->levelBaseMax = 10;
  hero->levelUpgradeMax = 3;
  auto screen = show<StrengthenBreakPopuoView>(Payload().withAny("card", hero));
  EXPECT_TRUE(screen->missingControls().empty()) << screen->missingControls().front();
  EXPECT_EQ(screen->text("level1_txt"), "1/10");
  // One breakthrough adds 5 to this 2-star card's cap: 10 becomes 15.
  EXPECT_EQ(screen->text("level2_txt"), "1/15");
  EXPECT_EQ(screen->text("need_txt"), "10");
  EXPECT_EQ(screen->text("exp_txt"), "1,250");
  // Both conditions fail here, level 9 against the needed 10 and no spare card, so the single
  // prompt shows that the level is checked first.
  screen->breakThrough();
  EXPECT_EQ(texts(), Strings{StrengthenBreakPopuoView::kLowLevel});
  // 30 also covers the 25 needed after three breakthroughs, so the level check stays out of the
  // way for the rest of the test.
  model().userObject->setLevel(30);
  screen->breakThrough();
  EXPECT_EQ(texts().back(), StrengthenBreakPopuoView::kNoSpare);

  // Three spares of the name, one in the line-up that does not count.
  addCard(5, 100102)->teamIndex = 2;
  const std::vector<CardPtr> spares = {addCard(6, 100102), addCard(7, 100102), addCard(8, 100102)};
  // 90 percent of 1,250 is exactly 1125, so this also pins that an equal amount is enough.
  model().userObject->money2 = 1125;
  model().userObject->setRank(2);
  auto three = show<StrengthenBreakPopuoView>(Payload().withAny("card", hero));
  driver.runFrames(2);
  EXPECT_EQ(three->spares(), (CDataModel::CardList{spares[0], spares[1], spares[2]}));
  // The renderer is looked up on every call, since a redraw may put another one at index 0.
  auto cell = [&] {
    return std::dynamic_pointer_cast<StrengthenBreakListItemClass>(three->list()->listPanel->rendererFor(0));
  };
  ASSERT_TRUE(cell());
  EXPECT_EQ(cell()->countText(), "3/1");
  EXPECT_EQ(cell()->countColor(), StrengthenBreakListItemClass::kEnough);
  prompts.entries.clear();
  three->breakThrough();
  EXPECT_TRUE(texts().empty()) << "1125 is enough at VIP 2, and nothing is asked";
  // The raised count is written by hand, then `broken()` itself must take one spare out of the
  // model, in list order: cards 6, 7 and 8.
  for (int done = 1; done <= 3; ++done) {
    hero->upgradeCaps = done;
    three->broken();
    EXPECT_FALSE(model().getCard(spares[static_cast<std::size_t>(done - 1)]->id)) << done;
  }
  driver.runFrames(2);
  ASSERT_TRUE(cell());
  EXPECT_EQ(cell()->countText(), "0/1");
  EXPECT_EQ(cell()->countColor(), StrengthenBreakListItemClass::kShort);
  EXPECT_EQ(three->text("break2_txt"), "0");
  EXPECT_EQ(three->text("level2_txt"), three->text("level1_txt")) << "no breakthrough left";
  // The needed player level follows the current cap: 10 + 3 * 5 = 25.
  EXPECT_EQ(three->text("need_txt"), "25");
  three->breakThrough();
  EXPECT_EQ(texts().back(), StrengthenBreakPopuoView::kNoSpare);
}

TEST_F(StrengthenMore, SellListsSparesByRankPricesThemAndAsksAboutValuablePicks) {
  const CardPtr one = addCard(1, 100101);
  const CardPtr three = addCard(2, 100206, {{"cardMaxExp", 300}});
  addCard(3, 100102)->teamIndex = 1;  // in the line-up
  addCard(4, 100103);                 // experience card
  const CardPtr four = addCard(5, 101002);
  auto screen = show<SellPopuoView>(Payload().with("type", 0));
  driver.runFrames(2);
  EXPECT_TRUE(screen->missingControls().empty()) << screen->missingControls().front();
  EXPECT_EQ(screen->sellList(), (CDataModel::CopyList{one, three, four}));
  EXPECT_EQ(screen->text("type_txt"), "已选择镖师");
  EXPECT_EQ(screen->row(0)->text("money_txt"), "100");
  // The price is 5 for a point of `cardMaxExp`: 300 * 5 = 1,500.
  EXPECT_EQ(screen->row(1)->text("money_txt"), "1,500");
  screen->sell();
  EXPECT_EQ(texts(), Strings{SellPopuoView::kNothingPicked});

  screen->row(0)->tapSelect();
  screen->row(1)->tapSelect();
  EXPECT_EQ(screen->text("num_txt"), "2");
  EXPECT_EQ(screen->text("allMoney_txt"), "1,600");
  // The card is changed after it was picked, so the question must come from its state at the
  // moment of selling.
  three->upgradeCount = 2;
  prompts.entries.clear();
  screen->sell();
  EXPECT_EQ(texts(), Strings{SellPopuoView::kStrengthened});
  // The strengthened card stays picked, so both questions now apply and the one about stars wins.
  screen->row(2)->tapSelect();
  prompts.entries.clear();
  screen->sell();
  ASSERT_EQ(texts(), Strings{SellPopuoView::kSenior}) << "the star question alone";
  EXPECT_EQ(prompts.entries[0].type, "okno");

  // The filter with 1 and 2 stars after a 3-star was picked by hand: exactly those, listed first.
  const CardPtr two = addCard(6, 100102);
  // A new screen is opened so that card 6 is listed. It starts with no picks, and the 3-star has
  // moved to row 2.
  auto again = show<SellPopuoView>(Payload().with("type", 0));
  driver.runFrames(2);
  again->row(2)->tapSelect();
  ASSERT_EQ(*again->selection(), CDataModel::CopyList{three});
  again->filtered({one, two});
  EXPECT_EQ(*again->selection(), (CDataModel::CopyList{one, two})) << "the 3-star is no longer picked";
  EXPECT_EQ(again->sellList(), (CDataModel::CopyList{one, two, three, four}));
}

TEST_F(StrengthenMore, TheStarFilterNeedsAStarAndHandsBackTheEntriesOfItsStars) {
  const CardPtr one = addCard(1, 100101), two = addCard(2, 100102), three = addCard(3, 100206),
                four = addCard(4, 101002), five = addCard(5, 101005);
  CDataModel::CopyList got;
  // Tells a callback that never ran apart from one that ran with an empty list.
  bool answered = false;
  int closed = 0;
  auto filter = show<SellSelectPopuoView>(
      Payload()
          .withAny("selectArr", std::make_shared<CDataModel::CopyList>(CDataModel::CopyList{one, two, three, four, five}))
          .withAny("selectFun", SellSelectPopuoView::SelectFun([&](const CDataModel::CopyList& l) {
                     got = l;
                     answered = true;
                   }))
          .withAny("close", std::function<void()>([&] { ++closed; })));
  EXPECT_TRUE(filter->missingControls().empty()) << filter->missingControls().front();
  filter->confirm();
  EXPECT_EQ(texts(), Strings{SellSelectPopuoView::kNoStar});
  EXPECT_FALSE(answered);
  // This ticks stars 1 to 4, and the toggle then takes 3 out again, which leaves 1, 2 and 4.
  filter->selectAll();
  filter->toggle(3);
  filter->confirm();
  EXPECT_EQ(got, (CDataModel::CopyList{one, two, four})) << "five stars only by hand";
  // The close callback comes after the pop-out animation, so frames must pass before it is
  // counted.
  driver.runFrames(30);
  EXPECT_EQ(closed, 1) << "it pops out, then asks to go";
}

TEST_F(StrengthenMore, EveryScreenThatShowsMoneyLetsGoOnlyOfItsOwnRedraw) {
  const CardPtr hero = addCard(1, 100102);
  auto first = show<StrengthenBreakPopuoView>(Payload().withAny("card", hero));
  auto second = show<SellPopuoView>(Payload().with("type", 0));
  // `reBound` is a single slot on the player record, and the sell screen, opened later, has put
  // its own redraw there. If the first screen cleared the slot regardless of owner, the amounts on
  // the second would stop following the record.
  first->delPanel();
  EXPECT_TRUE(model().userObject->reBound) << "the sell screen's redraw stays";
  model().userObject->money2 = 777;
  // Writing `money2` does not redraw anything by itself; the hook has to be called.
  model().userObject->reBound();
  EXPECT_EQ(second->text("copper_txt"), "777");
  second->delPanel();
  EXPECT_FALSE(model().userObject->reBound);
}

}  // namespace
}  // namespace dorvane
