// A server given another one's state goes on where that one stopped: the accounts and roles made,
// the player data and the scratch state (a stage's stars) come back; login tokens do not.

#include <string>

#include "tests/tools/testserver/ServerTest.h"

namespace testserver::test {
namespace {

class HandOver : public ServerTest {};

TEST_F(HandOver, AServerGivenAnothersStateGoesOnWhereThatOneStopped) {
    Answer registered = post("reg", signedBody({{"type", 0}, {"name", "handover01"}, {"pwd", "secret77"}, {"repwd", "secret77"}}));
    ASSERT_EQ(registered.result(), 0) << registered.text;
    const int accId = registered.data().value("accId", 0);
    ASSERT_GT(accId, 0) << registered.text;
    Answer created = post("creatUser", signedBody({{"accId", accId}, {"serverId", 8001}, {"gender", 0}, {"name", "接班人"}}));
    ASSERT_EQ(created.result(), 0) << created.text;
    const int uid = created.data().at("user").at("uId").get<int>();
    const std::string tid = created.data().at("tId").get<std::string>();
    // initPve opens the stage that fightAutoPve then plays out; the second call names only the
    // role and its token, not the stage.
    ASSERT_EQ(post("initPve", signedBody({{"uId", uid}, {"tId", tid}, {"pointId", 810101}, {"pointType", 1}})).result(), 0);
    Answer won = post("fightAutoPve", signedBody({{"uId", uid}, {"tId", tid}}));
    ASSERT_EQ(won.result(), 0) << won.text;
    // Read after the win, so it already includes the stage's pay; the second server must report
    // this same total.
    const long long silver = won.data().at("user").at("money2").get<long long>();

    json state;
    // The snapshot is taken inside withState and kept in a local json, so it can be handed on
    // after the callback has ended.
    server.withState([&](GameState& s) { state = s.snapshot(); });
    TestGameServer next{TestGameServer::sourceDataDir()};
    next.setTime(kServerTime);
    ASSERT_TRUE(next.start(0)) << next.lastError();
    // The state goes through text and back, which shows that it survives being written out and
    // depends on nothing held by the first server.
    next.withState([&](GameState& s) { s.restore(json::parse(state.dump())); });
    httplib::Client c("127.0.0.1", next.port());
    // No reply at all gives a null json, and a body that is not JSON gives a discarded value
    // instead of an exception.
    const auto ask = [&](const std::string& name, const json& body) {
        auto res = c.Post(("/dorvane/" + name).c_str(), body.dump(), kJsonType);
        return res ? json::parse(res->body, nullptr, false) : json();
    };
    const json login = ask("login", signedBody({{"name", "handover01"}, {"pwd", "secret77"}}));
    ASSERT_EQ(login.value("result", -1), 0) << login.dump();
    // The body repeats the request that succeeded on the first server with the same token, so only
    // the change of server can explain the 990.
    EXPECT_EQ(ask("initPve", signedBody({{"uId", uid}, {"tId", tid}, {"pointId", 810101}, {"pointType", 1}})).value("result", 0), 990)
        << "the old token is not kept";
    // Entering the area again issues a new token, which the map request below needs because the
    // old one is refused.
    const json entered = ask("selServer", signedBody({{"accId", accId}, {"serverId", 8001}}));
    ASSERT_EQ(entered.value("result", -1), 0) << entered.dump();
    EXPECT_EQ(entered["data"]["user"].value("uId", 0), uid);
    EXPECT_EQ(entered["data"]["user"].value("money2", 0LL), silver) << "the player data";
    const std::string token = entered["data"].value("tId", "");
    const json map = ask("getMapAndPoint", signedBody({{"uid", uid}, {"tid", token}}));
    EXPECT_NE(map["data"].value("points", "").find("810101,1"), std::string::npos) << "the star won: " << map.dump();
    next.stop();
}

}  // namespace
}  // namespace testserver::test
