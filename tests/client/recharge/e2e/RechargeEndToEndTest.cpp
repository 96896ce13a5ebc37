// The recharge list as the veteran reaches it, against the local test server in-process: the
// status bar's ingot counter opens the list, a recharge credited by the server's recharge route while
// it is open raises the ingots and redraws the VIP bar. The list is written as a headless
// screenshot (kept in DORVANE_SCREENSHOTS when set), its texts are read from the display tree and
// no placeholder may show its name or words under a text.

#include <gtest/gtest.h>

#include <httplib.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include <nlohmann/json.hpp>

#include "application/GameConfig.h"
#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "application/model/ChatProxy.h"
#include "application/view/ui/components/rechange/RechangeListItemClass.h"
#include "application/view/ui/components/rechange/RechangeListPopuoView.h"
#include "application/view/ui/components/smoke/SmokeListPopuoView.h"
#include "application/view/ui/components/vip/VipViewPopuoView.h"
#include "engine/display/Image.h"
#include "engine/display/TextField.h"
#include "engine/ui/Button.h"
#include "system/utils/tcontrol/TText.h"
#include "system/utils/tcontrol/UIMediator.h"
#include "tests/client/hall/HallTestSupport.h"
#include "tests/client/support/ArtLabelChecks.h"
#include "tests/client/support/FreshStartSupport.h"
#include "tests/client/support/LiveClientSupport.h"
#include "tests/client/support/LiveHallFixture.h"

namespace dorvane {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

class RechargeEndToEnd : public testing::LiveHallFixture {
 protected:
  void SetUp() override {
    ASSERT_FALSE(labels.empty()) << "no label list beside the application directory (build dorvane_appdir)";
    LiveHallFixture::SetUp();
  }

  bool enterHall(const std::string& name, const std::string& pwd) {
    return testing::enterHallAs(world, entry, name, pwd);
  }

  // The server's recharge route, as a tester would call it.
  int credit(int uId, int payId) {
    httplib::Client c("127.0.0.1", world.server.port());
    c.set_read_timeout(10);
    auto res = c.Post("/test/recharge", json{{"uId", uId}, {"payId", payId}}.dump(), "application/json");
    if (!res || res->status != 200) return -1;
    return json::parse(res->body, nullptr, false).value("result", -1);
  }

  void shot(const std::string& name) { testing::keptScreenshot(world.driver, "recharge", name); }


  testing::ArtLabels labels;
};

TEST_F(RechargeEndToEnd, ARechargeCreditedWhileTheListIsOpenRaisesTheIngotsAndTheVipBar) {
  ASSERT_TRUE(enterHall("veteran01", "secret03"));
  const auto& user = AppModelList::getInstance().cdataModel().userObject;
  ASSERT_TRUE(user);
  ASSERT_EQ(user->rank(), 3);
  const int ingots = user->money1;

  // The veteran's hall offers the first-recharge gift in the place of the recharge button; the
  // ingot counter of the status bar opens the list.
  ASSERT_TRUE(world.driver.tap(world.driver.find("UserInfoView/money_panel")));
  std::shared_ptr<RechangeListPopuoView> list;
  ASSERT_TRUE(world.driver.runUntil(
      [&] { return (list = world.driver.findAs<RechangeListPopuoView>("RechangeListPopuoView")) && list->panel(); },
      900, 15));
  world.driver.runFrames(30);  // past the pop-in
  EXPECT_TRUE(list->missingControls().empty()) << list->missingControls().front();
  ASSERT_EQ(list->list()->listPanel->numItems(), 7) << "one product set, each product once";
  EXPECT_EQ(list->shownLevel(), 3);
  EXPECT_EQ(list->shownAmount(), 1000) << "nothing recharged yet, VIP 4 at 1000";
  EXPECT_FLOAT_EQ(list->barFraction(), 0);

  // The texts of the list, each with its expected string.
  auto first = std::dynamic_pointer_cast<RechangeListItemClass>(list->list()->listPanel->rendererFor(0));
  auto second = std::dynamic_pointer_cast<RechangeListItemClass>(list->list()->listPanel->rendererFor(1));
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->text("money1_txt")->text(), "66");
  EXPECT_EQ(first->text("money2_txt")->text(), "6");
  EXPECT_EQ(first->text("depict_txt")->text(), first->product()->description);
  EXPECT_EQ(second->text("money1_txt")->text(), "330");
  EXPECT_EQ(second->text("money2_txt")->text(), "30");
  for (const auto& [button, label] :
       {std::pair{"close_btn", "关闭"}, {"chakanVip_btn", "查看VIP"}, {"rechange_btn", "充值"}}) {
    auto b = world.driver.findAs<engine::Button>(std::string("topup_panel/") + button);
    ASSERT_TRUE(b) << button;
    EXPECT_EQ(b->label(), label);
  }
  shot("recharge-list");
  testing::expectNothingUnderTexts(list, labels);

  // The result comes over the chat socket. The live start-up here leaves no area chosen, so the
  // socket is opened for area 8001 by hand.
  if (!ChatProxy::getInstance().isOk) {
    GameConfig::getInstance().areaid = 8001;
    ChatProxy::getInstance().openChat();
  }
  ASSERT_TRUE(world.driver.runUntil(
      [&] { return ChatProxy::getInstance().isOk && world.server.chat().loggedInCount() >= 1; }, 600, 10));

  // 198 yuan: 2220 ingots, 1980 recharged, which reaches VIP 4.
  ASSERT_EQ(credit(80031, 870005), 0);
  ASSERT_TRUE(world.driver.runUntil([&] { return user->money1 == ingots + 2220; }, 900, 15))
      << "the recharge notice never arrived";
  EXPECT_EQ(user->rank(), 4);
  EXPECT_EQ(user->money1Sum, 1980);
  EXPECT_EQ(list->shownLevel(), 4);
  EXPECT_EQ(list->shownAmount(), 20);
  EXPECT_EQ(list->shownNext(), 5);
  EXPECT_FLOAT_EQ(list->barFraction(), 1980.0f / 2000.0f);
  shot("recharge-list-credited");

  // The list's VIP button leads to the VIP view, whose close brings the list back.
  ASSERT_TRUE(world.driver.tap(world.driver.find("topup_panel/chakanVip_btn")));
  std::shared_ptr<VipViewPopuoView> vip;
  ASSERT_TRUE(world.driver.runUntil(
      [&] { return (vip = world.driver.findAs<VipViewPopuoView>("VipViewPopuoView")) && vip->panel(); }, 900, 15));
  world.driver.runFrames(30);
  EXPECT_TRUE(vip->missingControls().empty());
  EXPECT_EQ(vip->page(), 4);
  EXPECT_TRUE(vip->hasReturn());
  shot("vip-view");
  ASSERT_TRUE(world.driver.tap(world.driver.find("vipView_Panel/vipPayClose_btn")));
  ASSERT_TRUE(world.driver.runUntil(
      [&] { return (list = world.driver.findAs<RechangeListPopuoView>("RechangeListPopuoView")) && list->panel(); },
      900, 15));
  world.driver.runFrames(30);
  ASSERT_TRUE(world.driver.tap(world.driver.find("topup_panel/close_btn")));
  ASSERT_TRUE(world.driver.runUntil([&] { return !world.driver.find("RechangeListPopuoView"); }, 300, 10))
      << "the closed list leaves the popup layer";

  // The limited card offer from the hall's button, inside its window.
  ASSERT_TRUE(world.driver.tap(world.driver.find("xianshi_btn")));
  std::shared_ptr<SmokeListPopuoView> offer;
  ASSERT_TRUE(world.driver.runUntil(
      [&] { return (offer = world.driver.findAs<SmokeListPopuoView>("SmokeListPopuoView")) && offer->panel(); }, 900,
      15));
  world.driver.runFrames(10);
  EXPECT_TRUE(offer->missingControls().empty());
  auto text = [&](const std::string& name) {
    auto t = world.driver.findAs<TText>("smoke_panel/" + name);
    return t ? t->text() : "<missing " + name + ">";
  };
  EXPECT_EQ(text("money2_txt"), "7,220");
  EXPECT_EQ(text("old2_txt"), "500");
  EXPECT_EQ(text("new2_txt"), "400");
  shot("smoke-offer");
  testing::expectNothingUnderTexts(offer, labels);
}

}  // namespace
}  // namespace dorvane
