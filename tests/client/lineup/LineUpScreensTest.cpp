// The line-up screen, the slot detail and the two choosers over the shipped layout and tables,
// with a line-up laid into the model by hand; and the strengthening material pick.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "application/model/ArmedProxy.h"
#include "application/model/StrengProxy.h"
#include "application/view/ui/components/team/TeamCardListItemClass.h"
#include "application/view/ui/components/team/TeamCardListPopuoView.h"
#include "application/view/ui/components/team/TeamEquipListPopuoView.h"
#include "application/view/ui/components/team/TeamHeadListItemClass.h"
#include "application/view/ui/components/team/TeamListPopuoView.h"
#include "engine/anim/TweenEngine.h"
#include "engine/testing/TestDriver.h"
#include "system/utils/tcontrol/TText.h"
#include "tests/client/net/NetTestSupport.h"
#include "tests/client/scenes/SceneFixture.h"
#include "tests/client/support/LayerStackTestSupport.h"

namespace dorvane {
namespace {

using json = nlohmann::json;
using namespace dorvane::testing;

// Needs no server: the tables and the layout are the shipped ones, while the tests put cards and
// equipment straight into the model. Screens opened through show go on the stage and into views,
// which TearDown closes. Much of the checking goes through the screens' static helpers, such as
// putInRefusal and offeredEquip, which work on the model without an open screen.
class LineUpScreens : public ::testing::Test {
 protected:
  // The order matters: setLevel writes to the user object and reads the level table, so both must
  // be there first.
  void SetUp() override {
    resetLink();
    loadShippedTables();
    loadShippedLayout();
    model().userObject = std::make_shared<UserObject>(json{{"uId", 80011}});
    setLevel(1);
  }
  void TearDown() override {
    // Also closes views that a test has already closed itself, so delPanel must bear a second
    // call. Tweens are killed afterwards, so none goes on driving a closed view in the next test.
    for (auto& v : views) v->delPanel();
    views.clear();
    engine::TweenEngine::getInstance().killAll();
    resetLink();
  }
  static CDataModel& model() { return AppModelList::getInstance().cdataModel(); }
  // The cost limit is taken from the level table, as the user object is built by hand here. The
  // level must exist in that table, because the entry is dereferenced unchecked.
  static void setLevel(int level) {
    model().userObject->setLevel(level);
    model().userObject->totalCost = GameConfig::getInstance().getUserConfigObj(level)->userCost;
  }
  // Fields in more replace the defaults: passing a cardLevel of 7 overrides the 1 set here.
  static CardPtr addCard(int id, long long cardId, json more = json::object()) {
    json block = {{"cardId", cardId}, {"userCardId", id}, {"cardLevel", 1}};
    block.update(more);
    return model().putCard(static_cast<double>(id), block).record;
  }
  static EquipPtr addEquip(int id, long long equipId, int line = 0, int pos = 0) {
    auto e = model().putEquip(static_cast<double>(id), {{"equipId", equipId}, {"userCardId", id}, {"cardLevel", 1}}).record;
    if (e && line > 0) {
      e->layout_line = line;
      e->layout_pos = pos;
    }
    return e;
  }
  template <typename V>
  std::shared_ptr<V> show(std::shared_ptr<V> v) {
    // The stage and views both hold the screen, so it lives until TearDown even if a test lets its
    // own pointer go.
    driver.stage()->addChild(v);
    views.push_back(v);
    return v;
  }
  std::string text(const engine::DisplayObjectPtr& root, const std::string& path) {
    auto t = std::dynamic_pointer_cast<TText>(engine::TestDriver::findIn(root, path));
    return t ? t->text() : "<missing " + path + ">";
  }

  // Declared first and therefore destroyed last, after views has released its screens.
  engine::TestDriver driver;
  PromptLog prompts;
  std::vector<std::shared_ptr<BaseMediator>> views;
};

TEST_F(LineUpScreens, ALevelOnePlayerSeesFiveHeadsAndALockedSixthOnTwoPages) {
  addCard(1, 100102);
  // Twenty slots with only the first one filled, which gives the 1/20 checked further down.
  model().setLineUp("1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
  // Armour on line 2, where no hero stands.
  addEquip(101, 221311, 2, 3);
  auto screen = show(std::make_shared<TeamListPopuoView>("scene", std::weak_ptr<BaseMediator>{}, Payload()));
  EXPECT_TRUE(screen->missingControls().empty()) << screen->missingControls().front();
  const auto& entries = screen->entries();
  ASSERT_EQ(entries.size(), 6u);
  // Slot 1 holds a hero and has status 3; the four open but empty slots have status 2.
  for (int k = 0; k < 5; ++k) EXPECT_EQ(entries[static_cast<std::size_t>(k)].status, k == 0 ? 3 : 2) << k;
  EXPECT_EQ(entries[5].status, TeamSlotEntry::Locked);
  EXPECT_EQ(entries[5].openLevel, 5);
  // Pages count from 0, so a last page of 1 means two pages.
  EXPECT_EQ(screen->lastPage(), 1);
  EXPECT_EQ(screen->page(), 0);
  EXPECT_TRUE(screen->prevRestsNormal());
  EXPECT_FALSE(screen->nextRestsNormal());

  const CardPtr hero = model().getCard(1);
  const EquipPtr armour = model().getEquip(101);
  EXPECT_EQ(text(screen, "teamList_panel/teamTop_panel/cost_txt"), "COST:5/34");
  EXPECT_EQ(text(screen, "teamList_panel/teamTop_panel/teamNum_txt"), "出战阵容:1/20");
  EXPECT_EQ(text(screen, "teamList_panel/teamTop_panel/hp_txt"), "HP:" + std::to_string(hero->hp + armour->hp));
  EXPECT_GT(armour->hp, 0);

  // The sixth head tells the opening level; a tap on it moves the frame and nothing else.
  driver.runFrames(2);
  auto list = screen->headList()->listPanel;
  // A renderer exists only for rows in or near view, so the list is scrolled and given frames
  // before the sixth head is asked for.
  list->scrollToIndex(2);
  driver.runFrames(2);
  auto lockedHead = std::dynamic_pointer_cast<TeamHeadListItemClass>(list->rendererFor(5));
  ASSERT_TRUE(lockedHead);
  EXPECT_TRUE(lockedHead->showsLock());
  EXPECT_EQ(lockedHead->lockText(), "5");
  lockedHead->select();
  // The frame counts heads from 1, while rendererFor counts from 0: renderer 5 is frame position
  // 6.
  EXPECT_EQ(screen->frameIndex(), 6);
  EXPECT_EQ(screen->infoView()->itemObj()->index, 1) << "the detail still shows slot 1";
  // Two steps from page 0: the first reaches page 1, the second must change nothing.
  screen->nextPage();
  screen->nextPage();
  EXPECT_EQ(screen->page(), 1) << "a step past the end stays on the last page";
}

TEST_F(LineUpScreens, TheSlotDetailAddsTheLinesEquipmentToTheHero) {
  addCard(1, 100101, {{"cardLevel", 7}, {"upgradeCaps", 2}});
  model().setLineUp("1");
  const EquipPtr weapon = addEquip(101, 201001, 1, 2);
  const EquipPtr charm = addEquip(102, 231101, 1, 4);
  // A precondition for the HP sum below, which leaves the weapon out.
  ASSERT_EQ(weapon->hp, 0);
  auto screen = show(std::make_shared<TeamListPopuoView>("scene", std::weak_ptr<BaseMediator>{}, Payload()));
  auto info = screen->infoView();
  const CardPtr hero = model().getCard(1);
  EXPECT_EQ(hero->levelBaseMax, 10);
  EXPECT_EQ(info->levelShown(), 7);
  // The cap shown takes the two upgrades into account: 20, against a base maximum of 10 on the
  // record.
  EXPECT_EQ(info->levelCapShown(), 20);
  EXPECT_EQ(info->atkShown(), hero->atk + weapon->atk + charm->atk);
  EXPECT_EQ(info->hpShown(), hero->hp + charm->hp) << "a weapon with HP 0 adds attack only";
  EXPECT_TRUE(info->boxShown(1));
  EXPECT_FALSE(info->boxShown(2));
  // Box numbers run one behind the places: the weapon on place 2 is in box 1, the charm on place 4
  // in box 3.
  EXPECT_TRUE(info->boxShown(3)) << "the accessory shows in box 3";

  // The recorders start after the screen is built, so they hold only what the taps cause.
  Requests team(GameSignals::teamViewSignal), popups(GameSignals::popupViewSignal);
  info->tapBox(3);
  info->tapBox(4);
  EXPECT_TRUE(team.seen.empty() && popups.seen.empty()) << "accessory boxes ignore taps";
  // An empty box opens the chooser for its place, here 2 + 1 = 3, while the filled box 1 tapped
  // next opens the card information instead.
  info->tapBox(2);
  ASSERT_EQ(team.names(), (std::vector<std::string>{"toll_equip_list_view"}));
  EXPECT_EQ(team.seen[0].value("data"), (json{{"place", 3}, {"index", 1}}));
  info->tapBox(1);
  EXPECT_EQ(popups.names(), (std::vector<std::string>{"popup_card_info_view"}));
}

TEST_F(LineUpScreens, ALatePictureNeverRestartsTheBobOfAClosedScreen) {
  addCard(1, 100101);
  model().setLineUp("1");
  auto screen = show(std::make_shared<TeamListPopuoView>("scene", std::weak_ptr<BaseMediator>{}, Payload()));
  auto info = screen->infoView();
  // Closed before a single frame has run, so pictures that arrive during the 30 frames below find
  // the screen already gone.
  screen->delPanel();
  driver.runFrames(30);
  EXPECT_FALSE(info->bobbing());
}

TEST_F(LineUpScreens, TheHeroChooserChecksCostAndKindBeforeAsking) {
  // Cost limit 34, line-up cost 32, the slot's hero of cost 2.
  addCard(1, 100102);
  const CardPtr inSlot = addCard(2, 100101);
  model().setLineUp("1,2");
  // Costs are overwritten by hand after the line-up is laid, so the sums do not depend on the
  // shipped tables.
  inSlot->cardCost = 2;
  model().userObject->teamCost = 32;
  const CardPtr four = addCard(11, 110101), five = addCard(12, 120101), twin = addCard(13, 100102);
  four->cardCost = 4;
  five->cardCost = 5;
  twin->cardCost = 1;
  struct Case {
    CardPtr card;
    std::string refusal;
  };
  // The hero leaving the slot is credited first: 32 - 2 + 4 = 34 just meets the limit, and 32 - 2
  // + 5 = 35 exceeds it. The twin would fit at 31, so its refusal can only come from the same
  // cardId already standing in slot 1.
  for (const auto& c : {Case{four, ""}, Case{five, TeamCardListPopuoView::kOverCost},
                        Case{twin, TeamCardListPopuoView::kSameCard}})
    EXPECT_EQ(TeamCardListPopuoView::putInRefusal(*c.card, 2), c.refusal) << c.card->id;
  // putIn applies the same check and shows the refusal; the calls to putInRefusal above have left
  // no prompt.
  TeamCardListPopuoView::putIn(five, 2);
  EXPECT_EQ(prompts.texts(), std::vector<std::string>{TeamCardListPopuoView::kOverCost});
}

TEST_F(LineUpScreens, TheHeroChooserListsTheSlotsHeroFirstAndNeverExperienceCards) {
  addCard(1, 100102);
  model().setLineUp("1");
  addCard(11, 100103);  // an experience card
  addCard(12, 110101, {{"cardLevel", 3}});
  addCard(15, 110102, {{"cardLevel", 3}});  // same level, higher cost
  addCard(13, 120203, {{"cardLevel", 30}, {"upgradeCaps", 1}});  // a strong hero comes next
  addCard(14, 100101);
  const auto offered = TeamCardListPopuoView::offeredCards(1);
  std::vector<double> ids;
  for (const auto& c : offered) ids.push_back(c->id);
  // The slot's hero leads whatever its level; then the level decides, 30 before 3 before 1, and at
  // level 3 the higher cost puts 15 before 12. Card 11 is missing because it gives experience
  // only.
  EXPECT_EQ(ids, (std::vector<double>{1, 13, 15, 12, 14}));

  auto chooser = show(std::make_shared<TeamCardListPopuoView>("scene", std::weak_ptr<BaseMediator>{}, Payload().with("index", 1)));
  EXPECT_TRUE(chooser->missingControls().empty());
  driver.runFrames(2);
  auto row = std::dynamic_pointer_cast<TeamCardListItemClass>(chooser->list()->listPanel->rendererFor(0));
  ASSERT_TRUE(row);
  // Row 0 is the hero already in the slot, so it offers removal and not placement.
  EXPECT_TRUE(row->showsTakeOut());
  EXPECT_FALSE(row->showsPutIn());
  auto big = std::dynamic_pointer_cast<TeamCardListItemClass>(chooser->list()->listPanel->rendererFor(1));
  ASSERT_TRUE(big);
  EXPECT_EQ(big->text("name_txt"), model().getCard(13)->cardName);
  // Makes sure the number has at least four digits; a smaller one would look the same with or
  // without separators.
  EXPECT_GE(model().getCard(13)->hp, 1000);
  EXPECT_EQ(big->text("hp_txt"), std::to_string(model().getCard(13)->hp)) << "HP reads without separators";

  // Once nothing is left to offer, the chooser shows empty rather than the heroes gone.
  CDataModel::CardList gone = model().cardArray;
  // Passes a copy, so the list being worked through does not shrink as the model removes its
  // cards.
  model().deleteCard(gone);
  chooser->updataInfo();
  driver.runFrames(1);
  EXPECT_EQ(chooser->list()->listPanel->numItems(), 0);
  EXPECT_TRUE(chooser->list()->listPanel->visibleRenderers().empty());
}

TEST_F(LineUpScreens, TheEquipmentChooserKeepsToTheWearLimitAndOrdinaryPieces) {
  addCard(1, 100102);
  model().setLineUp("1");
  // 211105 may be worn twice; two copies are on lines 2 and 3.
  addEquip(101, 211105, 2, 2);
  // With this second worn copy the limit of 2 is used up, so the spare third one must be refused.
  addEquip(102, 211105, 3, 2);
  const EquipPtr third = addEquip(103, 211105);
  const EquipPtr plain = addEquip(104, 201001);
  addEquip(105, 211104);  // experience equipment
  EXPECT_EQ(TeamEquipListPopuoView::putOnRefusal(third), "武器数量已经达到最大！");
  EXPECT_EQ(TeamEquipListPopuoView::putOnRefusal(plain), "");
  // Not one copy of this piece is worn, yet a limit of 0 is already reached.
  plain->haveMax = 0;
  EXPECT_EQ(TeamEquipListPopuoView::putOnRefusal(plain), "武器数量已经达到最大！") << "haveMax 0 refuses every piece";
  TeamEquipListPopuoView::putOn(third, 1, 2);
  // A single prompt after three refusals: putOnRefusal only returns the text, and putOn is what
  // shows it.
  EXPECT_EQ(prompts.texts(), std::vector<std::string>{"武器数量已经达到最大！"});

  std::vector<double> ids;
  for (const auto& e : TeamEquipListPopuoView::offeredEquip(1, 2)) ids.push_back(e->id);
  // The wear limit does not thin out the list: both pieces refused above are still offered, and
  // the refusal comes only when one is put on.
  EXPECT_EQ(ids, (std::vector<double>{103, 104})) << "placed pieces and experience equipment are not offered";
  // Place 1 has no equipment to choose from.
  EXPECT_TRUE(TeamEquipListPopuoView::offeredEquip(1, 1).empty());
  // Appends to the ids gathered before, so only the last entry is compared.
  for (const auto& e : TeamEquipListPopuoView::offeredEquip(2, 2)) ids.push_back(e->id);
  EXPECT_EQ(ids.back(), 104);
  EXPECT_EQ(TeamEquipListPopuoView::offeredEquip(2, 2).front()->id, 101) << "the piece of the place on top";
}

TEST_F(LineUpScreens, OneTapButtonsSayWhenThereIsNothingToPlace) {
  addCard(1, 100102);
  model().setLineUp("1");
  auto screen = show(std::make_shared<TeamListPopuoView>("scene", std::weak_ptr<BaseMediator>{}, Payload()));
  // The only card stands in the line-up and there is no equipment at all, so each button has to
  // answer with its own message, in the order of the calls.
  screen->autoLineUp();
  screen->infoView()->tapYijianEquip();
  EXPECT_EQ(prompts.texts(), (std::vector<std::string>{TeamListPopuoView::kNoSpareCard,
                                                        TeamListItemInfoView::kNoSpareEquip}));
}

TEST_F(LineUpScreens, TheMaterialPickTakesTheLowestSparesUpToFive) {
  const CardPtr target = addCard(1, 100102);
  addCard(2, 100104);  // in the line-up
  model().setLineUp("1,2");
  addCard(3, 101002);  // 4 stars
  // Seven spares for five places, added out of order by star.
  const std::vector<std::pair<int, long long>> spares = {{10, 100206}, {11, 100101}, {12, 110102}, {13, 120101},
                                                         {14, 110203}, {15, 120102}, {16, 110101}};
  for (const auto& [id, cardId] : spares) addCard(id, cardId);
  std::vector<double> ids;
  for (const auto& r : StrengProxy::getInstance().getAutomaticallyAdd(target)) ids.push_back(r->id);
  // Within the same star count the order follows the card's own id: 13 comes before 16 although
  // its cardId is the larger. The target, card 2 in the line-up and the 4-star card 3 are passed
  // over, and the limit of five leaves out 10 and 14.
  EXPECT_EQ(ids, (std::vector<double>{11, 13, 16, 12, 15})) << "three 1-star, then two 2-star";
  EXPECT_TRUE(StrengProxy::getInstance().getAutomaticallyAdd(CardPtr()).empty());

  const EquipPtr weapon = addEquip(101, 201001);
  addEquip(102, 211101, 1, 2);  // worn
  addEquip(103, 221311);        // armour
  // The only piece left after the target itself, the worn weapon and the armour drop out; unlike
  // in the equipment chooser, the experience kind is welcome here.
  addEquip(104, 241301);        // a spare weapon of the experience kind
  ids.clear();
  for (const auto& r : StrengProxy::getInstance().getAutomaticallyAdd(weapon)) ids.push_back(r->id);
  EXPECT_EQ(ids, (std::vector<double>{104}));
}

// A head row of the icon chooser, counting its redraws.
class CountingHead : public BasicItemRenderer {
 public:
  // Draws nothing and only counts, so a test can tell how often the proxy refreshed the row.
  void commitData() override { ++redraws; }
  int redraws = 0;
};

TEST_F(LineUpScreens, HeadRowsRegisterOnlyWhileTheChooserIsOpenAndLogoutForgetsThem) {
  auto& armed = ArmedProxy::getInstance();
  auto row = std::make_shared<CountingHead>();
  armed.addHeadItem(row);
  EXPECT_FALSE(armed.hasHeadList()) << "nothing registers before the chooser opens";
  armed.changeHead();
  armed.addHeadItem(row);
  armed.selectIcon = 10600101;
  armed.commitHeadData();
  // Exactly 1 also proves that the attempt before the opening left no entry behind, for a row
  // registered twice would have been redrawn twice.
  EXPECT_EQ(row->redraws, 1);
  armed.changeHead();
  EXPECT_EQ(armed.headCount(), 0u) << "a new opening starts an empty list";
  // Registers the row once more, so the logout below has a filled list to forget.
  armed.addHeadItem(row);
  model().bowOut();
  EXPECT_FALSE(armed.hasHeadList());
  EXPECT_EQ(armed.selectIcon, 0);
}

}  // namespace
}  // namespace dorvane
