// The sweep popup, the sweep result and the fame rewards popup against the local test server
// in-process: what a sweep needs and sends, the order of what its reply opens, what the result
// lists, and the claim states of the fame tiers.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "application/model/ChatProxy.h"
#include "application/model/UserUpgradeProxy.h"
#include "application/view/ui/components/bright/BrightFamouPopuoView.h"
#include "application/view/ui/components/bright/BrightResultListItemClass.h"
#include "application/view/ui/components/bright/BrightResultView.h"
#include "application/view/ui/components/bright/TollgateShowListItemClass.h"
#include "application/view/ui/components/bright/TollgateShowPopuoView.h"
#include "application/vo/object/SystemObject.h"
#include "engine/ui/List.h"
#include "tests/client/support/ArtLabelChecks.h"
#include "tests/client/support/ScreenshotSupport.h"
#include "tests/client/tower/SweepTowerTestSupport.h"

namespace dorvane {
namespace {

using json = nlohmann::json;
using namespace dorvane::testing;

// The routing requests of the three signals a sweep reply uses, in the order they came.
struct Opened {
  // Both vectors are declared ahead of the connections, so they exist before a signal can call put
  // and are destroyed after the connections.
  std::vector<std::string> names;
  std::vector<Payload> seen;
  // The three lambdas hold this, so an Opened must stay where it was built and must not be copied
  // while it listens.
  engine::Connection a = GameSignals::scenesViewSignal.add([this](const Payload& p) { put(p); });
  engine::Connection b = GameSignals::popupViewSignal.add([this](const Payload& p) { put(p); });
  engine::Connection c = GameSignals::brightViewSignal.add([this](const Payload& p) { put(p); });
  void put(const Payload& p) {
    // Both vectors grow together, so seen[i] is always the payload behind names[i].
    names.push_back(p.name());
    seen.push_back(p);
  }
};

// Adds to the tower fixture what a sweep and the fame popup need: a known stamina price, a cleared
// bandit flag, and helpers that open each popup fully built. The values changed on the shared
// singletons are put back or cleared in TearDown.
class SweepFameScreens : public SweepTowerFixture {
 protected:
  void SetUp() override {
    SweepTowerFixture::SetUp();
    auto& config = GameConfig::getInstance();
    oldSystem_ = config.initSystemInfo;
    // One run costs 2 stamina, so ten runs cost 20; the stamina cases are built on this price.
    config.initSystemInfo = std::make_shared<SystemObject>(json{{"expendVitPoint", 2}});
    // A reply with a bandit sets this flag on a singleton, so it is cleared before and after each
    // test.
    ChatProxy::getInstance().isBandit = false;
  }
  void TearDown() override {
    GameConfig::getInstance().initSystemInfo = oldSystem_;
    ChatProxy::getInstance().isBandit = false;
    // The bandit test marks a level-up as pending on this singleton, so it is disposed after every
    // test.
    UserUpgradeProxy::getInstance().dispose();
    SweepTowerFixture::TearDown();
  }
  // Sets the stamina on the server's record and on the client's, since the client decides from its
  // own copy whether to send a sweep at all.
  void setStamina(int vit) {
    server.withState([&](testserver::GameState& s) {
      s.playerData(*s.findRole(kVeteranAcc, kVeteranServer))["user"]["currVit"] = vit;
    });
    auto& u = *AppModelList::getInstance().cdataModel().userObject;
    u.currVit = vit;
    u.vit = 60;
  }
  std::shared_ptr<TollgateShowPopuoView> sweepPopup() {
    Payload args = Payload().with("point_id", 810101).with("level", 2);
    // Wrapped so that the argument is a std::function<void()> and not the lambda's own type. It
    // counts the calls in closes_, so the popup must not outlive the fixture.
    args.withAny("close", std::function<void()>([this] { ++closes_; }));
    return show(std::make_shared<TollgateShowPopuoView>("bright", std::weak_ptr<BaseMediator>{}, args));
  }
  engine::DisplayObjectPtr button(const TollgateShowPopuoView& v, const char* name) {
    return v.panel()->sonDisplay(name);
  }
  std::shared_ptr<BrightResultView> result(const json& reply) {
    return show(std::make_shared<BrightResultView>("bright_saodan_view", std::weak_ptr<BaseMediator>{},
                                                   Payload().with("data", reply)));
  }
  // Three tiers of one map at 6, 12 and 18 fame with ids 1 to 3. The third has two rewards, which
  // the slot positions and the order of the floating texts rely on.
  std::shared_ptr<const engine::XmlDocument> fameTable() {
    return std::make_shared<engine::XmlDocument>(engine::XmlDocument::parse(
        R"(<pointAwards><version>1</version>)"
        R"(<pointAward id="1" mpaId="800001" levelNum="6" award="0,990001,2000" pointId="8101"/>)"
        R"(<pointAward id="2" mpaId="800001" levelNum="12" award="0,990001,5000;1,100306,1" pointId="8101"/>)"
        R"(<pointAward id="3" mpaId="800001" levelNum="18" award="0,990001,10000;2,221204,1" pointId="8101"/>)"
        R"(</pointAwards>)"));
  }
  std::shared_ptr<BrightFamouPopuoView> famePopup() {
    // The fame of 9 lies between the first two tiers, but the claim states come from setfamouDic:
    // the test marks tier 3 claimable although it asks for 18.
    Payload args = Payload().with("mapId", 800001).with("famou", 9);
    args.withAny("close", std::function<void()>([this] { ++closes_; }));
    return show(std::make_shared<BrightFamouPopuoView>("bright", std::weak_ptr<BaseMediator>{}, args));
  }

  int closes_ = 0;
  std::shared_ptr<SystemObject> oldSystem_;
  ArtLabels labels;
};

TEST_F(SweepFameScreens, ASweepNeedsTheStaminaOfAllItsRuns) {
  struct Case {
    int stamina;
    const char* button;
    bool sent;
    int num;
  };
  // At 2 per run, 19 pays for one run but not for ten, and exactly 20 is enough for ten.
  const Case cases[] = {{19, "zoubiao_btn", true, 1}, {19, "saodang_btn", false, 10}, {20, "saodang_btn", true, 10}};
  for (const Case& c : cases) {
    setStamina(c.stamina);
    // The server keeps counting across the cases, so each one compares with the count before its
    // own tap.
    const std::size_t before = server.requestCount("zouBiao");
    prompts.entries.clear();
    auto popup = sweepPopup();
    ASSERT_TRUE(popup->missingControls().empty()) << popup->missingControls().front();
    ASSERT_TRUE(driver.tap(button(*popup, c.button))) << c.button;
    if (c.sent) {
      ASSERT_TRUE(runUntil([&] { return server.requestCount("zouBiao") == before + 1; })) << c.stamina << c.button;
      const json body = server.requestsFor("zouBiao").back().body;
      EXPECT_EQ(body.value("num", 0), c.num);
      EXPECT_EQ(body.value("pid", 0), 810101);
      EXPECT_EQ(body.value("plevel", 0), 2);
      EXPECT_TRUE(prompts.entries.empty());
      // The reply is handled in full before this case's popup is taken down.
      ASSERT_TRUE(runUntilIdle());
    } else {
      // A request that is not sent gives nothing to wait for, so some frames pass before the count
      // is compared.
      driver.runFrames(10);
      EXPECT_EQ(server.requestCount("zouBiao"), before) << c.stamina << c.button;
      ASSERT_EQ(prompts.entries.size(), 1u);
      EXPECT_NE(prompts.entries[0].content.find("体力值不足"), std::string::npos) << "the stamina purchase";
    }
    // Each case takes down its own popup, and with it the lock on the bottom bar, before the next
    // one opens.
    popup->delPanel();
    popup->removeFromParent(true);
  }
}

TEST_F(SweepFameScreens, TheSweepPopupListsTheSweepItemsAndLocksTheBottomBarWhileOpen) {
  auto popup = sweepPopup();
  EXPECT_FALSE(BottomManager::getInstance().touchable());
  const auto& ids = TollgateProxy::getInstance().getSaoDangArr();
  ASSERT_FALSE(ids.empty());
  auto first = std::dynamic_pointer_cast<TollgateShowListItemClass>(popup->list()->listPanel->rendererFor(0));
  ASSERT_TRUE(first && first->icon());
  // An icon holds either a card or a piece of equipment, so the id is read from whichever is
  // there.
  const long long shown = first->icon()->card() ? first->icon()->card()->cardId : first->icon()->equip()->equipId;
  EXPECT_EQ(shown, ids.front());
  auto second = popup->list()->listPanel->rendererFor(1);
  ASSERT_TRUE(second);
  EXPECT_FLOAT_EQ(second->x() - first->x(), 140);
  popup->close();
  // Listening begins after close() has returned, so the request for the stage popup has to come
  // later, within the 0.4 seconds.
  Opened opened;
  seconds(0.4);
  EXPECT_EQ(opened.names, std::vector<std::string>{"toll_gate_scenes_view"}) << "back to the stage popup";
  EXPECT_EQ(opened.seen[0].value("point_id"), 810101);
  // Called on a popup that is already closing. The bottom bar must be free afterwards, and the
  // host's callback must not run a second time.
  popup->delPanel();
  EXPECT_TRUE(BottomManager::getInstance().touchable());
  EXPECT_EQ(closes_, 1) << "the host's close runs once";
}

TEST_F(SweepFameScreens, AReplyWithABanditOpensTheBanditThenTheResultThenTheStage) {
  setStamina(30);
  server.setNextAnswer("zouBiao", {{"result", 0},
                                   {"data",
                                    {{"money", 150},
                                     {"exp", 30},
                                     {"cards", json::array()},
                                     {"fightCD", 600},
                                     {"bandit", {{"banditId", 7}, {"monsterId", 300002}, {"currHp", 280}}}}}});
  auto& upgrade = UserUpgradeProxy::getInstance();
  // Marked by hand, because the reply itself carries no level-up; the sweep only has to show what
  // is already pending.
  upgrade.isHadUserUpgrade = true;
  upgrade.upgradeLevel = 16;
  auto popup = sweepPopup();
  // Connected after the popup is built, so only requests that follow from the tap are recorded.
  Opened opened;
  ASSERT_TRUE(driver.tap(button(*popup, "zoubiao_btn")));
  ASSERT_TRUE(runUntil([&] { return opened.names.size() >= 3; }));
  EXPECT_EQ(opened.names,
            (std::vector<std::string>{"scenes_bandits_view", "bright_saodan_view", "toll_gate_scenes_view"}));
  EXPECT_TRUE(ChatProxy::getInstance().isBandit);
  // The routing request wraps a second payload: the outer name picks the scene, and the inner one
  // names the view in it and carries its data.
  const Payload* bandits = opened.seen[0].get<Payload>("data");
  ASSERT_TRUE(bandits);
  EXPECT_EQ(bandits->name(), "random_bandits_view");
  EXPECT_EQ(bandits->value("time"), 600);
  EXPECT_EQ(bandits->value("bandit").value("banditId", 0), 7);
  // The bandit screen would call this on leaving. The test keeps it and runs it by hand further
  // down to see where it leads.
  auto back = bandits->fn<void()>("returnFun");
  ASSERT_TRUE(back);
  EXPECT_EQ(opened.seen[1].value("data").value("money", 0), 150);
  EXPECT_EQ(opened.seen[2].value("point_id"), 810101);
  // The level-up show comes a moment after.
  driver.runFrames(2);
  EXPECT_FALSE(upgrade.isHadUserUpgrade) << "the pending level-up was shown";
  back();
  EXPECT_EQ(opened.names.back(), "scenes_bright_view");

  // Without a bandit: only the result, then the stage.
  ChatProxy::getInstance().isBandit = false;
  server.setNextAnswer("zouBiao", {{"result", 0}, {"data", {{"money", 150}, {"exp", 30}, {"cards", json::array()}}}});
  // The first recorder is still connected and goes on filling, so a new one gives the second sweep
  // a list that starts empty.
  Opened plain;
  // The same popup is tapped again, so it must stay usable after a reply.
  ASSERT_TRUE(driver.tap(button(*popup, "zoubiao_btn")));
  ASSERT_TRUE(runUntil([&] { return plain.names.size() >= 2; }));
  EXPECT_EQ(plain.names, (std::vector<std::string>{"bright_saodan_view", "toll_gate_scenes_view"}));
  EXPECT_FALSE(ChatProxy::getInstance().isBandit);
}

TEST_F(SweepFameScreens, AnErrorReplyOpensNoResultAndKeepsThePopup) {
  setStamina(30);
  server.setNextAnswer("zouBiao", {{"result", 800103}});
  auto popup = sweepPopup();
  Opened opened;
  ASSERT_TRUE(driver.tap(button(*popup, "zoubiao_btn")));
  // The error shows as a prompt. Running on until idle afterwards gives a wrongly opened result
  // the time to appear.
  ASSERT_TRUE(runUntil([&] { return !prompts.entries.empty(); }));
  ASSERT_TRUE(runUntilIdle());
  EXPECT_TRUE(opened.names.empty());
  EXPECT_TRUE(popup->panel());
}

TEST_F(SweepFameScreens, TheResultShowsTheGainsAndOnlyTheCardsAndEquipment) {
  // 100306 is a card and 221105 is equipment; 990099 and 555 are neither and drop out. The two
  // that stay keep the order of the reply.
  auto view = result({{"money", 3000}, {"exp", 600}, {"cards", {100306, 990099, 221105, 555}}});
  ASSERT_TRUE(view->missingControls().empty()) << view->missingControls().front();
  EXPECT_EQ(view->moneyText(), "3,000");
  EXPECT_EQ(view->expText(), "600");
  EXPECT_EQ(view->shown(), (std::vector<json>{{{"card", 100306}}, {{"equip", 221105}}}));
  auto first = std::dynamic_pointer_cast<BrightResultListItemClass>(view->list()->listPanel->rendererFor(0));
  ASSERT_TRUE(first && first->icon()->card());
  EXPECT_EQ(first->icon()->card()->cardName, "塔中剑客");
  auto second = std::dynamic_pointer_cast<BrightResultListItemClass>(view->list()->listPanel->rendererFor(1));
  ASSERT_TRUE(second && second->icon()->equip());
  // The dropped ids leave no empty slots behind.
  EXPECT_FALSE(view->list()->listPanel->rendererFor(2));
  // Confirming removes the panel and also takes the view off its parent.
  ASSERT_TRUE(driver.tap(view->panel()->sonDisplay("resultOK_btn")));
  EXPECT_FALSE(view->panel());
  EXPECT_FALSE(view->parent());

  // A sweep without cards still shows its gains over an empty list.
  auto empty = result({{"money", 10}, {"exp", 2}, {"cards", json::array()}});
  EXPECT_EQ(empty->moneyText(), "10");
  EXPECT_TRUE(empty->shown().empty());
  EXPECT_FALSE(empty->list()->listPanel->rendererFor(0));
}

TEST_F(SweepFameScreens, TheFameTiersShowTheirStatesAndOnlyAClaimableOneIsClaimed) {
  // Takes the place of the shipped fame table from SetUp, so that ids, fame and rewards are known.
  FamouProxy::getInstance().setFamouList(fameTable());
  // No states known: all three greyed, no badge.
  awaitReport("tutorial2", 3);
  auto none = famePopup();
  ASSERT_TRUE(none->missingControls().empty()) << none->missingControls().front();
  // The awaited step "tutorial2" with node 3 shows up as tutorial 2, node 3, once the popup has
  // finished opening.
  EXPECT_TRUE(reported(2, 3)) << "after the pop-in";
  for (int n = 0; n < 3; ++n) {
    EXPECT_TRUE(none->receiveButton(n)->filter()) << n;
    EXPECT_FALSE(none->badge(n)->visible()) << n;
  }
  EXPECT_EQ(none->fameDigits(0), "6");
  EXPECT_EQ(none->fameDigits(2), "18");
  // Releases the bottom bar, so that the lock seen next can only come from the second popup.
  none->delPanel();
  EXPECT_TRUE(BottomManager::getInstance().touchable());

  // Keys are tier ids: 2 is claimed, 1 is claimable, and the missing tier 2 counts as not yet
  // earned.
  FamouProxy::getInstance().setfamouDic({{"1", 2}, {"3", 1}});
  auto popup = famePopup();
  EXPECT_FALSE(BottomManager::getInstance().touchable());
  // An empty label list would leave the label checks below with nothing to compare.
  ASSERT_FALSE(labels.empty()) << "no label list beside the application directory";
  EXPECT_EQ(labels.wordsOf("yilingqu1_btn.png", "res/ui/Bright_Famou.png"), "已领取");
  EXPECT_EQ(labels.wordsOf("receive1_btn.png", "res/ui/Bright_Famou.png"), "领取");
  expectNothingUnderTexts(popup, labels);
  const auto file = dorvane::testing::tempShot("dorvane-fame-popup.png");
  ASSERT_TRUE(driver.screenshot(file.string()));
  // The picture is deleted unless the variable is set, whatever its value.
  if (!std::getenv("DORVANE_KEEP_SHOTS")) std::filesystem::remove(file);
  // Claimed: badge, not greyed, a tap sends nothing.
  EXPECT_TRUE(popup->badge(0)->visible());
  EXPECT_FALSE(popup->receiveButton(0)->filter());
  ASSERT_TRUE(driver.tap(popup->receiveButton(0)));
  EXPECT_TRUE(popup->receiveButton(1)->filter()) << "not yet earned";
  ASSERT_TRUE(driver.tap(popup->receiveButton(1)));
  driver.runFrames(5);
  // One count covers both taps above, on the claimed tier and on the unearned one.
  EXPECT_EQ(server.requestCount("getPointAward"), 0u);

  // The third tier's two rewards in the first two of three even slots.
  const auto& a = popup->awards(2);
  ASSERT_EQ(a.size(), 2u);
  const float w = BrightFamouPopuoView::kAwardSize;
  auto box = popup->panel()->sonDisplayAs<TScrollContainer>("level3_ScrollContainer");
  // Three awards of width w leave four equal gaps, (width - 3w) / 4. The places stay those of
  // three awards even with two shown, so the second starts at 2 * gap + w.
  const float gap = (box->wwidth - 3 * w) / 4;
  EXPECT_FLOAT_EQ(a[0]->x(), gap);
  EXPECT_FLOAT_EQ(a[1]->x(), 2 * gap + w);

  // The reply carries no data, so the badge and the floating texts must come from what the client
  // knows about the tier.
  server.setNextAnswer("getPointAward", {{"result", 0}, {"data", json::object()}});
  ASSERT_TRUE(driver.tap(popup->receiveButton(2)));
  ASSERT_TRUE(runUntil([&] { return popup->badge(2)->visible(); }));
  // The request names the tier's id from the table, 3, and not its position 2.
  EXPECT_EQ(server.requestsFor("getPointAward").front().body.value("pointAwardId", 0), 3);
  seconds(0.1);
  // The texts come one after another in table order: after 0.1 seconds only the first is out, and
  // 0.3 seconds later both are visible.
  EXPECT_EQ(shownFloatingTexts(), (std::vector<std::string>{"银币X10000"}));
  seconds(0.3);
  EXPECT_EQ(shownFloatingTexts(), (std::vector<std::string>{"银币X10000", "声望战袍X1"}));
}

}  // namespace
}  // namespace dorvane
