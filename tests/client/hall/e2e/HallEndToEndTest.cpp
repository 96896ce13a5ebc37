// The hall reached as a player reaches it, against the local test server in-process: start-up,
// login, server entry, the notice page's enter button, then the hall with the player's values
// from the server's reply; replies that change the player update the bar, the stamina purchase
// asks for its doubling price and goes to the server, and the shop tutorial guides the player on
// the hall's buttons. A process of its own: the bottom bar lives for the process and is built
// once, so it is built here for this application's screen.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Game.h"
#include "application/GameConfig.h"
#include "application/controller/result/UserAreaController.h"
#include "application/controller/result/UserLoginController.h"
#include "application/event/GameSignals.h"
#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "application/model/ServerProxy.h"
#include "application/model/VitProxy.h"
#include "application/event/tutorial/TutorialEventManager.h"
#include "application/view/ui/components/mian/CentreUpMenuView.h"
#include "application/view/ui/components/mian/MainSceneManager.h"
#include "application/view/ui/components/notice/NoticeManager.h"
#include "system/utils/tcontrol/TText.h"
#include "tests/client/hall/HallTestSupport.h"
#include "tests/client/support/LiveClientSupport.h"
#include "tests/client/support/LiveHallFixture.h"
#include "tests/client/support/ScreenshotSupport.h"

namespace dorvane {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// Every tutorial of the shipped table done: the notice page's enter button opens the hall.
const json kAllTutorials = {2, 3, 4, 5, 6, 7, 8, 9};

class HallEndToEnd : public testing::LiveHallFixture {
 protected:
  // The role's starting block with the hall's test values in its player record.
  void givePlayer(const json& user, const json& extra = json::object()) {
    json player = world.server.fixture("player");
    for (auto it = user.begin(); it != user.end(); ++it) player["user"][it.key()] = it.value();
    for (auto it = extra.begin(); it != extra.end(); ++it) player[it.key()] = it.value();
    world.server.setFixture("player", player);
    // The fixture role carries values of its own over the starting block; the test's win.
    json roles = world.server.fixture("roles");
    for (auto& role : roles["roles"])
      if (role.value("accId", 0) == 1001 && role.value("serverId", 0) == 8001)
        for (auto it = user.begin(); it != user.end(); ++it) role["user"][it.key()] = it.value();
    world.server.setFixture("roles", roles);
  }

  // Start-up, login and server entry; the notice page's enter button opens the hall.
  std::shared_ptr<MainSceneManager> enterHall(const std::string& name = "tester01", const std::string& pwd = "secret01") {
    int loginScreens = 0, serverLists = 0;
    auto login = GameSignals::scenesViewSignal.add([&](const Payload& p) {
      if (p.name() == "scenes_login_view") ++loginScreens;
      if (p.name() == "scenes_area_view") ++serverLists;
    });
    entry = testing::startLiveClient(world);
    if (!world.driver.runUntil([&] { return loginScreens > 0; }, 3000, 30)) return failed("the login screen");

    std::make_shared<UserLoginController>()->start(Payload().with("name", name).with("pwd", pwd));
    if (!world.driver.runUntil([&] { return serverLists > 0 && UserAreaController::canEnter(8001); }, 600, 10))
      return failed("the server list");
    std::make_shared<UserAreaController>()->start(
        Payload().with("accId", GameConfig::getInstance().accId).with("serverId", 8001));
    auto& notice = NoticeManager::getInstance();
    if (!world.driver.runUntil([&] { return notice.isOpen(); }, 600, 10)) return failed("the notice page");
    notice.enterGame();
    std::shared_ptr<MainSceneManager> hall;
    world.driver.runUntil(
        [&] {
          hall = findHall();
          return hall && hall->userInfoView() && hall->userInfoView()->panel();
        },
        600, 10);
    return hall ? hall : failed("the hall");
  }
  static std::shared_ptr<MainSceneManager> failed(const char* stage) {
    ADD_FAILURE() << "did not reach " << stage;
    return nullptr;
  }
  std::shared_ptr<MainSceneManager> findHall() const {
    auto bar = world.driver.find("UserInfoView");
    for (auto* p = bar ? bar->parent() : nullptr; p; p = p->parent())
      if (auto* hall = dynamic_cast<MainSceneManager*>(p))
        return std::static_pointer_cast<MainSceneManager>(hall->shared_from_this());
    return nullptr;
  }
  std::string barText(const std::string& name) const {
    auto t = world.driver.findAs<TText>("UserInfoView/" + name);
    return t ? t->text() : "<missing " + name + ">";
  }

};

TEST_F(HallEndToEnd, TheHallShowsTheReplysPlayerAndFollowsLaterReplies) {
  // 08:26 in the server's zone: no meal hour, so the stamina is bought, not handed out.
  world.server.setTime(1797985600);
  givePlayer({{"level", 12}, {"money1", 500}, {"money2", 25000}, {"currVit", 10}, {"vit", 30}, {"buyVitNum", 2},
              {"rank", 2}, {"tutorialCompleted", kAllTutorials}});
  auto hall = enterHall();
  ASSERT_TRUE(hall) << "the hall did not open";
  EXPECT_EQ(barText("level_txt"), "12");
  EXPECT_EQ(barText("coin_txt"), "25,000");
  EXPECT_EQ(barText("gold_txt"), "500");
  EXPECT_EQ(barText("vit_txt"), "10/30");
  EXPECT_EQ(barText("vip_txt"), "vip 2");

  // A reply whose update block raises silver: the bar follows.
  world.server.withState([](testserver::GameState& s) {
    if (auto role = s.findRole(1001, 8001)) s.playerData(*role)["user"]["money2"] = 31000;
  });
  VitProxy::getInstance().sendSeLVit();
  ASSERT_TRUE(world.driver.runUntil([&] { return barText("coin_txt") == "31,000"; }, 600, 10)) << barText("coin_txt");

  // The stamina purchase: 20 × 2² ingots for the third purchase, confirmed, sent and applied.
  testing::Prompts prompts;
  ASSERT_TRUE(world.driver.tap(world.driver.find("UserInfoView/vit_btn")));
  ASSERT_EQ(prompts.seen.size(), 1u);
  EXPECT_NE(prompts.seen[0].content.find("<font color='#F371FF'>80</font>"), std::string::npos)
      << prompts.seen[0].content;
  EXPECT_EQ(hall->userInfoView()->offeredPrice(), 80);
  world.server.clearLog();
  prompts.seen[0].callOk();
  ASSERT_TRUE(world.driver.runUntil([&] { return world.server.requestCount("buyVit") == 1; }, 600, 10));
  ASSERT_TRUE(world.driver.runUntil([&] { return barText("gold_txt") == "420"; }, 600, 10)) << barText("gold_txt");
  EXPECT_EQ(barText("vit_txt"), "30/30") << "10 and the shipped vitBuyAdd 20";
  EXPECT_EQ(AppModelList::getInstance().cdataModel().userObject->buyVitNum, 3);
}

TEST_F(HallEndToEnd, TheFixturePlayerSeesEveryEntryAndBadgeTheServerMarks) {
  // The shipped veteran account as it stands, on a day of 2026, inside the shipped offer windows.
  world.server.setTime(1798000000);
  auto hall = enterHall("veteran01", "secret03");
  ASSERT_TRUE(hall);
  const auto& up = *hall->centreUpMenuView();
  EXPECT_EQ(up.buttons().size(), 12u) << "the most entries the upper menu has";
  EXPECT_TRUE(up.button("kaifulibao_btn"));
  EXPECT_TRUE(up.button("shouchong_btn"));
  EXPECT_TRUE(up.button("xianshi_btn"));
  EXPECT_TRUE(up.button("xianshiEquip_btn"));
  EXPECT_TRUE(up.badgeShown("rechange_activity_view"));

  // The chat notices of new mail and a new gift light their badges.
  GameSignals::chatPromptSignal.dispatch(8002);
  GameSignals::chatPromptSignal.dispatch(8003);
  EXPECT_TRUE(hall->centreDownMenuView()->badgeShown("scenes_email_view"));
  EXPECT_TRUE(up.badgeShown("popup_gift_view"));
  EXPECT_TRUE(world.driver.find("ActivityManager")) << "the banner shows with the hall";

  world.driver.runFrames(30);
  const auto shot = dorvane::testing::tempShot("dorvane-hall-entered.png");
  ASSERT_TRUE(world.driver.screenshot(shot.string()));
  if (!std::getenv("DORVANE_KEEP_SHOTS")) fs::remove(shot);
}

TEST_F(HallEndToEnd, TheShopTutorialGuidesThePlayerOnTheHallsButtons) {
  // With tutorial 2 done the next one is the shop tutorial, which begins in the hall.
  givePlayer({{"tutorialCompleted", {2}}});
  testing::Routed scenes(GameSignals::scenesViewSignal), popups(GameSignals::popupViewSignal);
  auto hall = enterHall();
  ASSERT_TRUE(hall);
  ASSERT_EQ(world.server.requestCount("setTutorial"), 1u) << "the rest of the chain is told as it starts";
  EXPECT_EQ(world.server.requestsFor("setTutorial").front().body["tutorialIndex"], "3,4");
  auto& steps = TutorialEventManager::getInstance();
  ASSERT_TRUE(world.driver.runUntil([&] { return steps.currentEntry() && steps.currentEntry()->name == "ShowDialogAction"; },
                                    120, 5));
  // The guide line: a tap anywhere goes on to the hole over the bottom bar's shop button.
  world.driver.tapAt(400, 100);
  ASSERT_TRUE(steps.currentEntry());
  ASSERT_EQ(steps.currentEntry()->name, "WaitEventAction");
  EXPECT_EQ(steps.currentEntry()->data.attribute("value").as_string(), std::string("tutorial3"));

  // The hall's other buttons are shielded while the hole is shown.
  const auto gift = hall->centreUpMenuView()->button("gift_btn");
  const auto giftAt = gift->localToGlobal({gift->pivotX(), gift->pivotY()});
  world.driver.tapAt(giftAt.x, giftAt.y);
  world.driver.runFrames(2);
  EXPECT_TRUE(popups.seen.empty()) << "the gift entry lies under the shield";
  EXPECT_EQ(world.server.requestCount("getGifts"), 0u) << "and asks for nothing";

  // The shop button in the hole takes the tap; the shop fetches the player's counts, then opens.
  std::shared_ptr<CueBtnView> shop;
  for (const auto& b : BottomManager::getInstance().buttons())
    if (b->name() == "mainShop_btn") shop = b;
  ASSERT_TRUE(shop);
  const auto shopAt = shop->localToGlobal({shop->pivotX(), shop->pivotY()});
  scenes.seen.clear();
  world.driver.tapAt(shopAt.x, shopAt.y);
  ASSERT_TRUE(world.driver.runUntil([&] { return !scenes.seen.empty(); }, 600, 10));
  EXPECT_EQ(scenes.seen.front().name(), "scenes_shop_view");
  EXPECT_EQ(world.server.requestCount("getDrawGoods"), 1u);

  // The shop list reports its first node when it is built; the tutorial goes on in the shop.
  ASSERT_TRUE(world.driver.runUntil(
      [&] { return steps.currentEntry() && steps.currentEntry()->name == "ShowDialogAction"; }, 600, 10));
}

}  // namespace
}  // namespace dorvane
