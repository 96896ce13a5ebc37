/*
 * Sets one-off behaviours on the server under a request name (a JSON answer, raw text, a dropped
 * exchange, a held request) and checks that each is used up by one request, after which normal
 * handling returns. Since post blocks until the exchange ends, the held cases post from a second
 * thread, wait until the server has counted the request, and then release it or stop the server.
 */
#include <chrono>
#include <future>
#include <string>

#include "tests/tools/testserver/ServerTest.h"

namespace testserver::test {
namespace {

using namespace std::chrono_literals;

// Signed over "tester01", "secret01" and kDevKey in that order, so the normal handler accepts it
// once no script is left.
json loginBody() { return signedBody({{"name", "tester01"}, {"pwd", "secret01"}}); }

TEST_F(ServerTest, AOneShotAnswerIsSentOnceAsGiven) {
    const json scripted = {{"result", 100005}, {"data", {{"user", {{"money2", 500}}}}}, {"note", "{{server}}"}};
    server.setNextAnswer("login", scripted);
    // Queues behind the first script instead of replacing it: the first post takes 100005, the
    // second the token alone.
    server.setNextAnswer("login", {{"data", {{"tId", "only-a-token"}}}});

    Answer first = post("login", loginBody());
    EXPECT_EQ(first.reply.at("result"), 100005);
    EXPECT_EQ(first.reply.at("data"), scripted.at("data"));
    EXPECT_FALSE(first.reply.contains("time"));  // exactly as given, placeholders filled
    EXPECT_EQ(first.reply.at("note"), server.baseUrl());

    Answer second = post("login", json{{"no", "key"}});  // scripts skip the checks
    EXPECT_EQ(second.reply, (json{{"data", {{"tId", "only-a-token"}}}}));

    Answer normal = post("login", loginBody());
    EXPECT_EQ(normal.result(), 0);
    EXPECT_EQ(normal.data().at("accId"), 1001);
    EXPECT_EQ(server.requestCount("login"), 3u);
}

TEST_F(ServerTest, ScriptsBelongToOneName) {
    // The login below must leave this script waiting; the empty, unsigned reg body then shows that
    // the script gave the 7.
    server.setNextAnswer("reg", {{"result", 7}});
    EXPECT_EQ(post("login", loginBody()).result(), 0);
    EXPECT_EQ(post("reg", json::object()).result(), 7);
}

TEST_F(ServerTest, ARawAnswerCanBeAnythingAtAll) {
    server.setNextRawAnswer("login", "<html>gateway error</html>", 502);
    Answer a = post("login", loginBody());
    EXPECT_EQ(a.status, 502);
    EXPECT_EQ(a.text, "<html>gateway error</html>");

    server.setNextRawAnswer("versionList", "not a list");
    EXPECT_EQ(get("/versionList").text, "not a list");
    EXPECT_TRUE(get("/versionList").reply.is_array());
}

TEST_F(ServerTest, ADroppedRequestEndsInATransportFailure) {
    server.setNextDrop("login");
    Answer a = post("login", loginBody());
    EXPECT_EQ(a.status, 0);
    EXPECT_NE(a.error, httplib::Error::Success);
    EXPECT_EQ(post("login", loginBody()).result(), 0);

    // Table downloads by GET obey scripts too, under the file's name.
    server.setNextDrop("language");
    EXPECT_EQ(get("/dorvane/language").status, 0);
}

TEST_F(ServerTest, AHeldRequestIsAnsweredOnlyWhenReleased) {
    server.setNextNoAnswer("login");
    auto pending = std::async(std::launch::async, [&] { return post("login", loginBody()); });
    // Without this wait heldCount could be read before the request has arrived.
    ASSERT_TRUE(server.waitForRequests("login", 1, 5s));
    EXPECT_EQ(server.heldCount(), 1u);
    // Other requests go on meanwhile.
    EXPECT_EQ(post("version", signedBody({{"version", "1.0.0"}, {"openAppId", 0}})).result(), 0);
    // A zero wait only polls: timeout means the login is still blocked although version was
    // answered.
    EXPECT_EQ(pending.wait_for(0s), std::future_status::timeout);

    server.releaseHeld();
    Answer late = pending.get();
    EXPECT_EQ(late.result(), 0);
    EXPECT_EQ(late.data().at("accId"), 1001);
    EXPECT_EQ(server.heldCount(), 0u);
}

TEST_F(ServerTest, StoppingDropsARequestThatIsStillHeld) {
    server.setNextNoAnswer("selServer");
    auto pending = std::async(std::launch::async, [&] {
        return post("selServer", signedBody({{"accId", 1001}, {"serverId", 8001}}));
    });
    ASSERT_TRUE(server.waitForRequests("selServer", 1, 5s));
    // Ends the held exchange without a reply, so pending.get() returns with status 0.
    server.stop();
    Answer a = pending.get();
    EXPECT_EQ(a.status, 0);
    EXPECT_FALSE(server.running());
}

TEST_F(ServerTest, ReleasingBeforeTheRequestArrivesDoesNotLetItThrough) {
    // This release must not be remembered, or the later login would pass straight through and
    // heldCount would be 0.
    server.releaseHeld();  // nothing held yet
    server.setNextNoAnswer("login");
    auto pending = std::async(std::launch::async, [&] { return post("login", loginBody()); });
    ASSERT_TRUE(server.waitForRequests("login", 1, 5s));
    EXPECT_EQ(server.heldCount(), 1u);
    server.releaseHeld();
    EXPECT_EQ(pending.get().result(), 0);
}

}  // namespace
}  // namespace testserver::test
