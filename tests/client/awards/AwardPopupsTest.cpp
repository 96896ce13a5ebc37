// The award popups of the award layer: slide in, a tap, slide out, one completion; a sequence of
// awards shown one after another; kind 2 found by the first digit of its id; kind 4 without a
// completion; a replaced popup that never completes.

#include <gtest/gtest.h>

#include <string>

#include "application/model/AwardProxy.h"
#include "application/view/ui/components/award/AwardOnePopuoView.h"
#include "application/view/ui/components/award/AwardTwoPopuoView.h"
#include "system/utils/tcontrol/TText.h"
#include "tests/client/widgets/WidgetTestSupport.h"

namespace dorvane {
namespace {

// The tests send awards through the signal or AwardProxy, move time by hand with world.advance,
// and read the popup that the layer holds at that moment.
class Awards : public ::testing::Test {
 protected:
  AwardManager& layer() { return *world.app()->awardView; }
  // This is read afresh from the layer at each call, so after a new award it gives the new popup.
  // A view of another type gives null.
  std::shared_ptr<AwardPopuoView> shown() { return std::dynamic_pointer_cast<AwardPopuoView>(layer().awardtView()); }
  // The completion counts into the fixture's counter, so a test can tell both a missing completion
  // and a doubled one.
  std::shared_ptr<AwardObject> award(int type) {
    auto a = std::make_shared<AwardObject>();
    a->type = type;
    a->complete = [this] { ++completed; };
    return a;
  }
  // The two markers keep a popup without a panel apart from a panel without the named text when a
  // comparison fails.
  std::string text(const std::string& name) {
    auto v = shown();
    if (!v || !v->panel()) return "<no panel>";
    auto t = v->panel()->sonDisplayAs<TText>(name);
    return t ? t->text() : "<no " + name + ">";
  }
  // A fixed point on the screen is used, not a child of the popup, so the tap can also be sent
  // after the panel is gone.
  void tap() { world.driver.tapAt(100, 900); }
  // Slide in, tap, slide out.
  void showAndDismiss() {
    // The first 0.4 lets the slide-in finish, because a tap before that is ignored; the second
    // covers the slide-out, after which the completion has run.
    world.advance(0.4);
    tap();
    world.advance(0.4);
  }

  testing::WidgetWorld world;
  int completed = 0;
};

TEST_F(Awards, APopupSlidesInWaitsForATapSlidesOutAndCompletesOnce) {
  auto a = award(1);
  a->gold = 12345;
  a->exp = 0;
  GameSignals::AwardSignal.dispatch(a);
  auto view = shown();
  ASSERT_TRUE(view && view->panel());
  EXPECT_EQ(view->panel()->name(), "reward1_panel");
  EXPECT_FLOAT_EQ(view->mask()->alpha(), 0.2f);
  EXPECT_FLOAT_EQ(view->panel()->x(), 768.f) << "starts just beyond the right edge";
  EXPECT_EQ(text("jinbi_txt"), "12,345");
  EXPECT_EQ(text("jingyan_txt"), "0");

  // The tap falls 0.1 into the slide, and the remaining 0.3 brings the panel to rest. If the early
  // tap had been kept, the popup would no longer be waiting.
  world.advance(0.1);
  tap();
  world.advance(0.3);
  EXPECT_TRUE(view->waitingForTap()) << "a tap during the slide-in is ignored";
  // The panel rests centred on the 768 wide screen: 768 / 2 = 384, less half its width, so a panel
  // 400 wide would stand at 184.
  EXPECT_FLOAT_EQ(view->panel()->x(), 384.f - view->panel()->wwidth / 2);
  tap();
  // The second tap hits a popup that is already sliding out. It must neither restart the slide nor
  // add a completion.
  tap();
  EXPECT_TRUE(view->slidingOut());
  // The completion belongs to the end of the slide-out, not to the tap, so the count is still 0
  // here.
  EXPECT_EQ(completed, 0);
  world.advance(0.4);
  EXPECT_TRUE(view->ended());
  EXPECT_FALSE(view->panel());
  EXPECT_EQ(view->numChildren(), 0) << "the ended view stays empty in the layer";
  EXPECT_EQ(layer().awardtView(), view);
  // An ended view is still held by the layer, so one more tap checks that it stays silent; the
  // count below remains 1.
  tap();
  world.advance(0.1);
  EXPECT_EQ(completed, 1);
}

TEST_F(Awards, ThreeAwardsInARowShowOneAfterAnotherAndTheSendersCompletionRunsOnceAfterTheLast) {
  int done = 0;
  // The amounts share the first popup and each id gets one of its own, which makes three: one
  // reward1_panel and two reward2_panel.
  AwardProxy::getInstance().setAward(120, 5000, {100102, 211101}, [&] { ++done; });
  std::vector<std::string> panels;
  for (int i = 0; i < 3; ++i) {
    // The popup is fetched again in each pass, because dismissing one makes the layer show the
    // next as a new view.
    auto v = shown();
    ASSERT_TRUE(v && v->panel()) << i;
    panels.push_back(v->panel()->name());
    // The sender's completion must wait for the last popup, so it is checked before each
    // dismissal, the third included.
    EXPECT_EQ(done, 0) << i;
    showAndDismiss();
  }
  EXPECT_EQ(panels, (std::vector<std::string>{"reward1_panel", "reward2_panel", "reward2_panel"}));
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(shown()->ended());
}

TEST_F(Awards, KindTwoFindsTheCardOrEquipmentByTheFirstDigitOfItsId) {
  auto& model = AppModelList::getInstance().cdataModel();
  // The owned card and equipment are copies with ids of their own, so changing them leaves the
  // table entries as they were.
  auto ownCard = std::make_shared<CardObject>(*CardProxy::getInstance().getCard(100101));
  ownCard->id = 500001;
  auto ownEquip = std::make_shared<EquipObject>(*EquipProxy::getInstance().getEquip(211104));
  ownEquip->id = 500002;
  model.cardArray.push_back(ownCard);
  model.equipArray.push_back(ownEquip);
  struct Case {
    double id;
    std::string name;
    int stars;
  };
  const auto tableCard = CardProxy::getInstance().getCard(100102);
  const auto tableEquip = EquipProxy::getInstance().getEquip(211101);
  // The first digit picks the source: 100102 starts with 1 and is a table card, 211101 starts with
  // 2 and is table equipment. 500001 and 500002 start with neither, so they are found among the
  // player's own cards and equipment.
  const Case cases[] = {
      {100102, tableCard->cardName, tableCard->cardRank},
      {211101, tableEquip->equipName, tableEquip->equipRank},
      {500001, ownCard->cardName, ownCard->cardRank},
      {500002, ownEquip->equipName, ownEquip->equipRank},
  };
  for (const auto& c : cases) {
    auto a = award(2);
    a->cardId = c.id;
    // The popup of the case before is not dismissed, so each dispatch replaces it; the zero count
    // after the loop rests on this.
    GameSignals::AwardSignal.dispatch(a);
    auto v = std::dynamic_pointer_cast<AwardTwoPopuoView>(shown());
    ASSERT_TRUE(v && v->panel() && v->head()) << c.id;
    EXPECT_EQ(text("name_txt"), c.name) << c.id;
    auto stars = v->panel()->sonDisplayAs<TPanel>("headLevel_panel");
    ASSERT_TRUE(stars);
    // The panel holds one child per star, so the number of children is the rank.
    EXPECT_EQ(stars->numChildren(), c.stars) << c.id;
    EXPECT_FLOAT_EQ(v->head()->x(), 91.f);
    EXPECT_EQ(c.id == 500002 || c.id == 211101, v->head()->equip() != nullptr) << c.id;
  }
  EXPECT_EQ(completed, 0) << "each replaced popup never completes";
  // The model is reached through a singleton, so the owned items are taken out again to keep them
  // from later tests.
  model.cardArray.clear();
  model.equipArray.clear();
}

TEST_F(Awards, AnIdThatFindsNothingEndsAtOnceAndTheSequenceMovesOn) {
  auto& model = AppModelList::getInstance().cdataModel();
  // An owned card whose id begins with 1 is never looked for among the owned cards.
  auto own = std::make_shared<CardObject>(*CardProxy::getInstance().getCard(100101));
  own->id = 199999;
  model.cardArray.push_back(own);
  // One id for each way to fail: 199999 misses in the card table although an owned card has it,
  // 299999 misses in the equipment table, and 777777 misses among the owned items.
  for (double id : {199999.0, 299999.0, 777777.0}) {
    completed = 0;
    auto a = award(2);
    a->cardId = id;
    GameSignals::AwardSignal.dispatch(a);
    // No time is advanced between the dispatch and this check, so the completion has to run within
    // the dispatch itself.
    EXPECT_EQ(completed, 1) << id;
    ASSERT_TRUE(shown()) << id;
    EXPECT_TRUE(shown()->ended()) << id;
    EXPECT_EQ(shown()->numChildren(), 0) << "nothing is seen";
  }
  int done = 0;
  // With both amounts zero no popup of kind 1 comes first, so the sequence starts with the id that
  // is not found.
  AwardProxy::getInstance().setAward(0, 0, {199999, 100102}, [&] { ++done; });
  auto v = std::dynamic_pointer_cast<AwardTwoPopuoView>(shown());
  ASSERT_TRUE(v && v->card()) << "the missing first card passed straight to the second";
  EXPECT_EQ(v->card()->cardId, 100102);
  showAndDismiss();
  EXPECT_EQ(done, 1);
  model.cardArray.clear();
}

TEST_F(Awards, TappingTheHeadOfAKindTwoAwardOpensTheDetailAndSlidesTheAwardOut) {
  auto a = award(2);
  a->cardId = 100102;
  GameSignals::AwardSignal.dispatch(a);
  // The slide-in has to end first, since a tap during it is ignored.
  world.advance(0.4);
  auto v = std::dynamic_pointer_cast<AwardTwoPopuoView>(shown());
  ASSERT_TRUE(v && v->head());
  ASSERT_TRUE(world.driver.tap(v->head()));
  ASSERT_EQ(world.details.size(), 1u);
  ASSERT_TRUE(world.details[0].card);
  EXPECT_EQ(world.details[0].card->cardId, 100102);
  EXPECT_EQ(world.details[0].scenes, 0);
  EXPECT_TRUE(v->slidingOut());
  world.advance(0.4);
  // The tap on the head also counts as the tap that dismisses the award, so no second one is
  // needed for the completion.
  EXPECT_EQ(completed, 1);
}

TEST_F(Awards, KindThreeShowsItsLineAndKindFourNeverCompletes) {
  auto three = award(3);
  three->msg = "赠送好友1点体力";
  GameSignals::AwardSignal.dispatch(three);
  EXPECT_EQ(shown()->panel()->name(), "reward3_panel");
  EXPECT_EQ(text("name_txt"), "赠送好友1点体力");
  showAndDismiss();
  EXPECT_EQ(completed, 1);

  // The shared award record still holds the completion of the award before.
  three->type = 4;
  three->title = "活动说明";
  three->msg = "<b>每日</b>登录";
  GameSignals::AwardSignal.dispatch(three);
  auto v = shown();
  EXPECT_EQ(v->panel()->name(), "activityMsg_panel");
  // Kind 4 differs from kind 1 in its look as well: its mask is 0.7 instead of 0.2, and its panel
  // rests at x 0 instead of in the centre.
  EXPECT_FLOAT_EQ(v->mask()->alpha(), 0.7f);
  EXPECT_EQ(text("title_txt"), "活动说明");
  world.advance(0.4);
  EXPECT_FLOAT_EQ(v->panel()->x(), 0.f);
  tap();
  world.advance(0.4);
  EXPECT_TRUE(v->ended());
  // The count is still the 1 from kind 3, although this record carries a completion and its popup
  // was dismissed to the end.
  EXPECT_EQ(completed, 1);
}

TEST_F(Awards, ANewAwardReplacesTheShownOneWhichNeverCompletes) {
  GameSignals::AwardSignal.dispatch(award(1));
  // Holding the first popup keeps it alive after the layer drops it, so its missing parent can be
  // checked.
  auto first = shown();
  world.advance(0.4);
  GameSignals::AwardSignal.dispatch(award(3));
  EXPECT_FALSE(first->parent());
  EXPECT_EQ(layer().numChildren(), 1);
  showAndDismiss();
  EXPECT_EQ(completed, 1) << "only the second";
}

}  // namespace
}  // namespace dorvane
