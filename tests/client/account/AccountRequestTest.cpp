// Login, registration, quick registration, entering a server area and creating a role, against
// the in-process test server: what each leaves in the configuration, the login file and the
// credential store, which screens open, and where the error ids go.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "application/controller/result/AccountSteps.h"
#include "application/controller/result/UserAreaController.h"
#include "application/controller/result/UserLoginController.h"
#include "application/controller/result/UserLoginImeiController.h"
#include "application/controller/result/UserRegisterController.h"
#include "application/controller/result/UserRoleController.h"
#include "application/platform/ChannelAdapter.h"
#include "application/platform/ChannelTable.h"
#include "application/utils/connection/AnalyzeJson.h"
#include "application/utils/connection/LoginDataFile.h"
#include "tests/client/account/AccountTestSupport.h"

namespace dorvane {
namespace {

using json = nlohmann::json;
using namespace dorvane::testing;
using Ids = std::vector<int>;

// The shared pointer made here is a temporary, so this helper does not keep the request alive once
// start returns.
template <typename Request>
void start(const Payload& data) {
  std::make_shared<Request>()->start(data);
}

Payload loginData(const std::string& name, const std::string& pwd) {
  return Payload(json{{"name", name}, {"pwd", pwd}});
}

// Each call of the error callback appends its whole id list to seen. A test can therefore tell a
// callback that did not run from one that ran with an empty list, and can count the calls. The
// callback shares ownership of the vector.
Payload registration(const std::string& name, const std::string& pwd, const std::string& repwd,
                     std::shared_ptr<std::vector<Ids>> seen) {
  return Payload(json{{"type", 2}, {"name", name}, {"pwd", pwd}, {"repwd", repwd}})
      .withAny("errorFun", AccountSteps::ErrorIdsFun([seen](const Ids& ids) { seen->push_back(ids); }));
}

json loginFile() { return AnalyzeJson::getInstance().getObject(GameConfig::getInstance().loginPath); }

class AccountRequests : public AccountTest {
 protected:
  // Logs in to the fixture account; the server list comes with the reply.
  void logIn(const std::string& name = "tester01", const std::string& pwd = "secret01") {
    start<UserLoginController>(loginData(name, pwd));
    // A fatal assertion in a helper leaves the helper alone; the calling test goes on to its own
    // checks.
    ASSERT_TRUE(runUntilIdle());
  }
  // Picks a server as the list does (base address and areaid), then confirms it.
  void enterArea(int serverId, std::function<void()> returnFun = nullptr) {
    GameConfig::getInstance().areaid = serverId;
    Payload data(json{{"accId", GameConfig::getInstance().accId}, {"serverId", serverId}});
    // A function cannot be a JSON value, so it travels beside the data under its own key.
    if (returnFun) data.withAny("returnFun", std::function<void()>(std::move(returnFun)));
    start<UserAreaController>(data);
    ASSERT_TRUE(runUntilIdle());
  }
};

TEST_F(AccountRequests, ALoginRemembersTheNameInTheFileAndThePasswordInTheStore) {
  logIn();
  EXPECT_EQ(GameConfig::getInstance().accId, 1001);
  EXPECT_EQ(scenes.names, std::vector<std::string>{"scenes_area_view"});
  const json file = loginFile();
  // Comparing the whole object means that any further member, such as a stored password, fails the
  // test.
  EXPECT_EQ(file["login"], json({{"name", "tester01"}}));
  // Searches the raw text of the file, so the password would be found under whatever key it stood.
  EXPECT_EQ(readFile(roots.storage / GameConfig::getInstance().loginPath).find("secret01"), std::string::npos);
  EXPECT_EQ(LoginDataFile::rememberedLogin().pwd, "secret01");
  // The server list of the reply is in place for the next screen.
  EXPECT_NE(ServerProxy::getInstance().getServerItem(8001), nullptr);
  const json body = lastBody("login");
  EXPECT_EQ(body["name"], "tester01");
  EXPECT_EQ(body.size(), 3u);  // name, pwd, key
}

TEST_F(AccountRequests, AWrongPasswordShowsItsErrorTextAndRemembersNothing) {
  // The helper checks just that the client becomes idle, so it serves for a refused login too.
  logIn("tester01", "nottheone");
  EXPECT_EQ(prompts.texts(), std::vector<std::string>{"用户名或密码不正确"});
  EXPECT_TRUE(scenes.names.empty());
  EXPECT_EQ(GameConfig::getInstance().accId, 0);
  EXPECT_FALSE(loginFile().contains("login"));
}

TEST_F(AccountRequests, RegistrationErrorsReachTheScreenAsAList) {
  struct Case {
    const char* label;
    json answer;  // a one-shot reply, or null for the server's own check
    std::string name, pwd, repwd;
    Ids ids;
  };
  // The first two rows queue a ready-made reply, which fixes the form of "result" as a list or a
  // single number. The other two leave the answer to the test server, so their ids depend on the
  // names and passwords given.
  const Case cases[] = {
      {"two ids", {{"result", {100001, 100002}}, {"data", json::object()}}, "abc", "xyz", "xyz", {100001, 100002}},
      {"one id becomes a list", {{"result", 100004}, {"data", json::object()}}, "tester01", "secret01", "secret01",
       {100004}},
      {"the server's own checks", nullptr, "short", "longpass1", "longpass2", {100001, 100003}},
      {"an existing account", nullptr, "tester01", "longpass1", "longpass1", {100004}},
  };
  for (const auto& c : cases) {
    // The reply is used once, so it has to be queued again for each row that needs it, before the
    // request starts.
    if (!c.answer.is_null()) server.setNextAnswer("reg", c.answer);
    auto seen = std::make_shared<std::vector<Ids>>();
    start<UserRegisterController>(registration(c.name, c.pwd, c.repwd, seen));
    ASSERT_TRUE(runUntilIdle()) << c.label;
    // One call is expected even when there are two ids: the list arrives whole, not id by id.
    ASSERT_EQ(seen->size(), 1u) << c.label;
    EXPECT_EQ(seen->front(), c.ids) << c.label;
  }
  // Checked after the loop, so it covers all the rows: the errors went to the callback and not
  // also to a prompt, and no screen opened.
  EXPECT_TRUE(prompts.entries.empty());
  EXPECT_TRUE(scenes.names.empty());
}

TEST_F(AccountRequests, ARegistrationLogsTheNewAccountIn) {
  auto seen = std::make_shared<std::vector<Ids>>();
  start<UserRegisterController>(registration("newrider8", "longpass8", "longpass8", seen));
  ASSERT_TRUE(runUntilIdle());
  EXPECT_TRUE(seen->empty());
  // A lower bound is enough; the test does not depend on the exact id the server hands out.
  EXPECT_GT(GameConfig::getInstance().accId, 1002);
  EXPECT_EQ(scenes.names, std::vector<std::string>{"scenes_area_view"});
  EXPECT_EQ(loginFile()["login"]["name"], "newrider8");
  EXPECT_EQ(LoginDataFile::rememberedLogin().pwd, "longpass8");
  const json body = lastBody("reg");
  EXPECT_EQ(body["type"], 2);
  EXPECT_EQ(body["repwd"], "longpass8");
}

TEST_F(AccountRequests, AQuickRegistrationMakesTheBuildAGameAccountBuild) {
  // Starts from another value, so the 1 expected below must come from the request.
  GameConfig::getInstance().loginType = 0;
  start<UserLoginImeiController>(Payload(json{{"name", "quickrider"}}));
  ASSERT_TRUE(runUntilIdle());
  EXPECT_EQ(GameConfig::getInstance().loginType, 1);
  EXPECT_GT(GameConfig::getInstance().accId, 1002);
  EXPECT_EQ(scenes.names, std::vector<std::string>{"scenes_area_view"});
  EXPECT_EQ(loginFile()["login"]["name"], "quickrider");

  // The same name again: the first request has just registered it, so this one is refused with
  // 100004, the id an ordinary registration gets for an existing account.
  auto seen = std::make_shared<std::vector<Ids>>();
  start<UserLoginImeiController>(Payload(json{{"name", "quickrider"}}).withAny(
      "errorFun", AccountSteps::ErrorIdsFun([seen](const Ids& ids) { seen->push_back(ids); })));
  ASSERT_TRUE(runUntilIdle());
  EXPECT_EQ(*seen, std::vector<Ids>{{100004}});
}

TEST_F(AccountRequests, EnteringAnAreaFillsThePlayerAndOpensTheNoticeThenTheHall) {
  logIn();
  int returned = 0;
  // Capturing the local counter by reference works because enterArea waits until the client is
  // idle before it returns.
  enterArea(8001, [&] { ++returned; });
  auto& config = GameConfig::getInstance();
  const auto& user = AppModelList::getInstance().cdataModel().userObject;
  ASSERT_TRUE(user);
  EXPECT_EQ(user->uId, 80011);
  EXPECT_EQ(user->tutorialCompleted(), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(config.tid.size(), 32u);
  ASSERT_TRUE(config.initSystemInfo);
  EXPECT_EQ(returned, 1);
  EXPECT_EQ(LoginDataFile::recentServers(), std::vector<int>{8001});
  // Owned cards, equipment and the line-up came with the update block.
  EXPECT_FALSE(AppModelList::getInstance().cdataModel().cardArray.empty());
  EXPECT_FALSE(AppModelList::getInstance().cdataModel().teamList.empty());
  ASSERT_TRUE(NoticeManager::getInstance().isOpen());
  // The order matters here: while the notice is open the hall has not been asked for, and closing
  // the notice is what adds "scenes_main_view".
  EXPECT_EQ(scenes.names, std::vector<std::string>{"scenes_area_view"});
  NoticeManager::getInstance().show(false);
  EXPECT_EQ(scenes.names, (std::vector<std::string>{"scenes_area_view", "scenes_main_view"}));
}

TEST_F(AccountRequests, TheChosenAreaMovesToTheFrontOfTheRecentList) {
  logIn();
  struct Case {
    const char* label;
    json before;  // "areaArr" before, or null for none
    int serverId;
    std::vector<int> after;
  };
  // The second row shows that a known server is moved and not listed twice: 8001 goes from the
  // back to the front and 8002 follows it.
  const Case cases[] = {
      {"a fresh install", nullptr, 8001, {8001}},
      {"from the back", {8002, 8001}, 8001, {8001, 8002}},
      {"a new one", {8001}, 8002, {8002, 8001}},
  };
  for (const auto& c : cases) {
    // Reads the file and writes it back with just "areaArr" changed, so the login entry is still
    // there for the check that choosing an area preserves it.
    json file = loginFile();
    if (c.before.is_null()) file.erase("areaArr");
    else file["areaArr"] = c.before;
    AnalyzeJson::getInstance().writeObject(file, GameConfig::getInstance().loginPath);
    // 8002 has no role for this account: the refusal records it all the same.
    enterArea(c.serverId);
    EXPECT_EQ(LoginDataFile::recentServers(), c.after) << c.label;
    EXPECT_EQ(loginFile()["login"]["name"], "tester01") << c.label;
    // Closes the notice that a successful entry opens, so the next row does not start with it on
    // the screen.
    NoticeManager::getInstance().show(false);
  }
}

TEST_F(AccountRequests, AnAreaWithoutARoleOpensRoleCreation) {
  logIn();
  enterArea(8002);
  EXPECT_EQ(areas.names, std::vector<std::string>{"role_scenes_list_view"});
  EXPECT_EQ(LoginDataFile::recentServers(), std::vector<int>{8002});
  // A missing role is a refusal by the server, yet it leads to the role screens and shows no error
  // text.
  EXPECT_TRUE(prompts.entries.empty());
  EXPECT_FALSE(NoticeManager::getInstance().isOpen());
}

TEST_F(AccountRequests, AnotherRefusalShowsItsTextAndLeavesTheListOpen) {
  logIn();
  int returned = 0;
  // Area 8001 has a role and would normally let the player in, so this reply alone makes the
  // difference. Unlike a missing role, this refusal leaves the recent list empty.
  server.setNextAnswer("selServer", {{"result", 300003}, {"data", json::object()}});
  enterArea(8001, [&] { ++returned; });
  EXPECT_EQ(prompts.texts(), std::vector<std::string>{"查找好友名字不能为空"});
  EXPECT_EQ(returned, 0);
  EXPECT_TRUE(areas.names.empty());
  EXPECT_TRUE(LoginDataFile::recentServers().empty());
}

TEST_F(AccountRequests, AnAreaUnderMaintenanceOrNotListedIsNotSent) {
  logIn();
  // Empties the log after the login, so the counts below cover the area choices alone.
  server.clearLog();
  for (int serverId : {8003, 9999}) {
    enterArea(serverId);
    // The request must be held back on the client, which is why the server's count is checked and
    // not the screens alone.
    EXPECT_EQ(server.requestCount("selServer"), 0u) << serverId;
  }
  EXPECT_TRUE(prompts.entries.empty());
  EXPECT_TRUE(LoginDataFile::recentServers().empty());
}

TEST_F(AccountRequests, AutomaticFightingOpensWhenTheAreaAllowsItAtThePlayersVipLevel) {
  struct Case {
    const char* label;
    int state, rank, vip;
    bool open;
  };
  // The rows pin down the rule: the area's state must be on and its rank must not exceed the
  // player's VIP level. Equal levels, 3 and 3, still open it. In the last row level 9 is well
  // above rank 0, so the state alone keeps it closed.
  const Case cases[] = {
      {"allowed, VIP above", 1, 2, 3, true},
      {"allowed, VIP equal", 1, 3, 3, true},
      {"allowed, VIP below", 1, 4, 3, false},
      {"switched off", 0, 0, 9, false},
  };
  logIn();
  for (const auto& c : cases) {
    auto& config = GameConfig::getInstance();
    // Cleared for each row, since the first two rows turn it on and the value would otherwise
    // carry over into the rows that expect false.
    config.isOpenAutoFight = false;
    // The rules before the choice allow nothing: what opens it is the chosen area's.
    config.initSystemInfo = std::make_shared<SystemObject>();
    config.setSystem(std::make_shared<engine::XmlDocument>(engine::XmlDocument::parse(
        "<configs><config configId=\"8001\" vitTime=\"600\" autoFightState=\"" + std::to_string(c.state) +
        "\" autoFightRank=\"" + std::to_string(c.rank) + "\"/></configs>")));
    server.withState([&](testserver::GameState& state) {
      // Two different ranks meet here: the one in the player's record is the VIP level, while
      // autoFightRank above is the level the area asks for. The record is changed before the area
      // is entered, so the reply already carries it.
      state.playerData(*state.findRole(1001, 8001))["user"]["rank"] = c.vip;
    });
    enterArea(8001);
    EXPECT_EQ(config.isOpenAutoFight, c.open) << c.label;
    NoticeManager::getInstance().show(false);
  }
}

// Stands for the UC adapter: records the role it is handed.
class RoleReportSpy : public ChannelAdapter {
 public:
  // The list is shared with the test because the adapter itself is handed over as a unique
  // pointer, out of the test's reach.
  explicit RoleReportSpy(std::shared_ptr<std::vector<json>> reports) : reports_(std::move(reports)) {}
  int code() const override { return 11; }
  void submitExtendData(long long roleId, const std::string& roleName, int roleLevel, int zoneId,
                        const std::string& zoneName) override {
    // The five arguments become one JSON array in parameter order, so a test can compare a whole
    // report at once.
    reports_->push_back({roleId, roleName, roleLevel, zoneId, zoneName});
  }

 private:
  std::shared_ptr<std::vector<json>> reports_;
};

TEST_F(AccountRequests, AUcBuildReportsTheRoleAfterEachServerChoiceOnly) {
  auto reports = std::make_shared<std::vector<json>>();
  // Empties the table first, then registers the spy under 11, the same number its code() returns
  // and loginType is set to below.
  ChannelTable::getInstance().reset();
  ChannelTable::getInstance().registerAdapter(11, [reports] { return std::make_unique<RoleReportSpy>(reports); });
  logIn();
  // Set after the login and before the area is chosen, so the login itself runs under the earlier
  // type.
  GameConfig::getInstance().loginType = 11;
  enterArea(8001);
  ASSERT_EQ(reports->size(), 1u);
  EXPECT_EQ(reports->front(), json({80011, "试剑客", 1, 8001, "青龙镖局"}));
  NoticeManager::getInstance().show(false);

  // Role creation reports nothing.
  enterArea(8002);
  start<UserRoleController>(Payload(json{{"gender", 0}, {"name", "新来的镖师"}}));
  ASSERT_TRUE(runUntilIdle());
  // Still the one report from 8001: neither the choice of 8002, where the account has no role yet,
  // nor the creation of the role added another.
  EXPECT_EQ(reports->size(), 1u);
  // The table is a singleton that outlives the test, so the spy has to be taken out again.
  ChannelTable::getInstance().reset();
}

TEST_F(AccountRequests, CreatingARoleClosesTheRoleScreensAndOpensTheNotice) {
  logIn();
  enterArea(8002);
  // Entering 8002 has just recorded the opening of the role screens; clearing that leaves the
  // closing as the single name expected later.
  areas.names.clear();
  auto seen = std::make_shared<std::vector<Ids>>();
  start<UserRoleController>(Payload(json{{"gender", 1}, {"name", "新来的女侠"}})
                                .withAny("errorFun", AccountSteps::ErrorIdsFun([seen](const Ids& ids) {
                                  seen->push_back(ids);
                                })));
  ASSERT_TRUE(runUntilIdle());
  EXPECT_TRUE(seen->empty());
  const auto& user = AppModelList::getInstance().cdataModel().userObject;
  EXPECT_EQ(user->uName, "新来的女侠");
  EXPECT_EQ(user->serverId, 8002);
  EXPECT_EQ(areas.names, std::vector<std::string>{"role_scenes_close"});
  EXPECT_EQ(GameConfig::getInstance().tid.size(), 32u);
  ASSERT_TRUE(NoticeManager::getInstance().isOpen());
  NoticeManager::getInstance().show(false);
  EXPECT_EQ(scenes.names.back(), "scenes_main_view");
  // The test passed in just a gender and a name, so the account and server ids in the body were
  // filled in by the client from the earlier steps.
  const json body = lastBody("creatUser");
  EXPECT_EQ(body["accId"], 1001);
  EXPECT_EQ(body["serverId"], 8002);
  EXPECT_EQ(body["gender"], 1);
}

TEST_F(AccountRequests, RoleNameRefusalsReachTheScreenAsAList) {
  logIn();
  enterArea(8002);
  struct Case {
    std::string name;
    Ids ids;
  };
  // Two separate refusals: the first name gets 100009 with no preparation, while the second gets
  // 100008 because it is already taken on this area.
  const Case cases[] = {{"GM大侠", {100009}}, {"试剑客", {100008}}};
  // The fixture role's name on its own area is taken; put one on 8002 first.
  server.withState([](testserver::GameState& state) { state.addRole(1002, 8002, "试剑客", 0); });
  for (const auto& c : cases) {
    auto seen = std::make_shared<std::vector<Ids>>();
    start<UserRoleController>(Payload(json{{"gender", 0}, {"name", c.name}})
                                  .withAny("errorFun", AccountSteps::ErrorIdsFun([seen](const Ids& ids) {
                                    seen->push_back(ids);
                                  })));
    ASSERT_TRUE(runUntilIdle()) << c.name;
    // Compares with a vector holding one list, so it checks both the ids and that the callback ran
    // exactly once.
    EXPECT_EQ(*seen, std::vector<Ids>{c.ids}) << c.name;
  }
  EXPECT_TRUE(prompts.entries.empty());
  EXPECT_FALSE(NoticeManager::getInstance().isOpen());
}

TEST_F(AccountRequests, ErrorIdsAreReadFromEveryFormTheServerUses) {
  struct Case {
    json error;
    Ids ids;
  };
  // An id may come as a number, as digits in a text or in a list mixing both. List entries that
  // are not ids, such as null or "x", are dropped and the rest kept. A null "eid" and a null error
  // both give an empty list.
  const Case cases[] = {
      {{{"eid", 100004}}, {100004}},
      {{{"eid", "100004"}}, {100004}},
      {{{"eid", {100001, "100002"}}}, {100001, 100002}},
      {{{"eid", {100001, nullptr, "x"}}}, {100001}},
      {{{"eid", nullptr}}, {}},
      {json(), {}},
  };
  for (const auto& c : cases) EXPECT_EQ(AccountSteps::errorIds(c.error), c.ids) << c.error.dump();
}

TEST_F(AccountRequests, AnInterfaceWithoutAPathSendsNothing) {
  // The name and password are the ones that log in elsewhere in these tests, so the empty path is
  // the reason nothing is sent. The client must still become idle and not wait for a reply.
  GameConfig::getInstance().setHttpInterface({{"login", ""}});
  start<UserLoginController>(loginData("tester01", "secret01"));
  ASSERT_TRUE(runUntilIdle());
  EXPECT_EQ(server.requestCount("login"), 0u);
  EXPECT_TRUE(scenes.names.empty());
}

}  // namespace
}  // namespace dorvane
