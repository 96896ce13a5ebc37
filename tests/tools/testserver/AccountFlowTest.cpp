/*
 * Walks the test server through the account side of a session: registering or verifying a channel
 * user, logging in, picking an area, and creating or entering a role. Requests are signed bodies
 * sent by the fixture's post, and replies are judged by their result, which is 0 on success and
 * otherwise an error id or a list of them. The tests lean on accounts and a role that exist
 * beforehand, such as account 1001 with role 80011 in area 8001. Field order matters when a body
 * is signed.
 */
#include <set>
#include <string>

#include "tests/tools/testserver/ServerTest.h"
#include "tools/testserver/ErrorIds.h"

namespace testserver::test {
namespace {

// Keep the fields in this order: the request key depends on it, as the swapped fields in the
// channel test show. The password is passed twice so that a test can make the two differ.
json registration(const std::string& name, const std::string& pwd, const std::string& repwd) {
    return signedBody({{"type", 2}, {"name", name}, {"pwd", pwd}, {"repwd", repwd}});
}

json loginBody(const std::string& name, const std::string& pwd) {
    return signedBody({{"name", name}, {"pwd", pwd}});
}

TEST_F(ServerTest, RegisteredAccountLogsInWithItsPassword) {
    Answer reg = post("reg", registration("newcomer7", "longpass1", "longpass1"));
    ASSERT_EQ(reg.result(), 0) << reg.text;
    const int accId = reg.data().at("accId");
    // Accounts 1001 and 1002 exist from the start, so a new one must get a higher id.
    EXPECT_GT(accId, 1002);
    EXPECT_TRUE(reg.data().at("showServ").is_array());

    Answer login = post("login", loginBody("newcomer7", "longpass1"));
    ASSERT_EQ(login.result(), 0) << login.text;
    EXPECT_EQ(login.data().at("accId"), accId);

    // The name is right and only the last character of the password differs.
    EXPECT_EQ(post("login", loginBody("newcomer7", "longpass2")).result(), error_id::kWrongLogin);
    EXPECT_EQ(post("reg", registration("newcomer7", "longpass1", "longpass1")).result(),
              error_id::kAccountExists);
}

TEST_F(ServerTest, RefusesUnknownNamesAndWrongPasswords) {
    EXPECT_EQ(post("login", loginBody("tester01", "secret01")).data().at("accId"), 1001);
    // A known name with a wrong password, an unknown name with a password that is valid elsewhere,
    // and empty fields all get the same id, so the answer does not tell which part was wrong.
    for (const auto& [name, pwd] : {std::pair{"tester01", "secret02"}, {"nobody99", "secret01"}, {"", ""}}) {
        EXPECT_EQ(post("login", loginBody(name, pwd)).result(), error_id::kWrongLogin) << name;
    }
}

TEST_F(ServerTest, RegistrationNamesEveryFaultOnceAsAnIdOrAList) {
    struct Case {
        const char* name;
        const char* pwd;
        const char* repwd;
        // A plain number for no fault or one fault, an array for several, listed in the order
        // name, password length, password mismatch.
        json result;
    };
    // Names may have 7 to 15 characters. The Chinese name has 7 characters but takes 21 bytes in
    // UTF-8, so a byte count would refuse it. A password that is too short in both fields is
    // reported once, not twice. Accepted names are taken from then on, so each row that expects 0
    // needs a name of its own.
    const Case cases[] = {
        {"short", "longpass1", "longpass1", error_id::kNameLength},
        {"sixsix", "longpass1", "longpass1", error_id::kNameLength},           // 6 is too few
        {"fifteen-chars-x", "longpass1", "longpass1", 0},                      // 15 is allowed
        {"sixteen-chars-xx", "longpass1", "longpass1", error_id::kNameLength},
        {"七个汉字的名字", "longpass1", "longpass1", 0},                        // characters, not bytes
        {"tester01", "longpass1", "longpass1", error_id::kAccountExists},
        {"goodname1", "short", "short", error_id::kPasswordLength},
        {"goodname2", "longpass1", "longpass2", error_id::kPasswordsDiffer},
        {"bad", "longpass1", "other-pass", json::array({error_id::kNameLength, error_id::kPasswordsDiffer})},
        {"tester02", "x", "y",
         json::array({error_id::kAccountExists, error_id::kPasswordLength, error_id::kPasswordsDiffer})},
    };
    for (const auto& c : cases) {
        Answer a = post("reg", registration(c.name, c.pwd, c.repwd));
        // Compares the raw JSON value, since the result may be a number or an array.
        EXPECT_EQ(a.reply.at("result"), c.result) << c.name << ": " << a.text;
    }
}

TEST_F(ServerTest, ServerListNamesThisServerInEveryArea) {
    // Set before the login, because the address has to appear in the server list that the login
    // returns, with host and port joined by a semicolon.
    server.setChatAddress("127.0.0.1", 19090);
    Answer a = post("login", loginBody("tester01", "secret01"));
    ASSERT_EQ(a.result(), 0) << a.text;
    const json& areas = a.data().at("showServ");
    ASSERT_EQ(areas.size(), 3u);
    // A set, so the areas may come in any order; with the size checked above, a doubled id would
    // still leave the set one short.
    std::set<int> ids;
    for (const auto& area : areas) {
        ids.insert(area.at("sId").get<int>());
        EXPECT_EQ(area.at("sIP"), server.baseUrl());
        EXPECT_EQ(area.at("sHost"), "127.0.0.1;19090");
        EXPECT_FALSE(area.at("sName").get<std::string>().empty());
        for (const char* number : {"order", "stat", "load", "cTime", "uTime"}) {
            EXPECT_TRUE(area.at(number).is_number_integer()) << number;
        }
        EXPECT_LT(area.at("cTime").get<std::int64_t>(), kServerTime);
    }
    EXPECT_EQ(ids, (std::set<int>{8001, 8002, 8003}));
    // Valid JSON has two opening braces in a row only inside a string, so a hit would mean
    // leftover text in some value.
    EXPECT_EQ(a.text.find("{{"), std::string::npos);
    // The address carries the port the server really listens on and ends in a slash.
    EXPECT_EQ(server.baseUrl(), "http://127.0.0.1:" + std::to_string(server.port()) + "/dorvane/");
}

TEST_F(ServerTest, EnteringAnAreaWithARoleGivesTheTokenAndThePlayer) {
    const json reply = enterFixtureRole();
    const json& data = reply.at("data");
    EXPECT_EQ(data.at("tId").get<std::string>().size(), 32u);
    const json& user = data.at("user");
    EXPECT_EQ(user.at("uId"), 80011);
    EXPECT_EQ(user.at("uName"), "试剑客");
    EXPECT_EQ(user.at("serverId"), 8001);
    EXPECT_EQ(user.at("level"), 1);
    // The line-up and the worn equipment name owned copies.
    ASSERT_TRUE(data.at("guardCard").contains("1"));
    EXPECT_EQ(data.at("guardCard").at("1").at("uId"), 80011);
    // rfind with position 0 only matches at the start, so this asks whether the list begins with
    // "1,2,3".
    EXPECT_EQ(data.at("cardList").get<std::string>().rfind("1,2,3", 0), 0u);
    ASSERT_EQ(data.at("equipList").size(), 20u);
    // The id is a number in the list but a key in the object, and JSON keys are strings, hence the
    // conversion.
    EXPECT_TRUE(data.at("equipCard").contains(std::to_string(data.at("equipList")[0][0].get<int>())));
    EXPECT_TRUE(data.at("propCard").is_string());
}

TEST_F(ServerTest, AreaWithoutARoleLeadsToRoleCreation) {
    // A missing role has its own error id, different from the general refusal for closed or
    // unknown areas, so a client can tell when to offer role creation.
    EXPECT_EQ(post("selServer", signedBody({{"accId", 1001}, {"serverId", 8002}})).result(),
              error_id::kNoRole);

    json create = signedBody({{"accId", 1001}, {"serverId", 8002}, {"gender", 1}, {"name", "新镖师"}});
    Answer created = post("creatUser", create);
    ASSERT_EQ(created.result(), 0) << created.text;
    const json& user = created.data().at("user");
    EXPECT_EQ(user.at("uName"), "新镖师");
    EXPECT_EQ(user.at("gender"), 1);
    EXPECT_EQ(user.at("serverId"), 8002);
    // Account 1001 already owns role 80011 in area 8001; the role in area 8002 must be a separate
    // one.
    EXPECT_NE(user.at("uId"), 80011);
    EXPECT_TRUE(created.data().contains("tId"));

    Answer entered = post("selServer", signedBody({{"accId", 1001}, {"serverId", 8002}}));
    ASSERT_EQ(entered.result(), 0) << entered.text;
    // Entering the area now succeeds and gives back the role just created, not another new one.
    EXPECT_EQ(entered.data().at("user").at("uId"), user.at("uId"));
    // One role per account and area.
    EXPECT_EQ(post("creatUser", create).result(), error_id::kRefused);
}

TEST_F(ServerTest, RoleNamesMustBeFreeAndClean) {
    // All four attempts use area 8001, where the name "试剑客" is already taken by the fixture's
    // role.
    const auto create = [&](int accId, const std::string& name) {
        return post("creatUser", signedBody({{"accId", accId}, {"serverId", 8001}, {"gender", 0}, {"name", name}}))
            .result();
    };
    EXPECT_EQ(create(1002, "试剑客"), error_id::kRoleNameTaken);
    EXPECT_EQ(create(1002, "我是GM"), error_id::kRoleNameBlocked);
    EXPECT_EQ(create(1002, ""), error_id::kRoleNameBlocked);
    // The valid name comes last on purpose. An account may hold one role in an area, so this
    // succeeds only if the three refused attempts left nothing behind, and any attempt after it
    // would be refused for that reason.
    EXPECT_EQ(create(1002, "另一位"), 0);
}

TEST_F(ServerTest, RefusesAreasThatAreClosedOrUnknown) {
    struct Case {
        int accId;
        int serverId;
    };
    // Under maintenance, no such area, no such account.
    for (const auto& c : {Case{1001, 8003}, Case{1001, 9999}, Case{4242, 8001}}) {
        // Area 8003 is in the server list given at login, so being listed does not mean that it
        // can be entered.
        EXPECT_EQ(post("selServer", signedBody({{"accId", c.accId}, {"serverId", c.serverId}})).result(),
                  error_id::kRefused)
            << c.accId << " " << c.serverId;
    }
}

TEST_F(ServerTest, ChannelVerificationsAnswerTheChannelUsersAccount) {
    struct Case {
        const char* name;
        // The order in which signedBody receives them.
        Fields fields;  // in key order
    };
    // Channels name their user differently: most send "uid", one sends "openId", and the first
    // sends only a session. Several share the session "s", so the user's own id has to tell them
    // apart.
    const Case cases[] = {
        {"ucVerifySession", {{"session", "uc-sid"}, {"type", 11}, {"serverid", 5}}},
        {"channelReg", {{"openId", "wdj-7"}, {"type", 2}}},
        {"xiaomiVerifySession", {{"uid", "mi-7"}, {"session", "s"}, {"type", 3}}},
        {"baidu91VerifySession", {{"uid", "91-7"}, {"session", "s"}, {"type", 4}}},
        {"downVerifySession", {{"uid", "dj-7"}, {"session", "s"}, {"type", 6}}},
        {"baiduVerifySession", {{"uid", "bd-7"}, {"session", "s"}, {"type", 7}}},
        {"wanVerifySession", {{"uid", "37-7"}, {"session", "s"}, {"type", 8}}},
        {"snailVerifySession", {{"uid", "sn-7"}, {"session", "s"}, {"type", 10}}},
    };
    std::set<int> accounts;
    for (const auto& c : cases) {
        Answer first = post(c.name, signedBody(c.fields));
        ASSERT_EQ(first.result(), 0) << c.name << ": " << first.text;
        const int accId = first.data().at("accId");
        EXPECT_TRUE(first.data().at("showServ").is_array()) << c.name;
        // The same channel user comes back to the same account.
        EXPECT_EQ(post(c.name, signedBody(c.fields)).data().at("accId"), accId) << c.name;
        accounts.insert(accId);
    }
    // Each channel's user must get an account of its own; two channels sharing one would make the
    // set smaller than the number of cases.
    EXPECT_EQ(accounts.size(), std::size(cases));
    // The UC key takes "type" before "serverid", though the body lists it after.
    EXPECT_EQ(post("ucVerifySession", signedBody({{"session", "uc-sid"}, {"serverid", 5}, {"type", 11}})).result(),
              error_id::kWrongKey);
}

TEST_F(ServerTest, ChannelVerificationNeedsAUserAndASession) {
    // The body is signed in the right order, so the refusal comes from the empty session and not
    // from the key, which would give kWrongKey.
    EXPECT_EQ(post("xiaomiVerifySession", signedBody({{"uid", "mi-7"}, {"session", ""}, {"type", 3}})).result(),
              error_id::kRefused);
    EXPECT_EQ(post("channelReg", signedBody({{"openId", ""}, {"type", 2}})).result(), error_id::kRefused);
}

}  // namespace
}  // namespace testserver::test
