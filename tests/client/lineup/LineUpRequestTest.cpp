// The line-up, strengthening, icon and star requests against the in-process test server: what
// each sends, what the model holds after the reply, and which screen the reply asks for.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "application/controller/result/UserAreaController.h"
#include "application/controller/result/UserLoginController.h"
#include "application/model/ArmedProxy.h"
#include "application/model/CardProxy.h"
#include "application/model/StarProxy.h"
#include "application/model/StrengProxy.h"
#include "application/model/TeamProxy.h"
#include "tests/client/account/AccountTestSupport.h"
#include "tests/client/scenes/SceneFixture.h"

namespace dorvane {
namespace {

using json = nlohmann::json;
using namespace dorvane::testing;

// Every test begins logged in on server 8001 with the player data the test server sent. A test
// calls a proxy, waits until the traffic is idle, and then compares three things: the body the
// server received, the records in the model, and the view request caught by team. Where the
// server's own answer would not do, setNextAnswer scripts the reply to the next call of that
// interface.
class LineUpRequests : public AccountTest {
 protected:
  void SetUp() override {
    AccountTest::SetUp();
    // Each interface gets its own name as its path, so the same string serves in lastBody,
    // requestCount and setNextAnswer. The odd spellings are the real keys and must stay as they
    // are.
    json paths = json::object();
    for (const char* name : {"login", "selServer", "updateLayout", "removeLayout", "updatEquip", "removeEquip",
                             "autoCardLayout", "autoEquipLayout", "upBiaoshi", "upEquip", "upBiaoshiLevel",
                             "sellCard", "updateIcon"})
      paths[name] = name;
    GameConfig::getInstance().setHttpInterface(paths);
    enter();
  }
  void TearDown() override {
    // The star proxy is a singleton, so its state is dropped here before the base fixture takes
    // the rest down.
    StarProxy::getInstance().dispose();
    AccountTest::TearDown();
  }

  // Logs in and then picks the area, waiting for each reply before the next step. A failed ASSERT
  // in here leaves only this function: in SetUp that makes gtest skip the test body, but a test
  // that calls enter itself carries on after the failure.
  void enter() {
    std::make_shared<UserLoginController>()->start(Payload(json{{"name", "tester01"}, {"pwd", "secret01"}}));
    ASSERT_TRUE(runUntilIdle());
    GameConfig::getInstance().areaid = 8001;
    std::make_shared<UserAreaController>()->start(Payload(json{{"accId", 1001}, {"serverId", 8001}}));
    ASSERT_TRUE(runUntilIdle());
    NoticeManager::getInstance().show(false);
    // Later tests compare the tid in the request bodies with this value, which would prove little
    // if it were empty.
    ASSERT_FALSE(GameConfig::getInstance().tid.empty());
  }
  // These lookups are static so that the capture-free lambdas in the case table can use them.
  static CDataModel& model() { return AppModelList::getInstance().cdataModel(); }
  static CardPtr card(double id) { return model().getCard(id); }
  static EquipPtr equip(double id) { return model().getEquip(id); }

  // Records the requests on teamViewSignal. As a member it exists before SetUp, so it listens
  // during the login too.
  Requests team{GameSignals::teamViewSignal};
};

TEST_F(LineUpRequests, PlacingACardInAnOccupiedSlotTakesTheOldCardOut) {
  // Both records must exist before they are dereferenced; card 1 holds slot 1 and card 11 is the
  // newcomer.
  ASSERT_TRUE(card(1) && card(11));
  EXPECT_EQ(card(1)->teamIndex, 1);
  TeamProxy::getInstance().teamPlayedServer(Payload().with("userCardId", 11).with("pos", 1));
  ASSERT_TRUE(runUntilIdle());
  json body = lastBody("updateLayout");
  EXPECT_EQ(body["uId"], 80011);
  EXPECT_EQ(body["tId"], GameConfig::getInstance().tid);
  EXPECT_EQ(body["userCardId"], 11);
  EXPECT_EQ(body["pos"], 1);
  // Counting the keys catches extra fields that the single comparisons above would let pass.
  EXPECT_EQ(body.size(), 5u) << body.dump();
  EXPECT_EQ(card(1)->teamIndex, 0);
  EXPECT_EQ(card(11)->teamIndex, 1);
  // Compares pointers: the slot must hold the very record that the model keeps under id 11, not a
  // copy.
  EXPECT_EQ(model().teamList.at(1), card(11));
  ASSERT_EQ(team.seen.size(), 1u);
  EXPECT_EQ(team.seen[0].name(), "team_list_view");
  EXPECT_EQ(team.seen[0].value("data"), (json{{"index", 1}, {"card", 11}}));
  EXPECT_TRUE(prompts.entries.empty());
}

TEST_F(LineUpRequests, EachLineUpRequestSendsItsFieldsAndRebuildsTheScreenOnItsSlot) {
  // One row per request: the interface name, the call, the fields expected in the body, the data
  // expected with the view request, and a check that the model took the reply over.
  struct Case {
    const char* iface;
    std::function<void()> start;
    json fields;
    json screen;
    std::function<bool()> applied;
  };
  const Case cases[] = {
      {"removeLayout", [] { TeamProxy::getInstance().teamRemoveCardServer(Payload().with("userCardId", 0).with("pos", 1)); },
       {{"userCardId", 0}, {"pos", 1}}, {{"index", 1}, {"card", 0}}, [] { return card(1)->teamIndex == 0; }},
      {"updatEquip",
       [] { TeamProxy::getInstance().teamEquipServer(Payload().with("userCardId", 116).with("layout_line", 2).with("layout_pos", 3)); },
       {{"userCardId", 116}, {"layout_line", 2}, {"layout_pos", 3}}, {{"index", 2}, {"place", 3}, {"equip", 116}},
       [] { return equip(116)->layout_line == 2 && equip(116)->layout_pos == 3; }},
      {"removeEquip",
       [] { TeamProxy::getInstance().teamRemoveEquipServer(Payload().with("userCardId", 101).with("layout_line", 1).with("layout_pos", 2)); },
       {{"userCardId", 101}, {"layout_line", 1}, {"layout_pos", 2}}, {{"equip", 101}, {"place", 2}, {"index", 1}},
       [] { return equip(101)->layout_line == 0; }},
      {"autoCardLayout", [] { TeamProxy::getInstance().yiJianTeamPlayedServer(); }, json::object(), nullptr,
       [] { return model().teamList.count(1) && model().teamList.count(4) && model().teamList.count(5); }},
      {"autoEquipLayout", [] { TeamProxy::getInstance().yiJianTeamEquipServer(Payload().with("layout_line", 3)); },
       {{"layout_line", 3}}, {{"index", 3}}, [] { return model().getTeamLineEquip(3)->size() == 3u; }},
  };
  // The rows share one session and build on each other. The first empties slot 1, for instance,
  // and the fourth expects the automatic line-up to have filled it again, so their order matters.
  for (const auto& c : cases) {
    // Leaves only this row's view request in the log, as the size check below expects exactly one.
    team.seen.clear();
    c.start();
    ASSERT_TRUE(runUntilIdle()) << c.iface;
    json body = lastBody(c.iface);
    EXPECT_EQ(body["uId"], 80011) << c.iface;
    for (auto it = c.fields.begin(); it != c.fields.end(); ++it) EXPECT_EQ(body[it.key()], it.value()) << c.iface;
    // Three common fields accompany every request: removeLayout with two fields of its own has 5
    // keys, autoCardLayout with none has 3.
    EXPECT_EQ(body.size(), c.fields.size() + 3) << c.iface << " " << body.dump();
    ASSERT_EQ(team.seen.size(), 1u) << c.iface;
    EXPECT_EQ(team.seen[0].value("data"), c.screen) << c.iface;
    EXPECT_TRUE(c.applied()) << c.iface << " was not applied";
  }
  EXPECT_TRUE(prompts.entries.empty());
}

TEST_F(LineUpRequests, WearingOnAnOccupiedPlaceTakesTheOldPieceOff) {
  ASSERT_EQ(model().getTeamPosEquip(1, 2), equip(101));
  TeamProxy::getInstance().teamEquipServer(Payload().with("userCardId", 111).with("layout_line", 1).with("layout_pos", 2));
  ASSERT_TRUE(runUntilIdle());
  // Nobody asked for 101 to be removed; the reply to the single wear request has to clear both its
  // line and its place.
  EXPECT_EQ(equip(101)->layout_line, 0);
  EXPECT_EQ(equip(101)->layout_pos, 0);
  EXPECT_EQ(model().getTeamPosEquip(1, 2), equip(111));
}

TEST_F(LineUpRequests, ARefusedPlacementChangesNothingAndTakesTheDefaultRoute) {
  // A result other than 0 is a refusal. The model stays as it was, no screen is asked for, and the
  // player gets exactly one prompt.
  server.setNextAnswer("updateLayout", {{"result", 700006}, {"data", json::object()}});
  TeamProxy::getInstance().teamPlayedServer(Payload().with("userCardId", 11).with("pos", 1));
  ASSERT_TRUE(runUntilIdle());
  EXPECT_EQ(card(1)->teamIndex, 1);
  EXPECT_TRUE(team.seen.empty());
  EXPECT_EQ(prompts.texts().size(), 1u);
}

TEST_F(LineUpRequests, TheServerRefusesALineUpRequestNamingAnotherPlayer) {
  // Only the client's copy of the id changes; the session still belongs to player 80011.
  model().userObject->uId = 80031;
  TeamProxy::getInstance().teamPlayedServer(Payload().with("userCardId", 11).with("pos", 1));
  ASSERT_TRUE(runUntilIdle());
  // Shows that the request did go out, so the refusal came from the server and not from a check in
  // the client.
  EXPECT_EQ(server.requestCount("updateLayout"), 1u);
  EXPECT_TRUE(team.seen.empty());
  EXPECT_EQ(card(1)->teamIndex, 1);
}

TEST_F(LineUpRequests, ALineUpSurvivesTheNextLogin) {
  TeamProxy::getInstance().teamPlayedServer(Payload().with("userCardId", 14).with("pos", 2));
  ASSERT_TRUE(runUntilIdle());
  TeamProxy::getInstance().teamEquipServer(Payload().with("userCardId", 116).with("layout_line", 2).with("layout_pos", 3));
  ASSERT_TRUE(runUntilIdle());
  // Empties the model, which the next line confirms, so that whatever is found after the second
  // login must have come from the server.
  model().bowOut();
  EXPECT_TRUE(model().teamList.empty());
  enter();
  ASSERT_TRUE(card(14));
  EXPECT_EQ(card(14)->teamIndex, 2);
  EXPECT_EQ(model().getTeamPosEquip(2, 3), equip(116));
}

TEST_F(LineUpRequests, StrengtheningRemovesTheMaterialAndEmptiesTheCallersList) {
  // The scripted reply carries only the new money and says nothing about cards 12 and 13, so their
  // removal has to be done by the client.
  server.setNextAnswer("upBiaoshi", {{"result", 0}, {"data", {{"user", {{"money2", 4000}}}}}});
  // Shared with the request through the pointer, so the caller sees its own selection emptied
  // after success.
  auto chosen = std::make_shared<CDataModel::CopyList>(CDataModel::CopyList{card(12), card(13)});
  int returned = 0;
  StrengProxy::getInstance().sendPreviewOrFruit(
      Payload().with("upCardId", 11).withAny("data", Payload()
                                                         .with("type", "upBiaoshi")
                                                         .with("dataId", "12,13,")
                                                         .withAny("selectArr", chosen)
                                                         .withAny("returnFun", std::function<void()>([&] { ++returned; }))));
  ASSERT_TRUE(runUntilIdle());
  json body = lastBody("upBiaoshi");
  // This interface spells the key "uid", while the line-up requests use "uId".
  EXPECT_EQ(body["uid"], 80011);
  EXPECT_EQ(body["upCardId"], 11);
  EXPECT_EQ(body["upResourceId"], "12,13,");
  EXPECT_FALSE(card(12));
  EXPECT_FALSE(card(13));
  EXPECT_TRUE(card(11));
  EXPECT_TRUE(chosen->empty());
  EXPECT_EQ(returned, 1);
}

TEST_F(LineUpRequests, AStrengtheningWithoutAPathSendsNothingAndKeepsTheMaterial) {
  json paths = json::object();
  paths["upBiaoshi"] = "";
  // Replaces the whole path table, so after this line no other interface has a path either.
  GameConfig::getInstance().setHttpInterface(paths);
  auto chosen = std::make_shared<CDataModel::CopyList>(CDataModel::CopyList{card(12)});
  int returned = 0;
  StrengProxy::getInstance().sendPreviewOrFruit(
      Payload().with("upCardId", 11).withAny("data", Payload()
                                                         .with("type", "upBiaoshi")
                                                         .with("dataId", "12,")
                                                         .withAny("selectArr", chosen)
                                                         .withAny("returnFun", std::function<void()>([&] { ++returned; }))));
  // There is no reply to wait for, so a few frames are run to give a wrongly sent request the
  // chance to reach the server's log.
  driver.runFrames(10);
  EXPECT_EQ(server.requestCount("upBiaoshi"), 0u);
  EXPECT_TRUE(card(12));
  EXPECT_EQ(chosen->size(), 1u);
  // The caller is not told of success, and its selection stays filled.
  EXPECT_EQ(returned, 0);
}

TEST_F(LineUpRequests, BreakThroughAndSaleOnlyCallBack) {
  server.setNextAnswer("upBiaoshiLevel", {{"result", 0}, {"data", {{"user", {{"money2", 4000}}}}}});
  int broke = 0, sold = 0;
  StrengProxy::getInstance().sendBreak(Payload().with("upCardId", 11).with("upResourceId", 12).withAny(
      "returnFun", std::function<void()>([&] { ++broke; })));
  ASSERT_TRUE(runUntilIdle());
  EXPECT_EQ(lastBody("upBiaoshiLevel")["upResourceId"], 12);
  server.setNextAnswer("sellCard", {{"result", 0}, {"data", {{"user", {{"money2", 4500}}}}}});
  StrengProxy::getInstance().sendSell(
      Payload().with("cards", "13,112,").withAny("completeFun", std::function<void()>([&] { ++sold; })));
  ASSERT_TRUE(runUntilIdle());
  json body = lastBody("sellCard");
  EXPECT_EQ(body["cards"], "13,112,");
  // The callback travels in the same payload as the card list and must be left out of the body.
  EXPECT_FALSE(body.contains("completeFun"));
  EXPECT_EQ(broke, 1);
  EXPECT_EQ(sold, 1);
  EXPECT_TRUE(card(12) && card(13)) << "the screens remove what was consumed or sold";
}

TEST_F(LineUpRequests, TheIconChangeIsAppliedAndARefusalShowsNoPrompt) {
  ArmedProxy::getInstance().sendChangeHead(Payload().with("icon", 10600101));
  ASSERT_TRUE(runUntilIdle());
  EXPECT_EQ(model().userObject->icon, 10600101);
  // The key is "tid" here, unlike the "tId" of the line-up requests.
  EXPECT_EQ(lastBody("updateIcon")["tid"], GameConfig::getInstance().tid);
  // The same refusal code that gives one prompt for a placement must stay silent here, and the
  // icon keeps the value of the first, accepted change.
  server.setNextAnswer("updateIcon", {{"result", 700006}, {"data", json::object()}});
  ArmedProxy::getInstance().sendChangeHead(Payload().with("icon", 10600104));
  ASSERT_TRUE(runUntilIdle());
  EXPECT_TRUE(prompts.entries.empty());
  EXPECT_EQ(model().userObject->icon, 10600101);
}

TEST_F(LineUpRequests, TheStarPopupOpensEveryTimeWithoutTheNetworkAndLogoutForgetsTheAsk) {
  Requests popups(GameSignals::popupViewSignal);
  // The login in SetUp has already filled the log, so it is cleared for the later check that it is
  // empty.
  server.clearLog();
  StarProxy::getInstance().sendGetStar();
  EXPECT_TRUE(StarProxy::getInstance().isTrue);
  // The flag is already set by the first ask, yet the popup has to open again.
  StarProxy::getInstance().sendGetStar();
  EXPECT_EQ(popups.names(), (std::vector<std::string>{"popup_star_view", "popup_star_view"}));
  driver.runFrames(5);
  EXPECT_TRUE(server.requests().empty());
  model().bowOut();
  EXPECT_FALSE(StarProxy::getInstance().isTrue);
}

}  // namespace
}  // namespace dorvane
