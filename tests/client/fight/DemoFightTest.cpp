// The demonstration fight from the tutorial's type-2 step to the battle's opening, against the
// in-process test server: what "tutorialFightShow" sends, what the battle receives, and the
// refusals (an error text over parted clouds; 990 back to a login that carries no stale fight).

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "application/controller/result/UserAreaController.h"
#include "application/controller/result/UserLoginController.h"
#include "application/model/fight/FightHooks.h"
#include "application/view/ui/components/notice/NoticeManager.h"
#include "tests/client/account/AccountTestSupport.h"
#include "tests/client/fight/FightTestSupport.h"

namespace dorvane {
namespace {

using json = nlohmann::json;
using namespace dorvane::testing;

class DemoFight : public AccountTest {
 protected:
  void SetUp() override {
    AccountTest::SetUp();
    resetFight();
    loadFightTables();
    connectFightHooks();
    json paths = json::object();
    for (const char* name : {"login", "selServer", "tutorialFightShow"}) paths[name] = name;
    GameConfig::getInstance().setHttpInterface(paths);
    logIn();
  }
  void TearDown() override {
    resetFight();
    AccountTest::TearDown();
  }
  void logIn() {
    std::make_shared<UserLoginController>()->start(Payload(json{{"name", "tester01"}, {"pwd", "secret01"}}));
    ASSERT_TRUE(runUntilIdle());
    GameConfig::getInstance().areaid = 8001;
    std::make_shared<UserAreaController>()->start(Payload(json{{"accId", 1001}, {"serverId", 8001}}));
    ASSERT_TRUE(runUntilIdle());
    NoticeManager::getInstance().show(false);
  }
  void refuseWith(int id) { server.setFixture("fight-demo", {{"refuse", id}}); }

  ScreenLog fights{GameSignals::scenesViewSignal};
};

TEST_F(DemoFight, TheDemoSendsOnlyThePlayerAndOpensTheFixedReplay) {
  TutorialProxy::getInstance().showFightDemoFun();
  ASSERT_TRUE(FightProxy::getInstance().currentFightType);
  EXPECT_EQ(FightProxy::getInstance().currentFightType->name, "新手引导高级战斗");
  // Nothing leaves until the clouds have closed.
  driver.runFrames(20);
  EXPECT_EQ(server.requestCount("tutorialFightShow"), 0u);
  ASSERT_TRUE(runUntil([&] { return server.requestCount("tutorialFightShow") == 1 && idle(); }));
  json body = lastBody("tutorialFightShow");
  EXPECT_EQ(body["uId"], 80011);
  EXPECT_EQ(body["tId"], GameConfig::getInstance().tid);
  body.erase("uId"), body.erase("tId"), body.erase("key");
  EXPECT_TRUE(body.empty()) << body.dump();

  ASSERT_FALSE(fights.names.empty());
  EXPECT_EQ(fights.names.back(), "scenes_fight_view");
  const json reply = fights.payloads.back().value("data");
  EXPECT_EQ(reply["isAuto"], 1);
  EXPECT_EQ(reply["type"], 2);
  ASSERT_EQ(reply["round"].size(), 5u);
  EXPECT_EQ(reply["round"][0]["b4"], "30000001;30000002");
  EXPECT_EQ(reply["round"][4]["f2"], 938);
  EXPECT_TRUE(prompts.entries.empty());
}

TEST_F(DemoFight, ARefusalAboveAThousandShowsItsTextOverPartingClouds) {
  refuseWith(300003);
  TutorialProxy::getInstance().showFightDemoFun();
  ASSERT_TRUE(runUntil([&] { return server.requestCount("tutorialFightShow") == 1 && idle(); }));
  EXPECT_EQ(prompts.texts(), std::vector<std::string>{"查找好友名字不能为空"});
  ASSERT_TRUE(LoadingCloud::current());
  EXPECT_EQ(LoadingCloud::current()->state(), LoadingCloud::Opening);
  EXPECT_FALSE(GameConfig::getInstance().loadFight);
  ASSERT_TRUE(runUntil([] { return !LoadingCloud::current(); }, 120));
  EXPECT_EQ(std::count(fights.names.begin(), fights.names.end(), "scenes_fight_view"), 0);
}

TEST_F(DemoFight, ARefusalOf990LeadsToALoginThatCarriesNoStaleFight) {
  refuseWith(990);
  TutorialProxy::getInstance().showFightDemoFun();
  ASSERT_TRUE(runUntil([&] { return server.requestCount("tutorialFightShow") == 1 && idle(); }));
  ASSERT_EQ(prompts.texts(), std::vector<std::string>{kReLoginText});
  // The fight is called off under the box (the hall, the clouds parting); its OK still leads to
  // the login.
  EXPECT_FALSE(GameConfig::getInstance().loadFight);
  EXPECT_FALSE(GameConfig::getInstance().loadFightErrorFun);
  EXPECT_EQ(fights.names.back(), "scenes_main_view");
  prompts.entries[0].record->callOk();
  EXPECT_EQ(fights.names.back(), "scenes_login_view");
  EXPECT_FALSE(LoadingCloud::current()) << "the login screen drops the clouds";
  EXPECT_FALSE(GameConfig::getInstance().loadFight);
  EXPECT_FALSE(GameConfig::getInstance().loadFightErrorFun);

  // A wrong password now shows its own text and nothing of the fight.
  prompts.entries.clear();
  std::make_shared<UserLoginController>()->start(Payload(json{{"name", "tester01"}, {"pwd", "wrong"}}));
  ASSERT_TRUE(runUntilIdle());
  EXPECT_EQ(prompts.texts(), std::vector<std::string>{"用户名或密码不正确"});

  logIn();
  EXPECT_FALSE(GameConfig::getInstance().loadFight);
}

}  // namespace
}  // namespace dorvane
