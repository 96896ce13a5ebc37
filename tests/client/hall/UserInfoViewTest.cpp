// The hall's status bar: what it shows of the player record, when it refreshes, where its taps
// lead, and the stamina purchase with its doubling price.

#include <gtest/gtest.h>

#include <string>

#include "application/model/VitProxy.h"
#include "application/view/ui/components/mian/UserInfoView.h"
#include "tests/client/hall/HallTestSupport.h"

namespace dorvane {
namespace {

using json = nlohmann::json;

// Puts a player record in the shared data model, shows a status bar over it and reads the result
// back from the bar's texts, clip rectangles and prompts. The record has to be in place before
// show(), because a new bar fills itself from it at once; later changes reach the bar through the
// record's reBound callback or upDataUserInfoSignal. Prompts and routed signals are caught by
// recorders that live only inside a test, and their callbacks are invoked by hand to play the
// player's answer.
class StatusBar : public testing::HallFixture {
 protected:
  UserInfoViewPtr show() {
    auto view = std::make_shared<UserInfoView>();
    root->addChild(view);
    return view;
  }
  // A path that is absent, or is not a TText, comes back as a marker naming it, so a failed
  // comparison tells a missing field from an empty one.
  static std::string text(const UserInfoView& v, const std::string& path) {
    auto found = engine::TestDriver::findIn(v.panel(), path);
    auto t = std::dynamic_pointer_cast<TText>(found);
    return t ? t->text() : "<missing " + path + ">";
  }
  // The fill is the clip rectangle's width over the image's full width: 12 of 40 stamina clips
  // vit_Image to 0.3. Without an image or clip rectangle the result is -1, which no real fraction
  // can match.
  static float barFraction(const UserInfoView& v, const std::string& name) {
    auto bar = v.panel()->sonDisplayAs<TImage>(name);
    if (!bar || !bar->clipRect()) return -1;
    return bar->clipRect()->width / bar->wwidth;
  }
};

TEST_F(StatusBar, ShowsThePlayersValuesWithGroupedDigits) {
  player({{"money1", 12345}, {"money2", 1234567}, {"uName", "镖头"}, {"currVit", 12}, {"vit", 40}}, 23, 3);
  auto view = show();
  ASSERT_TRUE(view->panel());
  EXPECT_EQ(text(*view, "gold_txt"), "12,345");
  EXPECT_EQ(text(*view, "coin_txt"), "1,234,567");
  EXPECT_EQ(text(*view, "name_txt"), "镖头");
  EXPECT_EQ(text(*view, "level_txt"), "23");
  EXPECT_EQ(text(*view, "vip_txt"), "vip 3");
  EXPECT_TRUE(engine::TestDriver::findIn(view->panel(), "vip_panel")->visible());
  EXPECT_EQ(text(*view, "vit_txt"), "12/40");
  EXPECT_NEAR(barFraction(*view, "vit_Image"), 0.3, 1e-4);
}

TEST_F(StatusBar, VipZeroHidesTheMarker) {
  player({}, 1, 0);
  auto view = show();
  EXPECT_FALSE(engine::TestDriver::findIn(view->panel(), "vip_panel")->visible());
}

TEST_F(StatusBar, ExperienceIsCountedFromTheStartOfTheCurrentLevel) {
  // Shipped level table: rows 2, 3 and 4 need 50, 90 and 130, so level 3 starts at 140 in all.
  struct Case {
    int level, exp;
    const char* shown;
    float fraction;
  };
  // The shown number is the total less the level's start, and the fraction divides that by the
  // level's need: 205 - 140 = 65, and 65 / 130 = 0.5. Level 1 starts at zero, so its 25 counts
  // whole against 50.
  const Case cases[] = {
      {3, 140, "0/130", 0},
      {3, 205, "65/130", 0.5f},
      {3, 100, "0/130", 0},  // below the level's start: nothing shown, the bar empty
      {1, 25, "25/50", 0.5f},
  };
  for (const auto& c : cases) {
    player({{"exp", c.exp}}, c.level);
    auto view = show();
    EXPECT_EQ(text(*view, "exp_txt"), c.shown) << c.level << " " << c.exp;
    EXPECT_NEAR(barFraction(*view, "exp_Image"), c.fraction, 1e-4) << c.level << " " << c.exp;
    view->delPanel();
  }
}

TEST_F(StatusBar, AtTheTopLevelTheBarIsFullAndNothingFails) {
  // No further level leaves a need of 0, and 0 / 0 gives no usable fraction, so the bar has to
  // come out full as a case of its own.
  player({{"exp", 999999}}, 25);
  auto view = show();
  EXPECT_EQ(text(*view, "exp_txt"), "0/0");
  EXPECT_NEAR(barFraction(*view, "exp_Image"), 1, 1e-4);
}

TEST_F(StatusBar, RefreshesThroughTheRecordsCallbackUntilReplacedOrDisposed) {
  auto user = player({{"money2", 100}});
  auto view = show();
  ASSERT_TRUE(user->reBound) << "installed when shown";
  // Assigning the field alone redraws nothing; setBound() is what runs the installed reBound.
  user->money2 = 4200;
  user->setBound();
  EXPECT_EQ(text(*view, "coin_txt"), "4,200");

  // This time setBound() is not called, so the new value can arrive only through the signal.
  user->money2 = 5000;
  GameSignals::upDataUserInfoSignal.dispatch();
  EXPECT_EQ(text(*view, "coin_txt"), "5,000");

  // A later screen puts its own refresh in place: the bar is no longer refreshed by the record.
  user->reBound = [] {};
  user->money2 = 6000;
  user->setBound();
  EXPECT_EQ(text(*view, "coin_txt"), "5,000");

  // The first bar is still on the stage and listening, which is why one listener remains after the
  // second is closed.
  auto second = show();
  EXPECT_EQ(text(*second, "coin_txt"), "6,000") << "a new bar refreshes at once";
  auto panel = second->panel();
  second->delPanel();
  user->money2 = 7000;
  user->setBound();  // the disposed bar's refresh is still installed and does nothing
  EXPECT_EQ(second->numChildren(), 0);
  EXPECT_EQ(GameSignals::upDataUserInfoSignal.numListeners(), 1u) << "only the first bar still listens";
}

TEST_F(StatusBar, WithoutAPlayerRecordNothingIsShownOrSold) {
  AppModelList::getInstance().cdataModel().userObject.reset();
  testing::Prompts prompts;
  auto view = show();
  ASSERT_TRUE(view->panel());
  // Empty rather than the missing marker: the field was built but never filled.
  EXPECT_EQ(text(*view, "gold_txt"), "");
  view->initVit();
  EXPECT_TRUE(prompts.seen.empty());
}

TEST_F(StatusBar, TheAvatarSitsUnderTheFrameInsideIt) {
  player({{"icon", 90000004}});
  auto view = show();
  // The picture may arrive some frames after the bar is shown, so the test waits for it before
  // measuring.
  ASSERT_TRUE(driver.runUntil([&] { return view->avatar() != nullptr; }, 120));
  auto userPanel = view->panel()->sonDisplayAs<TPanel>("user_panel");
  auto frame = userPanel->sonDisplayAs<TImage>("kuang.png");
  auto avatar = view->avatar();
  EXPECT_EQ(avatar->parent(), userPanel.get());
  // Adjacent indices put the avatar directly beneath the frame, whose border then covers its
  // edges. The inset of 2 on every side makes it 4 smaller in width and height.
  EXPECT_EQ(userPanel->getChildIndex(avatar.get()) + 1, userPanel->getChildIndex(frame.get()));
  EXPECT_FLOAT_EQ(avatar->x(), frame->x() + 2);
  EXPECT_FLOAT_EQ(avatar->y(), frame->y() + 2);
  EXPECT_FLOAT_EQ(avatar->width(), frame->wwidth - 4);
  EXPECT_FLOAT_EQ(avatar->height(), frame->hheight - 4);

  // An id the image table lacks leaves the picture as it was.
  auto texture = avatar->texture();
  AppModelList::getInstance().cdataModel().userObject->icon = 12345;
  view->updateUserInfo();
  driver.runFrames(2);
  EXPECT_EQ(view->avatar(), avatar);
  EXPECT_EQ(avatar->texture(), texture);
}

TEST_F(StatusBar, TapsOpenRechargeWealthPageAndVip) {
  player({});
  auto view = show();
  driver.runFrames(1);
  testing::Routed popups(GameSignals::popupViewSignal), scenes(GameSignals::scenesViewSignal);
  // A known entry name makes both outcomes visible: popups must leave it alone, while the gold
  // area's scene change must clear it.
  BottomManager::getInstance().setBtnName("scenes_main_view");

  ASSERT_TRUE(driver.tap(view->panel()->sonDisplay("money_panel")));
  EXPECT_EQ(popups.last(), "rechange_list_view");
  popups.seen.clear();
  // The plus button has no handler of its own: the tap is the ingot area's.
  ASSERT_TRUE(driver.tap(engine::TestDriver::findIn(view->panel(), "money_panel/jia_btn")));
  // Comparing the whole list also proves that the tap opened the popup once, not twice.
  EXPECT_EQ(popups.names(), std::vector<std::string>{"rechange_list_view"});
  ASSERT_TRUE(driver.tap(view->panel()->sonDisplay("user_panel")));
  EXPECT_EQ(popups.last(), "popup_vip_view");
  EXPECT_EQ(BottomManager::getInstance().btnName(), "scenes_main_view") << "popups leave the bar's entry";

  ASSERT_TRUE(driver.tap(view->panel()->sonDisplay("gold_panel")));
  EXPECT_EQ(scenes.last(), "scenes_activity_view");
  EXPECT_EQ(scenes.lastData(), (json{{"name", 1006}}));
  EXPECT_EQ(BottomManager::getInstance().btnName(), "");

  // A touch that leaves the area before it ends does nothing.
  const auto before = popups.seen.size();
  auto money = view->panel()->sonDisplay("money_panel");
  ASSERT_TRUE(driver.drag(money, 0, 400));
  EXPECT_EQ(popups.seen.size(), before);
}

TEST_F(StatusBar, TheStaminaPriceDoublesWithEveryPurchaseMade) {
  // The price is 20 × 2^made, so three earlier purchases give 20 × 8 = 160.
  const int prices[] = {20, 40, 80, 160};
  for (int made = 0; made < 4; ++made) {
    player({{"currVit", 5}, {"vit", 30}, {"buyVitNum", made}, {"money1", 1000}});
    auto view = show();
    testing::Prompts prompts;
    view->initVit();
    ASSERT_EQ(prompts.seen.size(), 1u);
    const PromptObject& p = prompts.seen[0];
    EXPECT_EQ(view->offeredPrice(), prices[made]);
    EXPECT_EQ(p.uitype, 2);
    EXPECT_EQ(p.type, "oknore");
    EXPECT_TRUE(p.isHtml);
    EXPECT_EQ(p.content, "<font color='#ffffff'>购买[20点体力]需要花费</font><font color='#F371FF'>" +
                         std::to_string(prices[made]) + "</font><font color='#ffffff'>个元宝！</font>");
    view->delPanel();
  }
}

TEST_F(StatusBar, ConfirmingBuysWhenTheIngotsReachThePriceAndOffersRechargeOtherwise) {
  struct Case {
    int ingots;
    bool sent;
  };
  // One earlier purchase sets the price at 40. The cases take exactly the price, one ingot less,
  // and plenty, so an equal amount must count as enough.
  for (const Case c : {Case{40, true}, Case{39, false}, Case{500, true}}) {
    player({{"currVit", 5}, {"vit", 30}, {"buyVitNum", 1}, {"money1", c.ingots}});
    auto view = show();
    testing::Prompts prompts;
    testing::Routed popups(GameSignals::popupViewSignal);
    // buyCalls() keeps counting across cases and tests, hence the starting value.
    const int sentBefore = VitProxy::getInstance().buyCalls();
    view->initVit();
    ASSERT_EQ(prompts.seen.size(), 1u);
    prompts.seen[0].callOk();
    EXPECT_EQ(VitProxy::getInstance().buyCalls() - sentBefore, c.sent ? 1 : 0) << c.ingots;
    if (!c.sent) {
      ASSERT_EQ(prompts.seen.size(), 2u);
      EXPECT_EQ(prompts.seen[1].content, "元宝不足，是否再去购买点？");
      EXPECT_EQ(prompts.seen[1].type, "nore");
      prompts.seen[1].callRecharge();
      EXPECT_EQ(popups.last(), "rechange_list_view");
    }
    view->delPanel();
  }
}

TEST_F(StatusBar, FullStaminaIsOnlyNoticed) {
  // Stamina equals its limit and the ingots would cover a purchase, so only the full bar can hold
  // the sale back.
  player({{"currVit", 30}, {"vit", 30}, {"money1", 1000}});
  auto view = show();
  testing::Prompts prompts;
  const int sentBefore = VitProxy::getInstance().buyCalls();
  ASSERT_TRUE(driver.tap(view->panel()->sonDisplay("vit_btn")));
  ASSERT_EQ(prompts.seen.size(), 1u);
  EXPECT_EQ(prompts.seen[0].content, "您的体力已达到上限！");
  EXPECT_EQ(prompts.seen[0].type, "ok");
  EXPECT_EQ(view->offeredPrice(), 0) << "no price was offered";
  // Confirming the notice must not send a purchase either.
  prompts.seen[0].callOk();
  EXPECT_EQ(VitProxy::getInstance().buyCalls(), sentBefore);
}

TEST_F(StatusBar, TheRechargeButtonOfThePriceOfferOpensTheRechargePopup) {
  player({{"currVit", 1}, {"vit", 30}});
  auto view = show();
  testing::Prompts prompts;
  testing::Routed popups(GameSignals::popupViewSignal);
  view->initVit();
  ASSERT_EQ(prompts.seen.size(), 1u);
  // Recharge is reached straight from the offer here, without confirming the purchase first.
  prompts.seen[0].callRecharge();
  EXPECT_EQ(popups.last(), "rechange_list_view");
  prompts.seen[0].callNo();  // cancel only closes
  EXPECT_EQ(prompts.seen.size(), 1u);
}

}  // namespace
}  // namespace dorvane
