// The nine channel login verifications: the body each sends and the order its key signs, the login
// host, and how each tells its adapter's callback of the outcome.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "application/controller/result/baidu/UserBaiDuLoginController.h"
#include "application/controller/result/downjoy/UserDownJoyLoginController.h"
#include "application/controller/result/iapppay/UserIapppayLoginController.h"
#include "application/controller/result/miuisdk/UserMiuiLoginController.h"
#include "application/controller/result/ninesdk/UserNineLoginController.h"
#include "application/controller/result/snail/UserSnailLoginController.h"
#include "application/controller/result/uc/UserUcLoginController.h"
#include "application/controller/result/wan/UserWanLoginController.h"
#include "application/controller/result/wdjsdk/UserWdjLoginController.h"
#include "engine/data/Md5.h"
#include "tests/client/account/AccountTestSupport.h"

namespace dorvane {
namespace {

using json = nlohmann::json;
using namespace dorvane::testing;

// One table drives the tests: each row pairs a request starter with its input, the body and
// signing order expected at the server, and what the callback should hear. startWith hangs a
// callback of the row's kind on the payload, starts the request and returns a shared log, which a
// test reads once runUntilIdle has let the reply through. Two tests walk the whole table and the
// others pick rows by index, so the order of the rows matters. Results are read from the server's
// request log, the account id in the GameConfig singleton and the scene names the fixture records.
enum class Callback { Flag, Plain, None };

struct Channel {
  const char* label;
  std::function<void(const Payload&)> start;
  std::string interfaceName;
  // What the adapter hands over.
  json data;
  // Decides what startWith stores as loginFunc: Flag a function taking a bool, Plain one without
  // arguments, None no loginFunc at all.
  Callback callback;
  // The body the server must receive (without "key") and the key's fields in order.
  json body;
  // Kept apart from body because a json object sorts its keys, while the signature depends on the
  // order: UC signs session, type, serverid.
  std::vector<std::string> keyOrder;
  // What the callback hears: "true", "false", "called" (no argument) or nothing.
  std::vector<std::string> onSuccess;
  // UC, Baidu and 37wan expect a call only on a refusal, and Snail expects none in either case.
  std::vector<std::string> onError;
};

template <typename Request>
std::function<void(const Payload&)> starter() {
  // Each start gets its own controller, and the lambda gives up its pointer as soon as start
  // returns, before the reply is in.
  return [](const Payload& data) { std::make_shared<Request>()->start(data); };
}

std::vector<Channel> channels() {
  const json uidSession = {{"uid", "u-77"}, {"session", "s-88"}};
  // Takes the object by value, so adding the type leaves uidSession unchanged for the next row.
  auto with = [](json j, int type) {
    j["type"] = type;
    return j;
  };
  // Tests use positions 0 (UC), 2 (Xiaomi) and 5 (DownJoy), so a new row belongs at the end.
  // DownJoy is the row whose body differs from its input: the adapter's token goes out as session.
  return {
      {"UC", starter<UserUcLoginController>(), "ucVerifySession",
       {{"session", "uc-session"}, {"serverid", 2231}, {"type", 11}}, Callback::Plain,
       {{"session", "uc-session"}, {"serverid", 2231}, {"type", 11}}, {"session", "type", "serverid"}, {}, {"called"}},
      {"Wandoujia", starter<UserWdjLoginController>(), "channelReg", {{"openId", "wdj-1"}, {"type", 2}},
       Callback::Flag, {{"openId", "wdj-1"}, {"type", 2}}, {"openId", "type"}, {"true"}, {"false"}},
      {"Xiaomi", starter<UserMiuiLoginController>(), "xiaomiVerifySession", with(uidSession, 3), Callback::Flag,
       with(uidSession, 3), {"uid", "session", "type"}, {"true"}, {"false"}},
      {"91", starter<UserNineLoginController>(), "baidu91VerifySession", with(uidSession, 4), Callback::Flag,
       with(uidSession, 4), {"uid", "session", "type"}, {"true"}, {"false"}},
      {"iapppay", starter<UserIapppayLoginController>(), "channelReg", {{"openId", "iap-5"}, {"type", 5}},
       Callback::Flag, {{"openId", "iap-5"}, {"type", 5}}, {"openId", "type"}, {"true"}, {"false"}},
      {"DownJoy", starter<UserDownJoyLoginController>(), "downVerifySession",
       {{"uid", 6006}, {"token", "dj-token"}, {"type", 6}}, Callback::Flag,
       {{"uid", 6006}, {"session", "dj-token"}, {"type", 6}}, {"uid", "session", "type"}, {"true"}, {"false"}},
      {"Baidu", starter<UserBaiDuLoginController>(), "baiduVerifySession", with(uidSession, 7), Callback::Plain,
       with(uidSession, 7), {"uid", "session", "type"}, {}, {"called"}},
      {"37wan", starter<UserWanLoginController>(), "wanVerifySession", with(uidSession, 8), Callback::Plain,
       with(uidSession, 8), {"uid", "session", "type"}, {}, {"called"}},
      {"Snail", starter<UserSnailLoginController>(), "snailVerifySession", with(uidSession, 10), Callback::None,
       with(uidSession, 10), {"uid", "session", "type"}, {}, {}},
  };
}

// A string is taken raw because dump would put quotes around it; a number becomes its digits, 2231
// giving "2231".
std::string keyText(const json& v) { return v.is_string() ? v.get<std::string>() : v.dump(); }

class ChannelVerify : public AccountTest {
 protected:
  // Starts the channel's request with a callback that records what it hears.
  std::shared_ptr<std::vector<std::string>> startWith(const Channel& c) {
    // Shared with the callback, which can run long after this function has returned.
    auto heard = std::make_shared<std::vector<std::string>>();
    Payload data(c.data);
    if (c.callback == Callback::Flag) {
      data.withAny("loginFunc",
                   std::function<void(bool)>([heard](bool ok) { heard->push_back(ok ? "true" : "false"); }));
    } else if (c.callback == Callback::Plain) {
      data.withAny("loginFunc", std::function<void()>([heard] { heard->push_back("called"); }));
    }
    c.start(data);
    return heard;
  }
};

TEST_F(ChannelVerify, EachSendsItsFieldsSignedInItsOrderAndOpensTheServerList) {
  // Verifications go to the login host, not the main path.
  GameConfig::getInstance().apiLoginPath = server.baseUrl();
  // The main path points away from the test server, so a verification sent there would be missing
  // from the request log and fail the count below.
  GameConfig::getInstance().apiMainPath = "http://127.0.0.1:1/nothing/";
  for (const auto& c : channels()) {
    SCOPED_TRACE(c.label);
    scenes.names.clear();
    GameConfig::getInstance().accId = 0;
    // Wandoujia and iapppay both use channelReg; without this the second of them would count two
    // requests.
    server.clearLog();
    auto heard = startWith(c);
    ASSERT_TRUE(runUntilIdle());
    ASSERT_EQ(server.requestCount(c.interfaceName), 1u);
    json body = lastBody(c.interfaceName);
    const std::string key = body["key"].get<std::string>();
    body.erase("key");
    EXPECT_EQ(body, c.body);
    std::string material;
    // For UC this builds "uc-session" + "11" + "2231", and the signing key is appended before
    // hashing.
    for (const auto& f : c.keyOrder) material += keyText(c.body[f]);
    EXPECT_EQ(key, engine::md5Hex(material + kAccountSigningKey));
    EXPECT_GT(GameConfig::getInstance().accId, 1002);
    EXPECT_EQ(scenes.names, std::vector<std::string>{"scenes_area_view"});
    EXPECT_EQ(*heard, c.onSuccess);
  }
  EXPECT_TRUE(prompts.entries.empty());
}

// The account id is not reset between rows: SetUp left it at 0 and a refusal must not change it.
TEST_F(ChannelVerify, ARefusalGoesOnlyToTheAdaptersCallback) {
  for (const auto& c : channels()) {
    SCOPED_TRACE(c.label);
    scenes.names.clear();
    server.setNextAnswer(c.interfaceName, {{"result", 100005}, {"data", json::object()}});
    auto heard = startWith(c);
    ASSERT_TRUE(runUntilIdle());
    EXPECT_EQ(*heard, c.onError);
    EXPECT_TRUE(scenes.names.empty());
    EXPECT_EQ(GameConfig::getInstance().accId, 0);
  }
  // No error prompt: each verification has its own error route.
  EXPECT_TRUE(prompts.entries.empty());
}

TEST_F(ChannelVerify, WithoutALoginHostTheMainPathIsUsed) {
  GameConfig::getInstance().apiLoginPath.clear();
  // Xiaomi's row. SetUp pointed the main path at the test server, so the request arriving there
  // shows the fallback.
  const Channel c = channels()[2];
  auto heard = startWith(c);
  ASSERT_TRUE(runUntilIdle());
  EXPECT_EQ(server.requestCount(c.interfaceName), 1u);
  EXPECT_EQ(*heard, c.onSuccess);
}

TEST_F(ChannelVerify, ARepliedAccountOfZeroIsStoredAndAReplyWithoutDataDoesNothing) {
  const Channel c = channels()[5];
  // 55 is a marker: it must give way to a replied 0, yet survive the second reply, which reports
  // success but carries no data.
  GameConfig::getInstance().accId = 55;
  server.setNextAnswer(c.interfaceName, {{"result", 0}, {"data", {{"accId", 0}}}});
  startWith(c);
  ASSERT_TRUE(runUntilIdle());
  EXPECT_EQ(GameConfig::getInstance().accId, 0);
  EXPECT_EQ(scenes.names, std::vector<std::string>{"scenes_area_view"});

  scenes.names.clear();
  GameConfig::getInstance().accId = 55;
  server.setNextAnswer(c.interfaceName, {{"result", 0}});
  auto heard = startWith(c);
  ASSERT_TRUE(runUntilIdle());
  EXPECT_EQ(GameConfig::getInstance().accId, 55);
  EXPECT_TRUE(scenes.names.empty());
  EXPECT_TRUE(heard->empty());
}

TEST_F(ChannelVerify, ACallbackTakingAFlagHearsFalseWhereTheChannelPassesNone) {
  const Channel uc = channels()[0];
  auto heard = std::make_shared<std::vector<bool>>();
  server.setNextAnswer(uc.interfaceName, {{"result", 100005}, {"data", json::object()}});
  // Started directly, since startWith would give UC a callback without arguments, and this test
  // needs one that takes a bool.
  std::make_shared<UserUcLoginController>()->start(
      Payload(uc.data).withAny("loginFunc", std::function<void(bool)>([heard](bool ok) { heard->push_back(ok); })));
  ASSERT_TRUE(runUntilIdle());
  EXPECT_EQ(*heard, std::vector<bool>{false});
}

TEST_F(ChannelVerify, NothingIsSentForAnInterfaceWithoutAPath) {
  GameConfig::getInstance().setHttpInterface({{"downVerifySession", ""}});
  const Channel c = channels()[5];
  auto heard = startWith(c);
  // Becoming idle also shows that the unsent request does not leave isRequestServer set, which
  // would hold up whatever waits for it.
  ASSERT_TRUE(runUntilIdle());
  EXPECT_EQ(server.requestCount(c.interfaceName), 0u);
  EXPECT_TRUE(heard->empty());
  EXPECT_TRUE(scenes.names.empty());
}

}  // namespace
}  // namespace dorvane
