// The recharge result notice (8005) on the chat socket: the parts split out, the player
// updated, the channel's prompt on a failure.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "application/GameConfig.h"
#include "application/controller/UpdateController.h"
#include "application/event/GameSignals.h"
#include "application/model/AppModelList.h"
#include "application/model/RechangeProxy.h"
#include "application/model/ShopProxy.h"
#include "tests/client/chat/ChatProxyFixture.h"
#include "tests/client/support/ClientTestSupport.h"

namespace dorvane {
namespace {

using namespace dorvane::testing;
using json = nlohmann::json;

// Each test pushes one or more notices through the real chat socket and then looks at what
// RechangeProxy kept, the player's fields, the prompts and the view signal. A notice is a text
// split at "##": product, line, amount, the new money1, money1Sum and rank, then the state, with
// two more parts for a fund. The product must be in the recharge table, so SetUp loads that before
// logging in.
class RechargeNotice : public ChatProxyFlow {
 protected:
  void SetUp() override {
    ChatProxyFlow::SetUp();
    views = GameSignals::rechangeViewSignal.add([this] { ++viewSignals; });
    GameConfig::getInstance().loginType = 0;
    RechangeProxy::getInstance().setRechangeList(shippedTable("payxml"));
    openAndLogIn();
  }
  void TearDown() override {
    GameConfig::getInstance().loginType = savedLoginType;
    ChatProxyFlow::TearDown();
  }
  void push(const std::string& content) {
    // Counted before each push, so that a test can push several times and still wait for its own
    // closing line.
    const std::size_t before = chat().chatList().size();
    server.sendNotice({8005, 0, 0, content});
    // The notice itself gives nothing to wait for. This line follows it on the same socket, so
    // once it is listed the notice has been handled.
    server.sendLine({1, "end", 0, "", 4, 0, 0, "end"});
    ASSERT_TRUE(lines(before + 1));
  }
  const UserObject& user() const { return *AppModelList::getInstance().cdataModel().userObject; }

  int viewSignals = 0;
  engine::Connection views;
  PromptRecorder prompts;
  // Initialised when the fixture is constructed, before SetUp writes 0, so it holds the value
  // TearDown has to restore.
  int savedLoginType = GameConfig::getInstance().loginType;
};

TEST_F(RechargeNotice, ASuccessReachesAddRechangeWithThePartsSplitOutAndUpdatesThePlayer) {
  // Set beforehand so that the test can see the success clear it.
  ShopProxy::getInstance().isGood = true;
  push("870002##0##330##1430##330##3##1");
  const auto& results = RechangeProxy::getInstance().results();
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].payId, 870002);
  // The parts are kept as strings here, while the player's own fields below hold them as numbers.
  EXPECT_EQ(results[0].update, (json{{"payLine", "0"},
                                     {"payMoney1", "330"},
                                     {"user", {{"money1", "1430"}, {"money1Sum", "330"}, {"rank", "3"}}},
                                     {"state", "1"}}));
  EXPECT_EQ(user().money1, 1430);
  EXPECT_EQ(user().money1Sum, 330);
  EXPECT_EQ(user().rank(), 3);
  EXPECT_FALSE(ShopProxy::getInstance().isGood);
  EXPECT_TRUE(prompts.texts.empty());
  EXPECT_EQ(viewSignals, 1);
  // The line part is 0 in this notice. The fund test below sends 1 and finds activity "3" set.
  EXPECT_FALSE(GameConfig::getInstance().initActivity.contains("3"));
}

TEST_F(RechargeNotice, AFundPurchaseCarriesTheFundPartAndAFirstRechargeSetsItsActivity) {
  // The eighth part becomes fundstr and the ninth udate. The eighth is also what setFundData
  // keeps.
  push("871001##1##60##60##60##1##1##0,0,0,0,0,0,0##1700000000000");
  const auto& results = RechangeProxy::getInstance().results();
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].update.at("fund"), (json{{"fundstr", "0,0,0,0,0,0,0"}, {"udate", "1700000000000"}}));
  EXPECT_EQ(UpdateController::getInstance().owners().kept("setFundData"), "0,0,0,0,0,0,0");
  EXPECT_EQ(GameConfig::getInstance().initActivity.at("3"), 60);
  EXPECT_TRUE(prompts.texts.empty());
}

TEST_F(RechargeNotice, AFailureShowsThePromptOfTheBuildsChannelAndStillApplies) {
  // The closing 0 is the state. It brings up the prompt, yet the result is still stored and the
  // view still told.
  push("870001##0##60##100##0##0##0");
  ASSERT_EQ(prompts.texts.size(), 1u);
  EXPECT_EQ(prompts.texts[0], "充值失败，请加《Dorvane》QQ群" + chat().supportGroup + "，跟游戏客服核对。给您带来的不便，敬请原谅！");
  EXPECT_EQ(RechangeProxy::getInstance().results().size(), 1u);
  EXPECT_EQ(viewSignals, 1);

  // On this channel the failure text sends the player to the platform's support and names no
  // group.
  GameConfig::getInstance().loginType = ChatProxy::kUcLoginType;
  push("870001##0##60");  // no state at all counts as a failure; the missing parts are left out
  ASSERT_EQ(prompts.texts.size(), 2u);
  EXPECT_EQ(prompts.texts[1], "充值失败，请与平台客服核对。给您带来的不便，敬请原谅！");
  EXPECT_EQ(RechangeProxy::getInstance().results().back().update, (json{{"payLine", "0"}, {"payMoney1", "60"}}));
  EXPECT_EQ(user().money1, 100);  // kept from the first push, not zeroed by the short one
}

TEST_F(RechargeNotice, AResultForAProductTheTableLacksUpdatesNothing) {
  // A known product first gives the player 100 and rank 1. If the unknown one were applied, they
  // would turn into 99999 and 11.
  push("870001##0##60##100##60##1##1");
  push("879999##0##600##99999##99999##11##1");
  EXPECT_EQ(RechangeProxy::getInstance().results().size(), 1u);
  EXPECT_EQ(user().money1, 100);
  EXPECT_EQ(user().rank(), 1);
}

TEST_F(RechargeNotice, AResultWithoutSeparatorsDoesNothing) {
  // With no "##" there is a product but no result, and the empty text has neither. Both stop
  // before the prompt and the view signal.
  push("870001");
  push("");
  EXPECT_TRUE(RechangeProxy::getInstance().results().empty());
  EXPECT_TRUE(prompts.texts.empty());
  EXPECT_EQ(viewSignals, 0);
}

}  // namespace
}  // namespace dorvane
