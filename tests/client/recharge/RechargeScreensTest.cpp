// The recharge list, the VIP view and its level preview as the player sees them: the products,
// the VIP bar of each screen, paging, the pay tap, the way between the popups, and the second
// refresh slot that only an open list holds.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "application/model/RechangeProxy.h"
#include "application/model/VipProxy.h"
#include "application/view/ui/components/rechange/RechangeListItemClass.h"
#include "application/view/ui/components/rechange/RechangeListPopuoView.h"
#include "application/view/ui/components/vip/VipPreviewListItemClass.h"
#include "application/view/ui/components/vip/VipPreviewListPopuoView.h"
#include "application/view/ui/components/vip/VipViewPopuoView.h"
#include "tests/client/recharge/RechargeTestSupport.h"

namespace dorvane {
namespace {

using json = nlohmann::json;
using namespace dorvane::testing;

// Opens the recharge list, the VIP view and the level preview directly on the test root and checks
// what they show and how they hand over to one another. Each test first sets a player's level and
// total, opens a view, waits for its panel and then reads it or taps it. Popup signals are only
// recorded, so a test that follows one opens the next view itself, passing on the recorded data
// where it matters.
class RechargeScreens : public RechargeFixture {
 protected:
  std::shared_ptr<RechangeListPopuoView> openList() {
    auto view = std::make_shared<RechangeListPopuoView>("RechangeListPopuoView", std::weak_ptr<BaseMediator>());
    root->addChild(view);
    // The panel is not there right after addChild, so frames are run until it appears, up to the
    // limit of 60.
    driver.runUntil([&] { return view->panel() != nullptr; }, 60);
    return view;
  }
  // The optional data carries the function that leads back to the list; without it the view has no
  // way back.
  std::shared_ptr<VipViewPopuoView> openVip(std::optional<Payload> data = std::nullopt) {
    auto view = std::make_shared<VipViewPopuoView>("VipViewPopuoView", std::weak_ptr<BaseMediator>(), data);
    root->addChild(view);
    driver.runUntil([&] { return view->panel() != nullptr; }, 60);
    return view;
  }
  // Returns null when the row has no renderer at the moment, as can happen to a row outside the
  // visible part, so callers check the result or scroll first.
  static std::shared_ptr<RechangeListItemClass> row(const RechangeListPopuoView& v, int i) {
    return std::dynamic_pointer_cast<RechangeListItemClass>(v.list()->listPanel->rendererFor(i));
  }
  static std::string textOf(const TTextPtr& t) { return t ? t->text() : "<none>"; }
};

TEST_F(RechargeScreens, TheListShowsTheSevenProductsOfOneSetEachOnce) {
  vipPlayer(3, 700);
  auto list = openList();
  ASSERT_TRUE(list->missingControls().empty()) << list->missingControls().front();
  ASSERT_TRUE(list->list() && list->list()->listPanel);
  ASSERT_EQ(list->list()->listPanel->numItems(), 7);
  EXPECT_EQ(list->list()->listPanel->data()[0]["payId"], 870001);
  auto first = row(*list, 0);
  ASSERT_TRUE(first && first->product());
  EXPECT_EQ(textOf(first->text("money1_txt")), "66");
  EXPECT_EQ(textOf(first->text("money2_txt")), "6");
  EXPECT_EQ(textOf(first->text("depict_txt")), first->product()->description);
  EXPECT_FALSE(first->product()->description.empty());
  // The biggest product, scrolled to: its ingots grouped by thousands.
  list->list()->listPanel->scrollToIndex(6);
  // The row scrolled to gets its renderer only as frames run.
  driver.runFrames(2);
  auto last = row(*list, 6);
  ASSERT_TRUE(last);
  EXPECT_EQ(textOf(last->text("money1_txt")), "7,460");
  EXPECT_EQ(textOf(last->text("money2_txt")), "628");
  // A fraction is kept as it is, while a whole price such as 628 shows no decimals.
  EXPECT_EQ(RechangeListItemClass::priceText(19.9), "19.9");
}

TEST_F(RechargeScreens, TheListsBarCountsFromZeroAndTheTopLevelShowsOnlyTheLevel) {
  struct Case {
    int level, total;
    float fraction;
    int amount, next;
    bool lineShown;
  };
  // With level 3 and 700 paid, 300 more are needed, so the next threshold is 1000 and the bar
  // shows 700 / 1000 = 0.7. Level 0 with 30 paid gives 30 / 60 = 0.5. At level 11 nothing follows:
  // the bar is full and -1 stands for no amount and no next level.
  for (const Case& c : {Case{3, 700, 0.7f, 300, 4, true}, Case{0, 30, 0.5f, 30, 1, true},
                        Case{11, 250000, 1.0f, -1, -1, false}}) {
    SCOPED_TRACE(c.level);
    vipPlayer(c.level, c.total);
    auto list = openList();
    EXPECT_FLOAT_EQ(list->barFraction(), c.fraction);
    EXPECT_EQ(list->shownLevel(), c.level);
    EXPECT_EQ(list->shownAmount(), c.amount);
    EXPECT_EQ(list->shownNext(), c.next);
    auto money = driver.find("topup_panel/money_panel");
    auto word = driver.find("topup_panel/chengweiVIP.png");
    auto next = driver.find("topup_panel/vipNum_panel");
    ASSERT_TRUE(money && word && next);
    EXPECT_EQ(money->visible(), c.lineShown);
    // The amount is drawn with digits 18 wide, so "300" pushes the next word 54 to the right of
    // money_panel.
    if (c.lineShown) {
      // Word, amount, word, level without gaps.
      EXPECT_FLOAT_EQ(word->x(), money->x() + static_cast<float>(std::to_string(c.amount).size()) * 18);
      EXPECT_FLOAT_EQ(next->x(), word->x() + word->width());
    }
    // Closed before the next case, so that the lookups by path find the new list's panel and not
    // this one's.
    list->delPanel();
  }
}

TEST_F(RechargeScreens, ARechargeThatRaisesTheLevelRedrawsTheOpenList) {
  vipPlayer(3, 700);
  auto list = openList();
  // The answer's user data sets the new state: 1680 paid at level 4 with the next threshold at
  // 2000 leaves 320. The list is not reopened, so the values below show that the credit itself
  // redraws it.
  RechangeProxy::getInstance().addRechange(
      870004, {{"user", {{"money1", 6095}, {"money1Sum", 1680}, {"rank", 4}}}});
  EXPECT_EQ(list->shownLevel(), 4);
  EXPECT_EQ(list->shownAmount(), 320);
  EXPECT_EQ(list->shownNext(), 5);
  EXPECT_FLOAT_EQ(list->barFraction(), 1680.0f / 2000.0f);
  EXPECT_TRUE(prompts.texts().empty()) << "a credit shows no prompt";
}

TEST_F(RechargeScreens, APayTapHandsTheProductToThePaymentStart) {
  vipPlayer(3, 700);
  std::vector<json> asked;
  RechangeProxy::registerOrder(0, [&](const Payload& p) {
    asked.push_back(p.plain());
    // Returning no controller means that no payment was started, which is what brings up the
    // kNotAvailable prompt.
    return std::shared_ptr<BaseController>();
  });
  auto list = openList();
  driver.runFrames(20);  // past the pop-in
  auto second = row(*list, 1);
  ASSERT_TRUE(second && second->payButton());
  ASSERT_TRUE(driver.tap(second->payButton()));
  ASSERT_EQ(asked.size(), 1u);
  const auto p = second->product();
  // Compared as a whole object: the payment start gets these three fields and nothing else.
  EXPECT_EQ(asked[0], (json{{"payId", p->payId}, {"money", p->money}, {"payName", p->payName}}));
  ASSERT_EQ(prompts.texts().size(), 1u);
  EXPECT_EQ(prompts.texts()[0], RechangeProxy::kNotAvailable) << "no channel takes payments yet";
  // The registration is static and its function refers to a local of this test, so it must not
  // outlive the test.
  RechangeProxy::registerOrder(0, nullptr);
}

TEST_F(RechargeScreens, OnlyAnOpenListHoldsTheSecondRefreshSlotEvenClosedMidPopIn) {
  auto user = vipPlayer(3, 700);
  auto list = openList();
  EXPECT_TRUE(user->reBound2);
  driver.runFrames(5);  // the pop-in runs
  list->delPanel();
  // The slot is free as soon as delPanel() returns, without waiting for the pop-in that was still
  // running.
  EXPECT_FALSE(user->reBound2);
  driver.runFrames(30);
  // A data refresh after the close, and the frames the pop-in had left, must not put anything back
  // into the view.
  user->setBound();
  EXPECT_EQ(list->numChildren(), 0);

  // Closed by its button: the pop-out ends in the close; a close by the host during the pop-out
  // leaves the end nothing to do.
  auto again = openList();
  driver.runFrames(20);
  again->close();
  driver.runFrames(5);
  again->delPanel();
  driver.runFrames(30);
  EXPECT_TRUE(again->closed());
  EXPECT_FALSE(user->reBound2);
}

TEST_F(RechargeScreens, TheListsVipButtonOpensTheVipViewWhoseCloseBringsTheListBack) {
  vipPlayer(3, 700);
  auto list = openList();
  driver.runFrames(20);
  ASSERT_TRUE(driver.tap("topup_panel/chakanVip_btn"));
  driver.runFrames(20);
  EXPECT_TRUE(list->closed());
  ASSERT_EQ(popups.names(), (std::vector<std::string>{"popup_vip_view"}));
  // The function under "data" is the way back to the list. It has to exist, since the view below
  // is opened with this payload.
  ASSERT_TRUE(popups.seen[0].fn<void()>("data"));

  auto vip = openVip(popups.seen[0]);
  EXPECT_TRUE(vip->hasReturn());
  driver.runFrames(20);
  vip->closeView();
  // Checked before any frame runs: closeView() calls the way back at once, and the view itself
  // ends only after its animation.
  EXPECT_EQ(popups.last(), "rechange_list_view") << "the list opens while the view shrinks";
  driver.runFrames(20);
  EXPECT_TRUE(vip->closed());

  // From the hall: no way back, the view just closes.
  popups.seen.clear();
  auto fromHall = openVip();
  EXPECT_FALSE(fromHall->hasReturn());
  driver.runFrames(20);
  fromHall->closeView();
  driver.runFrames(20);
  EXPECT_TRUE(fromHall->closed());
  EXPECT_TRUE(popups.seen.empty());
}

TEST_F(RechargeScreens, TheVipViewsBarMeasuresTheBandBetweenThresholds) {
  struct Case {
    int level, total, page;
    float bar;
    int amount, next;
    bool prevGrey, nextGrey;
  };
  // Here the bar runs from the threshold of the present level to the next, unlike the list's bar,
  // which starts at zero. For 700 paid, (700 - 500) / (1000 - 500) = 0.4. Level 0 has no page of
  // its own and opens page 1; its band starts at zero, so 30 / 60 = 0.5. Level 11 opens the last
  // page with a full bar.
  for (const Case& c : {Case{3, 700, 3, 0.4f, 300, 4, false, false}, Case{0, 30, 1, 0.5f, 30, 1, true, false},
                        Case{11, 250000, 11, 1.0f, -1, -1, false, true}}) {
    SCOPED_TRACE(c.level);
    vipPlayer(c.level, c.total);
    auto vip = openVip();
    ASSERT_TRUE(vip->missingControls().empty()) << vip->missingControls().front();
    EXPECT_EQ(vip->page(), c.page);
    EXPECT_FLOAT_EQ(vip->barScale(), c.bar);
    EXPECT_EQ(vip->titleShown(), c.amount >= 0);
    EXPECT_EQ(vip->titleAmount(), c.amount);
    EXPECT_EQ(vip->titleLevel(), c.next);
    EXPECT_EQ(vip->prevGreyed(), c.prevGrey);
    EXPECT_EQ(vip->nextGreyed(), c.nextGrey);
    vip->delPanel();
  }
}

TEST_F(RechargeScreens, PagingShowsEachLevelsLinesAndGreysAtTheEnds) {
  vipPlayer(0, 0);
  auto vip = openVip();
  const auto first = GameConfig::getInstance().getPayVipObj(1);
  ASSERT_TRUE(first);
  // vipDesc parts its lines by "$#$". A text without that mark gives the whole text, because
  // substr() then runs to the end.
  const std::string firstLine = first->vipDesc.substr(0, first->vipDesc.find("$#$"));
  // rfind() with position 0 matches only at the start, so the page must begin with this line.
  EXPECT_EQ(vip->pageText().rfind(firstLine, 0), 0u) << vip->pageText();
  for (int p = 2; p <= 11; ++p) {
    vip->nextPage();
    EXPECT_EQ(vip->page(), p);
    const auto row = GameConfig::getInstance().getPayVipObj(p);
    ASSERT_TRUE(row);
    // One line per privilege: the separators became line breaks.
    EXPECT_EQ(vip->pageText().find("$#$"), std::string::npos);
  }
  EXPECT_TRUE(vip->nextGreyed());
  // One press too many. If it were counted, the ten steps back below would end on page 2 instead
  // of 1.
  vip->nextPage();
  EXPECT_EQ(vip->page(), 11) << "no page past the last";
  for (int p = 10; p >= 1; --p) vip->prevPage();
  EXPECT_EQ(vip->page(), 1);
  EXPECT_TRUE(vip->prevGreyed());
  EXPECT_FALSE(vip->nextGreyed());
}

TEST_F(RechargeScreens, ThePreviewListsEveryLevelAndLeavesNoVipViewBehind) {
  vipPlayer(3, 700);
  auto vip = openVip();
  driver.runFrames(20);
  // The view counts as closed right after this call, with no frames for a pop-out, so it cannot
  // remain underneath the preview.
  vip->openPreview();
  EXPECT_EQ(popups.last(), "popup_vip_preview_view");
  EXPECT_TRUE(vip->closed());

  auto preview = std::make_shared<VipPreviewListPopuoView>("VipPreviewListPopuoView", std::weak_ptr<BaseMediator>());
  root->addChild(preview);
  driver.runUntil([&] { return preview->list() != nullptr; }, 60);
  ASSERT_TRUE(preview->missingControls().empty()) << preview->missingControls().front();
  auto& rows = *preview->list()->listPanel;
  ASSERT_EQ(rows.numItems(), 11);
  EXPECT_EQ(rows.verticalScrollPolicy(), engine::ScrollPolicy::Off);
  // The last row is read without scrolling, in contrast to the product list: all eleven rows have
  // their renderers already.
  auto top = std::dynamic_pointer_cast<VipPreviewListItemClass>(rows.rendererFor(10));
  ASSERT_TRUE(top);
  EXPECT_EQ(textOf(top->levelText()), "11");
  // The same kind of number is grouped in the product list, where 7460 becomes "7,460", so the two
  // formats must not be merged.
  EXPECT_EQ(textOf(top->moneyText()), "200000") << "no grouping";
  driver.runFrames(20);
  preview->close();
  driver.runFrames(20);
  EXPECT_TRUE(preview->closed());
  EXPECT_EQ(preview->numChildren(), 0);
}

}  // namespace
}  // namespace dorvane

namespace dorvane {
namespace {

using namespace dorvane::testing;

// Lets a test replace the VIP table. The table lives in the shared configuration, so the shipped
// one is put back afterwards, before the base teardown runs.
class VipTableText : public RechargeFixture {
 protected:
  void TearDown() override {
    GameConfig::getInstance().setPayVipXml(shippedTable("payVipxml"));
    RechargeFixture::TearDown();
  }
};

TEST_F(VipTableText, APrivilegeTextIsShownAsTextNotAsMarkup) {
  // The XML parser already resolves the entities, so the stored text holds real tags:
  // 1.<b>大师</b>$#$2.&. The view has to escape them again before it turns "$#$" into a line break;
  // escaping afterwards would also destroy its own <br>.
  GameConfig::getInstance().setPayVipXml(std::make_shared<engine::XmlDocument>(engine::XmlDocument::parse(
      R"(<payVips><payVip vipLevel="1" vipMoney="60" vipDesc="1.&lt;b&gt;大师&lt;/b&gt;$#$2.&amp;"/></payVips>)")));
  // A level 0 player opens page 1, the only level this small table has.
  vipPlayer(0, 0);
  auto vip = std::make_shared<VipViewPopuoView>("VipViewPopuoView", std::weak_ptr<BaseMediator>());
  root->addChild(vip);
  driver.runUntil([&] { return vip->panel() != nullptr; }, 60);
  // The table's text is escaped; only the line breaks are markup.
  EXPECT_EQ(vip->pageText(), "1.&lt;b&gt;大师&lt;/b&gt;<br>2.&amp;");
}

}  // namespace
}  // namespace dorvane
