// The escort state and its requests against the local test server in-process: the shipped cart
// table, fresh cart objects, running carts and cart types built from replies (entries the table
// lacks are left out), counters taken as sent (0 included, only an absent field keeps its value),
// the raid and the report replay through the fight entry, and what logout forgets.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "application/event/GameSignals.h"
#include "application/model/AppModelList.h"
#include "application/model/BiaoProxy.h"
#include "application/model/FightProxy.h"
#include "application/model/fight/FightHooks.h"
#include "tests/client/fight/FightTestSupport.h"
#include "tests/client/shop/ShopTestSupport.h"

namespace dorvane {
namespace {

using json = nlohmann::json;
using namespace dorvane::testing;

std::shared_ptr<const engine::XmlDocument> xml(const char* text) {
  return std::make_shared<engine::XmlDocument>(engine::XmlDocument::parse(text));
}

class EscortState : public ShopFixture {
 protected:
  void SetUp() override {
    ShopFixture::SetUp();
    // The proxy is shared between tests and one of them swaps the table, so its state is cleared
    // and the shipped table loaded both before and after each test.
    BiaoProxy::getInstance().dispose();
    BiaoProxy::getInstance().setBiaocheList(shippedTable("expressGoodsxml"));
    GameConfig::getInstance().setPVPArenafBgXml(shippedTable("pvpArenaxml"));
    GameConfig::getInstance().setHttpInterface(
        {{"selectExpressList", "selectExpressList"}, {"selectExpressInfo", "selectExpressInfo"},
         {"selectAcceptExpressList", "selectAcceptExpressList"}, {"acceptExpress", "acceptExpress"},
         {"selectRobList", "selectRobList"}, {"addRobNum", "addRobNum"},
         {"fightRobPvp", "fightRobPvp"}, {"showExpressInfo", "showExpressInfo"}});
  }
  void TearDown() override {
    BiaoProxy::getInstance().dispose();
    BiaoProxy::getInstance().setBiaocheList(shippedTable("expressGoodsxml"));
    // The fight state is shared as well and is reset while the base fixture is still set up.
    resetFight();
    ShopFixture::TearDown();
  }
  // The escort data sits under "express", beside an empty "data" object. One reply further down
  // leaves "express" out on purpose and is therefore written by hand.
  static json reply(json express) { return {{"result", 0}, {"data", json::object()}, {"express", express}}; }

  // These record the signals in the order they arrive. The tests wait on the number seen, so an
  // additional signal would shift the later waits.
  Routed athletics{GameSignals::athleticsViewSignal};
  Routed scenes{GameSignals::scenesViewSignal};
};

TEST_F(EscortState, TheShippedTableHoldsItsEightSilverCartsUnderTheirRecordKeys) {
  auto& proxy = BiaoProxy::getInstance();
  const auto& list = proxy.getBiaocheList();
  ASSERT_EQ(list.size(), 8u);
  // The same address twice means that the getter hands out the list itself and not a copy.
  EXPECT_EQ(&list, &proxy.getBiaocheList());
  EXPECT_EQ(list[0]->expressTId, 881001);
  EXPECT_EQ(list[0]->expressName, "一级银镖");
  // The table's expressId attribute is a type id and goes to expressTId; the object's own
  // expressId is kept for a running cart and stays 0.
  EXPECT_EQ(list[0]->expressId, 0) << "the type id does not land on the running cart's id";
  EXPECT_TRUE(list[0]->name.empty());
  EXPECT_EQ(list[0]->robCard, "100001,50;100002,50;100003,40;");
  // The full-width comma in this row is kept, since the card list is stored as plain text and not
  // parsed on loading.
  EXPECT_EQ(list[6]->robCard, "100005,30;100006，10;");
  EXPECT_EQ(list[7]->expressPrestige, 640);
  EXPECT_EQ(list[7]->awardMoney, 8000);
  EXPECT_EQ(list[3]->robCardRate, 400);
  EXPECT_EQ(list[3]->robCardRateCoef, 100);
  EXPECT_EQ(list[3]->robAwardLevel, 0);
  EXPECT_EQ(list[3]->awardRound, "9000,10000");
  EXPECT_EQ(list[3]->starDate, "1970-01-01T06:00:00+08:00");
  EXPECT_TRUE(std::isnan(BiaocheObject().robCardRate)) << "a real not given is not a number";

  auto a = proxy.getBiaoche(881003);
  auto b = proxy.getBiaoche(881003);
  ASSERT_TRUE(a && b);
  // Each lookup makes a new object with the table's values, so changing the time of one leaves the
  // table row at 0.
  EXPECT_NE(a, b);
  EXPECT_NE(a, list[2]);
  EXPECT_EQ(a->expressName, b->expressName);
  a->time = 5;
  EXPECT_EQ(list[2]->time, 0);
  // Type 0 and a type that is not in the table both give null, so callers have to check the
  // result.
  EXPECT_FALSE(proxy.getBiaoche(0));
  EXPECT_FALSE(proxy.getBiaoche(999));

  // A document without rows keeps the table; a test table with prices replaces it.
  proxy.setBiaocheList(xml("<pvpExpressGoodses><version>1</version></pvpExpressGoodses>"));
  EXPECT_EQ(proxy.getBiaocheList().size(), 8u);
  proxy.setBiaocheList(xml(
      R"(<pvpExpressGoodses><pvpExpressGoods expressId="9001" name="商镖" expressType="2" cost="1,500;2,10" expressDate="90"/></pvpExpressGoodses>)"));
  ASSERT_EQ(proxy.getBiaocheList().size(), 1u);
  EXPECT_EQ(proxy.getBiaocheList()[0]->cost, "1,500;2,10");
  EXPECT_EQ(proxy.getBiaocheList()[0]->expressDate, 90);
  EXPECT_EQ(proxy.getBiaocheList()[0]->awardMoney, 0) << "a missing attribute reads 0";
  // Loading a table with rows replaces the old one completely; the two are not merged.
  EXPECT_FALSE(proxy.getBiaoche(881001));
}

TEST_F(EscortState, RunningCartsKeepTheServersValuesAndLeaveOutWhatTheTableLacks) {
  auto& proxy = BiaoProxy::getInstance();
  // Two of the five entries survive: the second has no type id, the third is null and the fourth
  // names a type that is not in the table.
  server.setNextAnswer(
      "selectRobList",
      reply({{"list", json::array({{{"expressId", 1}, {"expressTId", 881002}, {"name", "甲"}, {"time", 30}},
                                   {{"expressId", 2}},
                                   nullptr,
                                   {{"expressId", 3}, {"expressTId", 999}},
                                   {{"expressId", 4}, {"expressTId", 881001}, {"robNum", 2}, {"awardMoney", 7}}})},
             {"uNum", 3},
             {"buyNum", 1}}));
  proxy.sendSelectRobList();
  ASSERT_TRUE(runUntil([&] { return !athletics.seen.empty(); }));
  EXPECT_EQ(athletics.last(), "updata_jiebiao_list");
  ASSERT_TRUE(proxy.jiebiaoArr);
  ASSERT_EQ(proxy.jiebiaoArr->size(), 2u);
  EXPECT_EQ((*proxy.jiebiaoArr)[0]->expressId, 1);
  EXPECT_EQ((*proxy.jiebiaoArr)[0]->name, "甲");
  // The name comes from the server while expressName is filled in from the table row of type
  // 881002.
  EXPECT_EQ((*proxy.jiebiaoArr)[0]->expressName, "二级银镖");
  EXPECT_EQ((*proxy.jiebiaoArr)[1]->robNum, 2);
  EXPECT_EQ((*proxy.jiebiaoArr)[1]->awardMoney, 7) << "a repeated table key overwrites the table value";
  // The server's 7 went into the running cart's own copy; the table row still has 1000.
  EXPECT_EQ(proxy.getBiaocheList()[0]->awardMoney, 1000);
  EXPECT_EQ(proxy.jiebiaoNum, 3);
  EXPECT_EQ(proxy.jiebiaoBuyNum, 1);
  EXPECT_EQ(proxy.raidPrice(), 40);

  // Counters of 0 are taken; absent ones keep; no "express" changes nothing but still signals.
  server.setNextAnswer("selectRobList", reply({{"uNum", 0}}));
  proxy.sendSelectRobList();
  // The signals are not cleared within this test, so each wait expects one more than the last.
  ASSERT_TRUE(runUntil([&] { return athletics.seen.size() == 2; }));
  EXPECT_EQ(proxy.jiebiaoNum, 0);
  EXPECT_EQ(proxy.jiebiaoBuyNum, 1);
  // This reply had no list, so the two carts from the first reply are still there.
  EXPECT_EQ(proxy.jiebiaoArr->size(), 2u);
  server.setNextAnswer("addRobNum", {{"result", 0}, {"data", json::object()}});
  proxy.sendAddJiebiaoFightNum(Payload().with("num", 1));
  ASSERT_TRUE(runUntil([&] { return athletics.seen.size() == 3; }));
  EXPECT_EQ(athletics.last(), "updata_jiebiao_list");
  EXPECT_EQ(proxy.jiebiaoBuyNum, 1);
  // The body that reached the server is checked too, to show that the payload's num was passed on.
  EXPECT_EQ(server.requestsFor("addRobNum").at(0).body.value("num", 0), 1);
  proxy.jiebiaoBuyNum = 4;
  // Both prices checked fit 20 * (purchases + 1): one purchase gives 40 and four give 100.
  EXPECT_EQ(proxy.raidPrice(), 100);

  // Own carts: an empty list empties.
  server.setNextAnswer("selectExpressList", reply({{"list", json::array()}}));
  proxy.sendSelectExpressList();
  ASSERT_TRUE(runUntil([&] { return athletics.seen.size() == 4; }));
  EXPECT_EQ(athletics.last(), "updata_tuobiao_list");
  // The array is optional: it holds a value once a reply with a list has come, even when that list
  // is empty. Before that, and after a logout, it has no value.
  ASSERT_TRUE(proxy.tuobiaoArr);
  EXPECT_TRUE(proxy.tuobiaoArr->empty());
}

TEST_F(EscortState, CartTypesToTakeOnAreTableValuesOnly) {
  auto& proxy = BiaoProxy::getInstance();
  // Starts at 2 so that the 0 below must have been taken from the reply.
  proxy.thenDartNum = 2;
  server.setNextAnswer("selectAcceptExpressList",
                       reply({{"acceptList", json::array({881001, 0, 999, "881004"})}, {"acceptNum", 0}}));
  proxy.sendSelectAcceptExpressList();
  ASSERT_TRUE(runUntil([&] { return !athletics.seen.empty(); }));
  EXPECT_EQ(athletics.last(), "updata_thenDart_list");
  ASSERT_TRUE(proxy.thenDartArr);
  // The ids 0 and 999 are dropped because the table has no such type, while the id sent as the
  // text "881004" is accepted like a number.
  ASSERT_EQ(proxy.thenDartArr->size(), 2u);
  EXPECT_EQ((*proxy.thenDartArr)[0]->expressTId, 881001);
  EXPECT_EQ((*proxy.thenDartArr)[0]->expressId, 0);
  EXPECT_EQ((*proxy.thenDartArr)[1]->expressTId, 881004);
  EXPECT_EQ(proxy.thenDartNum, 0) << "0 acceptances left is taken as sent";

  // The test server's own answer: the accept takes one acceptance.
  proxy.sendSelectAcceptExpressList();
  // No answer is queued from here on, so the server keeps its own count: 3 acceptances at first
  // and 2 after the accept.
  ASSERT_TRUE(runUntil([&] { return athletics.seen.size() == 2; }));
  EXPECT_EQ(proxy.thenDartNum, 3);
  proxy.sendAcceptExpress(Payload().with("expressTId", 881002));
  ASSERT_TRUE(runUntil([&] { return athletics.seen.size() == 3; }));
  EXPECT_EQ(proxy.thenDartNum, 2);
  const auto sent = server.requestsFor("acceptExpress");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].body.value("expressTId", 0), 881002);
}

TEST_F(EscortState, TheRaidAndTheReportReplayOpenTheBattleAsReplaysAndReturnToTheirLists) {
  connectFightHooks();
  struct Case {
    int kind;
    const char* key;
    int value;
    const char* interfaceName;
    const char* back;
  };
  // Both kinds follow the same path and differ in the request they send, the id field it carries
  // and the list they return to.
  for (const Case& c : {Case{6, "rivalId", 800101, "fightRobPvp", "athletics_jiebiao_list_view"},
                        Case{8, "infoId", 5101, "showExpressInfo", "athletics_biao_report_view"}}) {
    SCOPED_TRACE(c.kind);
    // The signals of the previous case are dropped, or the wait below would end at once on its
    // leftovers.
    scenes.seen.clear();
    resetFight();
    FightTypeObject fight;
    fight.type = c.kind;
    fight.startType = 2;
    fight.name = c.kind == 6 ? "劫镖" : "战报录像";
    fight.data = Payload().with(c.key, c.value);
    AppModelList::getInstance().cdataModel().teamListNum = 1;
    FightProxy::getInstance().startOneFight(fight);
    // The check for an empty record comes first, because last() is meaningful only when a signal
    // has been seen.
    ASSERT_TRUE(runUntil([&] { return !scenes.seen.empty() && scenes.last() == "scenes_fight_view"; }));
    const json& data = scenes.seen.back().value("data");
    EXPECT_EQ(data.value("type", 0), 2);
    EXPECT_EQ(data.value("isAuto", 0), 1);
    EXPECT_EQ(data["round"][0].value("b4", ""), "30000001;30000002");
    const auto sent = server.requestsFor(c.interfaceName);
    ASSERT_FALSE(sent.empty());
    // The id placed in the fight's data must arrive at the interface of this kind under the same
    // key.
    EXPECT_EQ(sent.back().body.value(c.key, 0), c.value);

    const FightProxy::Kind* kind = FightProxy::getInstance().kind(c.kind);
    // Stops the test if the kind is not registered or has no way back, since the next line calls
    // it.
    ASSERT_TRUE(kind && kind->back);
    // The way back is called directly, so the battle does not have to be played to its end.
    kind->back(fight, nullptr, FightProxy::BackCause{});
    EXPECT_EQ(scenes.last(), "scenes_athletics_view");
    // The scene is the same for both kinds; eName tells it which list to open.
    EXPECT_EQ(scenes.seen.back().value("data").value("eName", ""), c.back);
  }
}

TEST_F(EscortState, LogoutForgetsThePlayersCartsAndCountersButKeepsTheTable) {
  auto& proxy = BiaoProxy::getInstance();
  // Every value is given some content first, so that the checks after the logout cannot pass on
  // defaults. The emplaced arrays are empty but present, which differs from having no value.
  proxy.jiebiaoArr = proxy.runningCartsOf(json::array({{{"expressTId", 881001}}}));
  proxy.tuobiaoArr.emplace();
  proxy.thenDartArr.emplace();
  proxy.biaoReportArr.emplace();
  proxy.jiebiaoNum = 3;
  proxy.jiebiaoBuyNum = 2;
  proxy.thenDartNum = 1;
  // The proxy is not called directly here: logging out through the data model has to reach it.
  AppModelList::getInstance().cdataModel().bowOut();
  EXPECT_FALSE(proxy.jiebiaoArr);
  EXPECT_FALSE(proxy.tuobiaoArr);
  EXPECT_FALSE(proxy.thenDartArr);
  EXPECT_FALSE(proxy.biaoReportArr);
  // The counters were 3, 2 and 1, and one sum checks that all of them are back at 0.
  EXPECT_EQ(proxy.jiebiaoNum + proxy.jiebiaoBuyNum + proxy.thenDartNum, 0);
  // The cart table is shipped data and not the player's, so it stays loaded for the next login.
  EXPECT_EQ(proxy.getBiaocheList().size(), 8u);
}

}  // namespace
}  // namespace dorvane
