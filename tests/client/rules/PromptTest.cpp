// The prompt shortcut and the ready-made prompts: what each asks the prompt layer to show and
// what its buttons do.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "application/event/GameSignals.h"
#include "application/model/VitProxy.h"
#include "application/utils/StaticFunctionClass.h"
#include "tests/client/model/ModelFixtures.h"

namespace dorvane {
namespace {

using SFC = StaticFunctionClass;
using testing::freshModel;
using testing::loadShippedTables;

// Stands in for the prompt layer: keeps what every dispatch carried, and presses a button of the
// box on screen as a box does, after it has closed.
class PromptLayer {
 public:
  // Copies the fields at dispatch time, because the shortcut rewrites one shared record and an
  // earlier call's texts would otherwise be lost. The raw pointer does not own the record; it
  // serves to compare identity and to read the position. Of the functions, just their presence is
  // kept.
  struct Shown {
    const PromptObject* record;
    std::string content, type;
    int uitype;
    bool isHtml, isBg, hasOk, hasNo, hasRecharge;
  };
  // The handler uses shown and onScreen_, so conn_ is declared after both: members are initialised
  // in declaration order, and the subscription has to come last.
  PromptLayer()
      : conn_(GameSignals::promptSignal.add([this](const std::shared_ptr<PromptObject>& p) {
          shown.push_back({p.get(), p->content, p->type, p->uitype, p->isHtml, p->isBg, bool(p->okFun), bool(p->noFun),
                           bool(p->rechargeFun)});
          onScreen_ = p;
        })) {}
  // close() empties onScreen_ before the function runs. If that function dispatches another
  // prompt, the new one stays on screen; clearing afterwards would throw it away.
  void pressOk() { close()->callOk(); }
  void pressNo() { close()->callNo(); }
  void pressRecharge() { close()->callRecharge(); }
  std::vector<Shown> shown;

 private:
  // Gives back an empty record when no box is open, so a press without a prompt never goes through
  // a null pointer.
  std::shared_ptr<PromptObject> close() {
    auto p = onScreen_;
    onScreen_.reset();
    return p ? p : std::make_shared<PromptObject>();
  }
  std::shared_ptr<PromptObject> onScreen_;
  engine::Connection conn_;
};

class Prompts : public ::testing::Test {
 protected:
  // The model is renewed before each test, since the prompts read the player's stamina and ingots
  // from it.
  void SetUp() override {
    loadShippedTables();
    freshModel();
  }
  // GoogleTest builds a new fixture object for each test, so every test begins with an empty list
  // and its own subscription.
  PromptLayer layer;
};

TEST_F(Prompts, TwoShortcutCallsDispatchTheOneSharedRecordTwice) {
  int firstOk = 0, secondOk = 0, secondNo = 0;
  SFC::promptMsg("第一条", 1, "ok", [&] { ++firstOk; });
  SFC::promptMsg("第二条", 2, "okno", [&] { ++secondOk; }, [&] { ++secondNo; }, nullptr, true, true);
  ASSERT_EQ(layer.shown.size(), 2u);
  // Equal addresses show that both calls filled the same record. The first entry still reads 第一条
  // because Shown copied the text before the second call overwrote it.
  EXPECT_EQ(layer.shown[0].record, layer.shown[1].record);
  EXPECT_EQ(layer.shown[0].content, "第一条");
  EXPECT_EQ(layer.shown[0].uitype, 1);
  // The first call passed no function for the No button, so none may be present.
  EXPECT_FALSE(layer.shown[0].hasNo);
  EXPECT_EQ(layer.shown[1].content, "第二条");
  EXPECT_EQ(layer.shown[1].uitype, 2);
  EXPECT_EQ(layer.shown[1].type, "okno");
  EXPECT_TRUE(layer.shown[1].isHtml);
  EXPECT_TRUE(layer.shown[1].isBg);
  // The box on screen runs the second call's functions.
  layer.pressOk();
  // The second call replaced the first one's functions in the shared record, so the first OK
  // function can no longer be reached from the box.
  EXPECT_EQ(firstOk, 0);
  EXPECT_EQ(secondOk, 1);
  EXPECT_EQ(secondNo, 0);
  // Shortcut boxes are always centred.
  EXPECT_DOUBLE_EQ(layer.shown[1].record->x, -1);
  EXPECT_DOUBLE_EQ(layer.shown[1].record->y, -1);
}

TEST_F(Prompts, TheReadyMadePromptsCarryTheirTextsAndButtons) {
  struct Case {
    const char* name;
    std::function<void()> ask;
    const char* content;
    int uitype;
    const char* type;
    bool isHtml;
  };
  CDataModel& model = AppModelList::getInstance().cdataModel();
  // Stamina of 5 out of 30 makes showVit offer a purchase, and with buyVitNum at 2 the price named
  // in its text is 80.
  model.userObject->currVit = 5;
  model.userObject->vit = 30;
  model.userObject->buyVitNum = 2;
  const Case cases[] = {
      {"ingots short", [] { SFC::promptYuanBao(); }, "您的元宝不足，是否立即充值？", 2, "nore", false},
      {"ingots short, own text", [] { SFC::promptYuanBao("元宝不够"); }, "元宝不够", 2, "nore", false},
      {"silver short", [] { SFC::promptYinBi(); }, "您的银币不足", 2, "ok", false},
      {"stamina", [] { SFC::showVit(); },
       "体力值不足，是否消耗<font color='#F371FF'>80</font>个元宝购买体力！", 2, "okno", true},
      {"log in again", [] { SFC::showLogin(); }, "您与服务器断开连接，是否重新登录？", 1, "okno", false},
  };
  for (const auto& c : cases) {
    // Emptied for each case, so a size of 1 below means that this prompt was dispatched exactly
    // once.
    layer.shown.clear();
    c.ask();
    ASSERT_EQ(layer.shown.size(), 1u) << c.name;
    EXPECT_EQ(layer.shown[0].content, c.content) << c.name;
    EXPECT_EQ(layer.shown[0].uitype, c.uitype) << c.name;
    EXPECT_EQ(layer.shown[0].type, c.type) << c.name;
    EXPECT_EQ(layer.shown[0].isHtml, c.isHtml) << c.name;
  }
}

TEST_F(Prompts, RechargeOfTheIngotPromptOpensTheRechargeListWithTheReturnFunction) {
  std::vector<Payload> opened;
  auto conn = GameSignals::popupViewSignal.add([&](const Payload& p) { opened.push_back(p); });
  int returned = 0;
  SFC::promptYuanBao("您的元宝不足，是否立即充值？", [&] { ++returned; });
  // The way to the recharge list has a function of its own, separate from OK, which stays unset
  // for this prompt.
  EXPECT_TRUE(layer.shown.back().hasRecharge);
  EXPECT_FALSE(layer.shown.back().hasOk);
  layer.pressRecharge();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].name(), "rechange_list_view");
  // The function travels in the payload under this key, and it is asked for with the signature it
  // was stored with.
  auto fun = opened[0].fn<void()>("returnFun");
  ASSERT_TRUE(fun);
  fun();
  // Pressing the button merely hands the function over. Had the press run it too, the count would
  // be 2 here.
  EXPECT_EQ(returned, 1);
}

TEST_F(Prompts, BuyingStaminaChecksTheIngotsAtConfirmation) {
  CDataModel& model = AppModelList::getInstance().cdataModel();
  UserObject& user = *model.userObject;
  user.currVit = 5;
  user.vit = 30;
  user.buyVitNum = 2;
  // One ingot below the price of 80, to test the limit from just underneath.
  user.money1 = 79;
  // The proxy is a singleton and its count may already include earlier calls, so the checks
  // compare with this starting value.
  const int bought = VitProxy::getInstance().buyCalls();

  // Too few ingots: OK leads to the recharge prompt and buys nothing.
  SFC::showVit();
  layer.pressOk();
  EXPECT_EQ(VitProxy::getInstance().buyCalls(), bought);
  // The second entry was dispatched from inside the OK function of the first. It is now the box on
  // screen, which is why pressRecharge below reaches it.
  ASSERT_EQ(layer.shown.size(), 2u);
  EXPECT_EQ(layer.shown[1].content, "元宝不足，是否再去购买点？");
  EXPECT_EQ(layer.shown[1].type, "nore");
  std::vector<std::string> opened;
  auto conn = GameSignals::popupViewSignal.add([&](const Payload& p) { opened.push_back(p.name()); });
  layer.pressRecharge();
  EXPECT_EQ(opened, std::vector<std::string>{"rechange_list_view"});

  // The ingots are read when OK is pressed, not when the prompt opened.
  SFC::showVit();
  // Raised after the prompt opened with 79. Exactly 80 is enough, so a price equal to the ingots
  // held must buy.
  user.money1 = 80;
  layer.pressOk();
  EXPECT_EQ(VitProxy::getInstance().buyCalls(), bought + 1);

  // No does nothing.
  SFC::showVit();
  layer.pressNo();
  EXPECT_EQ(VitProxy::getInstance().buyCalls(), bought + 1);

  // A logout between showing and OK buys nothing for the next player.
  SFC::showVit();
  // The box shown before the logout is still on screen, so its OK function can run against a model
  // that has since changed.
  model.bowOut();
  // Plenty of ingots rule out a shortage as the reason why nothing is bought.
  model.userObject->money1 = 1000;
  layer.pressOk();
  EXPECT_EQ(VitProxy::getInstance().buyCalls(), bought + 1);
}

TEST_F(Prompts, FullStaminaSaysSo) {
  UserObject& user = *AppModelList::getInstance().cdataModel().userObject;
  // With current stamina equal to its limit there is nothing to buy, so showVit informs the player
  // with a single OK instead of naming a price.
  user.currVit = 30;
  user.vit = 30;
  SFC::showVit();
  ASSERT_EQ(layer.shown.size(), 1u);
  EXPECT_EQ(layer.shown[0].content, "您的体力已达到上限！");
  EXPECT_EQ(layer.shown[0].type, "ok");
}

TEST_F(Prompts, LoggingInAgainStartsFromTheLoginHostWithAnEmptyModel) {
  GameConfig& config = GameConfig::getInstance();
  config.apiLoginPath = "http://127.0.0.1:18080/login/";
  // The two paths differ at the start, so that the change of the main path on OK can be seen.
  config.apiMainPath = "http://10.0.0.7:9000/game/";
  // One owned card makes the check for an empty model at the end mean something.
  testing::ownCard(1, 100104);
  std::vector<std::string> scenes;
  auto conn = GameSignals::scenesViewSignal.add([&](const Payload& p) { scenes.push_back(p.name()); });

  SFC::showLogin();
  layer.pressNo();
  // Declining must leave the scene and the main path as they are.
  EXPECT_TRUE(scenes.empty());
  EXPECT_EQ(config.apiMainPath, "http://10.0.0.7:9000/game/");

  SFC::showLogin();
  layer.pressOk();
  EXPECT_EQ(scenes, std::vector<std::string>{"scenes_login_view"});
  // OK points the main path at the login path, and the cards of the old session are gone from the
  // model.
  EXPECT_EQ(config.apiMainPath, config.apiLoginPath);
  EXPECT_TRUE(AppModelList::getInstance().cdataModel().cardArray.empty());
}

}  // namespace
}  // namespace dorvane
