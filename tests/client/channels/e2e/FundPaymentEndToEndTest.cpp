// The growth fund bought as the veteran buys it on a build of the game's own accounts, against the
// local test server in-process: the hall's growth button opens the fund screen, the purchase asks
// the server for an order and opens the payment page in the browser, the page names the order,
// and once the server's recharge route has credited it the open screen shows the fund bought. The
// screen is written as a headless screenshot (kept in DORVANE_SCREENSHOTS when set), its texts are
// read from the display tree and no placeholder may show its name or words under a text.

#include <gtest/gtest.h>

#include <httplib.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "application/GameConfig.h"
#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "application/model/ChatProxy.h"
#include "application/model/FundProxy.h"
#include "application/controller/result/UserOrderController.h"
#include "application/view/ApplicationMediator.h"
#include "application/view/PromptManager.h"
#include "application/view/ui/components/fund/FundListPopuoView.h"
#include "application/view/ui/components/mian/CentreUpMenuView.h"
#include "application/view/ui/components/mian/MainSceneManager.h"
#include "application/view/ui/components/prompt/PromptPopuoView.h"
#include "engine/web/WebServices.h"
#include "system/utils/tcontrol/TText.h"
#include "tests/client/hall/HallTestSupport.h"
#include "tests/client/support/ArtLabelChecks.h"
#include "tests/client/support/BrowserLauncherSupport.h"
#include "tests/client/support/LiveClientSupport.h"
#include "tests/client/support/ScreenshotSupport.h"

namespace dorvane {
namespace {

using json = nlohmann::json;

class FundPaymentEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(world.started) << world.server.lastError();
    ASSERT_FALSE(labels.empty()) << "no label list beside the application directory (build dorvane_appdir)";
    testing::resetHallState();
    testing::prepareLiveStartup(world);
    engine::WebServices::getInstance().setBrowserOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
  }
  void TearDown() override {
    engine::WebServices::getInstance().setBrowserOpener(nullptr);
    testing::resetHallState();
    testing::keepBottomBar();
  }

  httplib::Client client() {
    httplib::Client c("127.0.0.1", world.server.port());
    c.set_read_timeout(10);
    return c;
  }
  std::string text(const std::string& name) const {
    std::string path = "fund_panel/top_panel/";
    auto t = world.driver.findAs<TText>(path.append(name));
    return t ? t->text() : path.insert(0, "<missing ").append(">");
  }
  void shot(const std::string& name) { testing::checkScreenshot(world.driver, "dorvane-fund", name); }
  // The fund screen, from the hall's growth button; null when it does not open.
  std::shared_ptr<FundListPopuoView> openFund() {
    auto app = GameConfig::getInstance().appView.lock();
    auto hall = app ? std::dynamic_pointer_cast<MainSceneManager>(app->sceneView->currteSprite) : nullptr;
    if (!hall || !hall->centreUpMenuView() || !world.driver.tap(hall->centreUpMenuView()->button("growth_btn")))
      return nullptr;
    std::shared_ptr<FundListPopuoView> fund;
    if (!world.driver.runUntil(
            [&] { return (fund = world.driver.findAs<FundListPopuoView>("FundListPopuoView")) && fund->panel(); }, 900, 15))
      return nullptr;
    world.driver.runFrames(30);
    return fund;
  }

  testing::StartupWorld world;
  testing::ArtLabels labels;
  std::shared_ptr<vollun> entry;
  std::vector<std::string> opened;
};

TEST_F(FundPaymentEndToEnd, TheVeteranPaysTheFundOnThePaymentPageAndTheScreenShowsItBought) {
  ASSERT_EQ(GameConfig::getInstance().loginType, 0) << "a build of the game's own accounts";
  ASSERT_TRUE(testing::enterHallAs(world, entry, "veteran01", "secret03"));
  const auto& user = AppModelList::getInstance().cdataModel().userObject;
  ASSERT_TRUE(user);
  ASSERT_FALSE(FundProxy::getInstance().isBuy);
  auto fund = openFund();
  ASSERT_TRUE(fund) << "the fund screen did not open from the hall's growth button";
  EXPECT_TRUE(fund->missingControls().empty()) << fund->missingControls().front();
  // The veteran's silver and ingots, grouped as the labels show amounts.
  ASSERT_EQ(user->money2, 250000);
  ASSERT_EQ(user->money1, 5000);
  EXPECT_EQ(text("glod_txt"), "250,000");
  EXPECT_EQ(text("money_txt"), "5,000");
  EXPECT_TRUE(fund->buyButton()->visible());
  EXPECT_FALSE(fund->boughtButton()->visible());
  shot("fund-not-bought");
  testing::expectNothingUnderTexts(fund, labels);

  // The recharge notice comes over the chat socket. The live start-up here leaves no area chosen,
  // so the socket is opened for area 8001 by hand.
  if (!ChatProxy::getInstance().isOk) {
    GameConfig::getInstance().areaid = 8001;
    ChatProxy::getInstance().openChat();
  }
  ASSERT_TRUE(world.driver.runUntil(
      [&] { return ChatProxy::getInstance().isOk && world.server.chat().loggedInCount() >= 1; }, 600, 10));

  // The purchase: an order from the server, then its payment page in the browser.
  ASSERT_TRUE(world.driver.tap(fund->buyButton()));
  ASSERT_TRUE(world.driver.runUntil([&] { return !opened.empty(); }, 600, 10)) << "no payment page opened";
  ASSERT_EQ(world.server.requestCount("getOrderId"), 1u);
  ASSERT_EQ(opened.size(), 1u);
  const std::string& url = opened.front();
  const auto pid = url.find("&pid="), sid = url.find("&sid=");
  ASSERT_TRUE(pid != std::string::npos && sid != std::string::npos) << url;
  const std::string orderId = url.substr(pid + 5, sid - pid - 5);
  EXPECT_FALSE(orderId.empty());
  const std::string uid = std::to_string(user->uId);
  std::string expected = GameConfig::getInstance().apiMainPath;
  expected.append("testPay?uid=").append(uid).append("&pid=").append(orderId).append("&sid=871001");
  EXPECT_EQ(url, expected);

  // The page, as the browser would show it, names the player, the order and the product.
  auto c = client();
  std::string path = expected.substr(expected.find('/', expected.find("//") + 2));
  auto page = c.Get(path);
  ASSERT_TRUE(page && page->status == 200) << path;
  for (const std::string& part :
       {std::string("uid: ").append(uid), std::string("pid: ").append(orderId), std::string("sid: 871001"),
        std::string("open order")})
    EXPECT_NE(page->body.find(part), std::string::npos) << part;
  EXPECT_FALSE(fund->boughtButton()->visible()) << "nothing is bought before the server credits it";

  // The tester pays it: the server credits the fund and its notice switches the open screen.
  auto paid = c.Post("/test/recharge", json{{"uId", user->uId}, {"payId", 871001}}.dump(), "application/json");
  ASSERT_TRUE(paid && paid->status == 200);
  EXPECT_EQ(json::parse(paid->body, nullptr, false).value("result", -1), 0);
  ASSERT_TRUE(world.driver.runUntil([&] { return fund->boughtButton()->visible(); }, 900, 15))
      << "the recharge notice never reached the fund screen";
  EXPECT_FALSE(fund->buyButton()->visible());
  EXPECT_TRUE(FundProxy::getInstance().isBuy);
  EXPECT_EQ(user->money1, 5000) << "the fund grants no ingots at purchase";
  EXPECT_EQ(text("glod_txt"), "250,000");
  EXPECT_EQ(text("money_txt"), "5,000");
  shot("fund-bought");
  testing::expectNothingUnderTexts(fund, labels);
}

// The purchase as a player makes it on a desktop: the pointer comes over 购买, presses in the middle
// of its picture and lets go a few frames later, and the page goes to the desktop's browser
// launcher (a script of the test's that writes down the address), or, on a desktop without one,
// the player is told where the page is.
TEST_F(FundPaymentEndToEnd, APressInTheMiddleOfBuyOrdersAndOpensThePageOrSaysThereIsNoBrowser) {
  ASSERT_TRUE(testing::enterHallAs(world, entry, "veteran01", "secret03"));
  testing::BrowserLauncher launcher;

  auto app = GameConfig::getInstance().appView.lock();
  auto fund = openFund();
  ASSERT_TRUE(fund) << "the fund screen did not open from the hall's growth button";
  ASSERT_EQ(FundProxy::getInstance().money, 0) << "the shipped price";
  // The middle of the button's picture, as the layout draws it.
  auto buy = fund->buyButton();
  ASSERT_TRUE(buy && buy->visible());
  const engine::Point middle = buy->localToGlobal({buy->controlWidth() / 2, buy->controlHeight() / 2});
  auto press = [&] {
    auto& a = world.driver.app();
    a.injectTouch(0, engine::TouchPhase::Hover, middle.x, middle.y + 150);
    world.driver.runFrames(2);
    a.injectTouch(0, engine::TouchPhase::Hover, middle.x, middle.y);
    world.driver.runFrames(2);
    a.injectTouch(0, engine::TouchPhase::Began, middle.x, middle.y);
    world.driver.runFrames(4);
    a.injectTouch(0, engine::TouchPhase::Ended, middle.x, middle.y);
  };
  auto prompt = [&] { return std::dynamic_pointer_cast<PromptPopuoView>(app->promptView->promptView()); };

  // No launcher: the order, then the prompt that names the page, and no other prompt before it.
  launcher.install(false);
  press();
  std::shared_ptr<PromptPopuoView> told;
  ASSERT_TRUE(world.driver.runUntil([&] { return (told = prompt()) != nullptr; }, 600, 10)) << "nothing said";
  EXPECT_EQ(world.server.requestCount("getOrderId"), 1u) << "the order came first";
  world.driver.runFrames(30);
  const auto texts = testing::textsUnder(told);
  const auto said = std::find_if(texts.begin(), texts.end(), [](const std::string& t) {
    return t.rfind(UserOrderController::kNoBrowserText, 0) == 0;
  });
  ASSERT_NE(said, texts.end()) << "the prompt is not the no-browser one";
  EXPECT_NE(said->find("testPay?uid="), std::string::npos) << *said;
  ASSERT_TRUE(world.driver.tap(told->shownButton("ok_btn")));
  ASSERT_TRUE(world.driver.runUntil([&] { return !prompt(); }, 300, 10));

  // A launcher: a second order, its page handed to it, nothing to say.
  launcher.install(true);
  press();
  ASSERT_TRUE(world.driver.runUntil([&] { return world.server.requestCount("getOrderId") == 2u; }, 600, 10));
  const std::string page = launcher.opened(world.driver);
  EXPECT_EQ(page.rfind(GameConfig::getInstance().apiMainPath + "testPay?uid=", 0), 0u) << page;
  EXPECT_FALSE(prompt()) << "a page that opened needs no word";
  EXPECT_FALSE(fund->boughtButton()->visible()) << "nothing is bought before the page is paid";
}

}  // namespace
}  // namespace dorvane
