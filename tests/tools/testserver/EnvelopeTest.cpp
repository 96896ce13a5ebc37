/*
 * Checks what the test server's interfaces have in common, whatever a request asks for: the
 * result, data and time of a reply, the request key, the login token and the request log. A
 * request is first matched to an interface, then its key is checked over the signed fields in
 * their order, and only then is its token looked up. The cases break one of these steps at a time
 * and read the result code to see where the request stopped. Tests that need a token check add a
 * small interface of their own to the running server.
 */
#include <string>

#include "tests/tools/testserver/ServerTest.h"
#include "tools/testserver/ErrorIds.h"

namespace testserver::test {
namespace {

TEST_F(ServerTest, RepliesWithResultDataAndTheServerTime) {
    Answer a = post("version", signedBody({{"version", "1.0.0"}, {"openAppId", 0}}));
    ASSERT_EQ(a.status, 200);
    EXPECT_EQ(a.reply.at("result"), 0);
    EXPECT_TRUE(a.reply.at("data").is_object());
    EXPECT_EQ(a.reply.at("time"), kServerTime);

    // An error reply has the same envelope.
    Answer wrong = post("login", signedBody({{"name", "tester01"}, {"pwd", "nope"}}));
    EXPECT_EQ(wrong.result(), error_id::kWrongLogin);
    EXPECT_TRUE(wrong.reply.at("data").is_object());
    EXPECT_EQ(wrong.reply.at("time"), kServerTime);
}

// The key is the MD5 of the field values in order followed by the secret, so the swapped body
// hashes "secret01tester01" where the server expects "tester01secret01". The other bodies use
// another secret, carry no key at all, or change a value after signing.
TEST_F(ServerTest, RefusesAWrongKeyWith998) {
    json swapped = signedBody({{"pwd", "secret01"}, {"name", "tester01"}});  // wrong field order
    json otherKey = signedBody({{"name", "tester01"}, {"pwd", "secret01"}}, json::object(), "other-key");
    json noKey = {{"name", "tester01"}, {"pwd", "secret01"}};
    json tampered = signedBody({{"name", "tester01"}, {"pwd", "secret01"}});
    // The key was computed over "tester01" and is left as it was, so it no longer fits the body.
    tampered["name"] = "tester02";
    for (const json& body : {swapped, otherKey, noKey, tampered}) {
        Answer a = post("login", body);
        EXPECT_EQ(a.result(), error_id::kWrongKey) << body.dump();
        EXPECT_FALSE(a.data().contains("accId"));
    }
    // A body that is no JSON object cannot be signed either.
    for (const char* text : {"not json", "[1,2]", ""}) {
        EXPECT_EQ(postText("login", text).result(), error_id::kWrongKey) << text;
    }
}

// Setting a key replaces the earlier one. The body signed with the default key must now fail,
// which shows that the server does not accept both.
TEST_F(ServerTest, ChecksWithTheKeyItWasGiven) {
    server.setSigningKey("a-deployment-key");
    EXPECT_EQ(post("login", signedBody({{"name", "tester01"}, {"pwd", "secret01"}})).result(),
              error_id::kWrongKey);
    Answer a = post("login", signedBody({{"name", "tester01"}, {"pwd", "secret01"}}, json::object(),
                                        "a-deployment-key"));
    EXPECT_EQ(a.result(), 0) << a.text;
}

// An interface of the kind most later requests are: it needs the login token.
Interface tokenInterface() {
    // The first list gives the signed fields in signing order, and the "tid" after it names the
    // field that holds the token. The handler uses ctx.session without a test because a request
    // with an unknown token is refused before the handler runs.
    return Interface{"getTestPower", {"uid", "tid"}, "tid", [](RequestContext& ctx) {
                         return Reply::ok({{"uId", ctx.session->uId}, {"accId", ctx.session->accId}});
                     }};
}

TEST_F(ServerTest, RefusesAnUnknownLoginTokenWith990) {
    server.addInterface(tokenInterface());
    EXPECT_EQ(post("getTestPower", signedBody({{"uid", 80011}, {"tid", "made-up"}})).result(),
              error_id::kUnknownTid);
    // No token at all: the client signs the missing field as "undefined".
    const json noTid = {{"uid", 80011}, {"key", engine::md5Hex(std::string("80011undefined") + kDevKey)}};
    EXPECT_EQ(post("getTestPower", noTid).result(), error_id::kUnknownTid);

    const std::string tid = enterFixtureRole().at("data").at("tId");
    Answer a = post("getTestPower", signedBody({{"uid", 80011}, {"tid", tid}}));
    ASSERT_EQ(a.result(), 0) << a.text;
    EXPECT_EQ(a.data().at("uId"), 80011);
    EXPECT_EQ(a.data().at("accId"), 1001);

    // Entering again hands out a new token; the old one is dead.
    const std::string next = enterFixtureRole().at("data").at("tId");
    EXPECT_NE(next, tid);
    EXPECT_EQ(post("getTestPower", signedBody({{"uid", 80011}, {"tid", tid}})).result(),
              error_id::kUnknownTid);
    EXPECT_EQ(post("getTestPower", signedBody({{"uid", 80011}, {"tid", next}})).result(), 0);
}

// This body has no key and an unknown token, so both checks would refuse it. The result code shows
// which one ran first.
TEST_F(ServerTest, ChecksTheKeyBeforeTheToken) {
    server.addInterface(tokenInterface());
    EXPECT_EQ(post("getTestPower", json{{"uid", 80011}, {"tid", "made-up"}}).result(),
              error_id::kWrongKey);
}

// An unknown interface is answered by the HTTP status alone, without the result, data and time
// envelope, even though the body is properly signed.
TEST_F(ServerTest, AnswersAnUnknownInterfaceWith404) {
    Answer a = post("noSuchThing", signedBody({{"a", "b"}}));
    EXPECT_EQ(a.status, 404);
    EXPECT_EQ(a.reply, nullptr);
}

// Refused requests are logged as well: the unparsable login is kept with a null body and still
// counts, which makes requestCount("login") 2. Names are stored without the leading slash, and the
// log keeps the order of arrival.
TEST_F(ServerTest, LogsEveryRequestWithItsParsedBody) {
    json body = signedBody({{"name", "tester01"}, {"pwd", "secret01"}});
    post("login", body);
    postText("login", "not json");
    get("/versionList");
    const auto all = server.requests();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].method, "POST");
    EXPECT_EQ(all[0].name, "login");
    EXPECT_EQ(all[0].body, body);
    EXPECT_EQ(all[1].body, nullptr);
    EXPECT_EQ(all[2].method, "GET");
    EXPECT_EQ(all[2].name, "versionList");
    EXPECT_EQ(server.requestCount("login"), 2u);
    server.clearLog();
    EXPECT_TRUE(server.requests().empty());
}

}  // namespace
}  // namespace testserver::test
