// What every feature builds on: the feature table, list fields in the request key, the fixture
// blocks laid over a role at its first entry, per-player scratch state, the seeded random
// source, and the loopback test routes that reach a player over the chat socket.

#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "tests/tools/testserver/ChatWire.h"
#include "tests/tools/testserver/ServerTest.h"
#include "tools/testserver/Features.h"
#include "tools/testserver/RequestKey.h"
#include "tools/testserver/TestRoutes.h"

namespace testserver::test {
namespace {

namespace fs = std::filesystem;

// Each feature fills a fresh table of its own, so a name that two features share shows up here as
// a clash instead of being settled inside one common table.
TEST(FeatureTable, NamesEveryFeatureOnceAndNoTwoAddTheSameInterface) {
    std::set<std::string> names;
    std::map<std::string, std::string> owner;
    for (const Feature& feature : featureTable()) {
        EXPECT_TRUE(names.insert(feature.name).second) << feature.name << " twice";
        InterfaceTable own;
        feature.addTo(own);
        for (const auto& name : own.names()) {
            // emplace leaves an existing entry alone, so on a clash the iterator still points to
            // the first feature and the message can name both.
            auto [it, fresh] = owner.emplace(name, feature.name);
            EXPECT_TRUE(fresh) << name << " is added by " << it->second << " and " << feature.name;
        }
    }
    // This only asks that the listed names are present. A new feature passes without being added
    // here, while removing or renaming a listed one fails.
    for (const char* name : {"Account", "Channel", "Vit", "Version", "Tutorial", "Fight", "Stage", "Team",
                             "Strengthen", "StoryMap", "Tower", "Wanted", "Arena", "Escort", "Shop", "Recharge",
                             "Signin", "Activity", "Mail", "Payment"}) {
        EXPECT_TRUE(names.count(name)) << name;
    }
    EXPECT_EQ(owner.at("selServer"), "Account");
}

TEST(RequestKey, SignsAListFieldInItsPlainForm) {
    struct Case {
        json value;
        std::string text;
    };
    // A list is signed as its elements joined by commas, without brackets or quotes, whether it
    // arrives as JSON text or as a real array. Text that does not parse as a list, such as "[3,",
    // is signed unchanged. An empty list adds nothing, so only "K" is hashed.
    const Case cases[] = {
        {"[3,5]", "3,5"},       // the body's JSON text of the list
        {json{3, 5}, "3,5"},    // a list sent raw
        {"[7]", "7"},
        {"[]", ""},
        {"[\"a\",2]", "a,2"},
        {"3,5", "3,5"},         // no list: signed as it stands
        {"[3,", "[3,"},
        {12, "12"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RequestKey::compute({{"biaoshiId", c.value}}, {"biaoshiId:list"}, "K"), engine::md5Hex(c.text + "K"))
            << c.value.dump();
    }
    // A missing list field is signed as "undefined", which differs from an empty list.
    EXPECT_EQ(RequestKey::compute(json::object(), {"biaoshiId:list"}, "K"), engine::md5Hex("undefinedK"));
}

class Seams : public ServerTest {
protected:
    // An interface signing a played turn, answered without a session check.
    void addTurnInterface() {
        // The empty string in the token field's place switches off the session check, so the
        // made-up tId "abc" is accepted and the key alone decides the result.
        server.addInterface({"turnProbe", {"uId", "tId", "biaoshiId:list"}, "",
                             [](RequestContext&) { return Reply::ok({{"played", true}}); }});
    }
    // The body carries the text "[3,5]" in both uses; signedList changes only what is hashed. With
    // "3,5" the MD5 covers "80011abc3,5" plus the secret and is accepted, while "[3,5]" gives a
    // key the server refuses with 998.
    json turnBody(const std::string& signedList) const {
        json body = {{"uId", 80011}, {"tId", "abc"}, {"biaoshiId", "[3,5]"}};
        body["key"] = engine::md5Hex("80011abc" + signedList + kDevKey);
        return body;
    }
    // The path is sent exactly as given, with no base path put before it and no key added to the
    // body.
    Answer postRoute(const std::string& path, const json& body) const {
        auto c = client();
        return toAnswer(c.Post(path.c_str(), body.dump(), kJsonType));
    }
};

TEST_F(Seams, AListFieldIsCheckedInItsPlainForm) {
    addTurnInterface();
    EXPECT_EQ(post("turnProbe", turnBody("3,5")).result(), 0);
    EXPECT_EQ(post("turnProbe", turnBody("[3,5]")).result(), 998);
}

// The servers here are never started, since withState reaches the game state without a listening
// port. Each call builds a new server, so equal results can only come from the seed and not from a
// shared generator.
TEST(SeededRandom, TheSameSeedGivesTheSameValues) {
    auto tenValues = [](std::uint64_t seed) {
        TestGameServer s(TestGameServer::sourceDataDir());
        s.setSeed(seed);
        std::vector<std::uint64_t> out;
        s.withState([&](GameState& state) {
            // Logging in draws tokens, never the game's values.
            state.openSession(1001, 8001, 80011);
            for (int i = 0; i < 10; ++i) out.push_back(state.random()());
        });
        return out;
    };
    EXPECT_EQ(tenValues(7), tenValues(7));
    EXPECT_NE(tenValues(7), tenValues(8));
}

// scratch hands out the stored object itself, so writing through it lasts until the next call. A
// pair of player and key not used before gives an empty object, and neither another player nor
// another key sees the change.
TEST(Scratch, IsKeptPerPlayerAndKey) {
    Fixtures fixtures;
    GameState state(fixtures);
    EXPECT_EQ(state.scratch(80011, "fight"), json::object());
    state.scratch(80011, "fight")["round"] = 2;
    state.scratch(80011, "bandits")["met"] = true;
    EXPECT_EQ(state.scratch(80011, "fight"), (json{{"round", 2}}));
    EXPECT_EQ(state.scratch(80031, "fight"), json::object());
    EXPECT_EQ(state.scratch(80011, "bandits"), (json{{"met", true}}));
}

// The shipped fixtures in a folder of the test's own, with further files.
class FixtureCopy {
public:
    // The random suffix keeps test runs that overlap from sharing a folder. Working on a copy lets
    // a test add files without touching the shipped fixtures.
    FixtureCopy() {
        path_ = fs::temp_directory_path() / ("testserver-seams-" + std::to_string(std::random_device{}()));
        fs::copy(TestGameServer::sourceDataDir(), path_, fs::copy_options::recursive);
    }
    // The error_code form of remove_all reports a failure without throwing, which matters because
    // an exception leaving a destructor would end the program.
    ~FixtureCopy() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    void write(const std::string& name, const std::string& text) const {
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // a server started afterwards reads the whole file.
        std::ofstream(path_ / name, std::ios::binary) << text;
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Two files each add a block for role 80031, and both must arrive. The block for 99999 and the
// "other" key must not disturb the start or this role's entry. The folder object is declared
// before the server, so the server is destroyed first.
TEST(FixtureRoles, AFeatureFilesBlocksAreLaidOverTheRoleAtItsFirstEntry) {
    FixtureCopy data;
    data.write("x.json", R"({"roles": {"80031": {"user": {"money2": 7}}}})");
    data.write("y.json", R"({"roles": {"80031": {"signList": [1, 2]}, "99999": {"user": {"money2": 1}}},
                            "other": 3})");
    TestGameServer s(data.path());
    s.setTime(kServerTime);
    ASSERT_TRUE(s.start(0)) << s.lastError();
    httplib::Client c("127.0.0.1", s.port());
    auto enter = [&] {
        auto res = c.Post("/dorvane/selServer", signedBody({{"accId", 1003}, {"serverId", 8001}}).dump(), kJsonType);
        return res ? json::parse(res->body, nullptr, false) : json();
    };
    json first = enter();
    ASSERT_EQ(first.value("result", -1), 0) << first.dump();
    const json& user = first["data"]["user"];
    EXPECT_EQ(user["uId"], 80031);
    EXPECT_EQ(user["money2"], 7) << "veteran01's silver";
    EXPECT_EQ(user["level"], 15) << "the role's other values stay";
    EXPECT_EQ(first["data"]["signList"], (json{1, 2}));
    EXPECT_TRUE(first["data"].contains("activeList")) << "roles.json's own blocks still come";

    // Later changes to the player are not undone by the next entry.
    s.withState([](GameState& state) {
        // playerData gives access to the live data, so the assignment changes the player. The next
        // entry must return 900 and not 7, which shows that the fixture blocks are laid over the
        // role once and not at each entry.
        if (auto role = state.findRoleById(80031)) state.playerData(*role)["user"]["money2"] = 900;
    });
    EXPECT_EQ(enter()["data"]["user"]["money2"], 900);
    EXPECT_EQ(s.fixture("x")["roles"]["80031"]["user"]["money2"], 7) << "the file's document is left as read";
}

class TestRoutesOverHttp : public Seams {
protected:
    // The login count is taken before the frame is sent, so the wait is for this login and not for
    // an earlier client's. Without the wait, a notice posted right afterwards could be handled
    // before the server knows the player's connection.
    std::unique_ptr<RawClient> chatLogin(int uId) {
        const std::size_t before = server.chat().logins().size();
        auto c = std::make_unique<RawClient>(server.chat().port());
        EXPECT_TRUE(c->connected());
        c->send(loginFrame(uId));
        EXPECT_TRUE(server.chat().waitForLogins(before + 1, kCap));
        return c;
    }
    // cType, commandId and content of a notice frame.
    static std::tuple<int, int, std::string> notice(const Frame& f) {
        // The two numbers are read at offsets 0 and 4 and the text starts at offset 12; the bytes
        // from 8 to 11 are not looked at.
        std::size_t at = 12;
        return {f.intAt(0), f.intAt(4), f.textAt(at)};
    }
};

TEST_F(TestRoutesOverHttp, ANoticeReachesThatPlayerOnly) {
    auto player = chatLogin(80011);
    auto other = chatLogin(80031);
    Answer a = postRoute("/test/notice", {{"uId", 80011}, {"type", 8001}, {"text", "测试"}});
    ASSERT_EQ(a.status, 200) << a.text;
    EXPECT_EQ(a.result(), 0) << a.text;
    auto f = player->next();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->id, ChatSocketServer::kCommandNotify);
    EXPECT_EQ(notice(*f), std::make_tuple(8001, 1, std::string("测试"))) << "commandId 1 unless given";
    // Silence can only be shown by waiting, so this costs the full 200 ms whenever the test
    // passes.
    EXPECT_FALSE(other->next(std::chrono::milliseconds(200)));

    postRoute("/test/notice", {{"uId", 80011}, {"type", 8001}, {"text", "x"}, {"commandId", 2}});
    f = player->next();
    ASSERT_TRUE(f);
    EXPECT_EQ(std::get<1>(notice(*f)), 2);
}

TEST_F(TestRoutesOverHttp, ARechargeCreditsTheRoleAndSendsItsResultNotice) {
    auto player = chatLogin(80031);
    Answer a = postRoute("/test/recharge", {{"uId", 80031}, {"payId", 870002}});
    ASSERT_EQ(a.result(), 0) << a.text;
    auto f = player->next();
    ASSERT_TRUE(f);
    // payId, first recharge, amount, ingots after, recharged total, VIP level, success.
    EXPECT_EQ(notice(*f), std::make_tuple(8005, 0, std::string("870002##1##300##5330##300##3##1")));
    // The second recharge uses another payId and still has 0 in the first-recharge field, so that
    // flag belongs to the role and not to the payId. Ingots rise by 66, from 5330 to 5396, while
    // the total rises by 60, from 300 to 360: what is credited and what is counted are separate
    // figures.
    postRoute("/test/recharge", {{"uId", 80031}, {"payId", 870001}});
    f = player->next();
    ASSERT_TRUE(f);
    EXPECT_EQ(std::get<2>(notice(*f)), "870001##0##60##5396##360##3##1") << "no longer the first";

    // The credit stands in the role's data for its next entry.
    Answer entered = post("selServer", signedBody({{"accId", 1003}, {"serverId", 8001}}));
    // These must equal the ingots and the total of the last notice, so the notice and the stored
    // role cannot drift apart.
    EXPECT_EQ(entered.data()["user"]["money1"], 5396);
    EXPECT_EQ(entered.data()["user"]["money1Sum"], 360);
}

TEST_F(TestRoutesOverHttp, RefusesBadBodiesAndIsNotUnderTheBasePath) {
    auto player = chatLogin(80011);
    struct Case {
        std::string path;
        std::string body;
        int status;
    };
    // The test routes exist only at the root: under /dorvane even a well-formed body gets 404. On
    // a real route, a body that is not JSON, or is JSON but not an object, gets 400.
    const Case cases[] = {
        {"/dorvane/test/notice", R"({"uId": 80011, "type": 8001, "text": "a"})", 404},
        {"/dorvane/test/recharge", R"({"uId": 80031, "payId": 1, "money1": 6})", 404},
        {"/test/unknown", R"({})", 404},
        {"/test/notice", "not json", 400},
        {"/test/notice", R"([1])", 400},
    };
    for (const auto& c : cases) {
        auto http = client();
        EXPECT_EQ(toAnswer(http.Post(c.path.c_str(), c.body, kJsonType)).status, c.status) << c.path << " " << c.body;
    }
    // These are valid objects, so they are refused through a nonzero result and an error text in
    // data. The first three each lack one required field, and the last has a uId that is not a
    // number.
    const json refused[] = {
        {{"type", 8001}, {"text", "a"}},
        {{"uId", 80011}, {"text", "a"}},
        {{"uId", 80011}, {"type", 8001}},
        {{"uId", "x"}, {"type", 8001}, {"text", "a"}},
    };
    for (const auto& body : refused) {
        Answer a = postRoute("/test/notice", body);
        EXPECT_NE(a.result(), 0) << body.dump();
        EXPECT_TRUE(a.reply["data"].contains("error")) << a.text;
    }
    // The cases are a uId of 1, a payId of 1 without money1, and a negative money1. The payIds
    // 870001 and 870002 used above need no money1, so an amount must be given only where the payId
    // does not supply one.
    for (const json& body : {json{{"uId", 1}, {"payId", 1}, {"money1", 6}}, json{{"uId", 80031}, {"payId", 1}},
                             json{{"uId", 80031}, {"payId", 1}, {"money1", -6}}}) {
        EXPECT_NE(postRoute("/test/recharge", body).result(), 0) << body.dump();
    }
    // This comes last so that it covers all the notices above, several of which name this
    // connected player.
    EXPECT_FALSE(player->next(std::chrono::milliseconds(200))) << "nothing was sent";
}

TEST(TestRoutes, AnswerOnlyThisMachine) {
    for (const char* address : {"127.0.0.1", "127.1.2.3", "::1", "::ffff:127.0.0.1"}) {
        EXPECT_TRUE(TestRoutes::isLoopback(address)) << address;
    }
    for (const char* address : {"10.0.0.2", "192.168.1.127", "::ffff:10.0.0.1", "fe80::1", "", "1127.0.0.1"}) {
        EXPECT_FALSE(TestRoutes::isLoopback(address)) << address;
    }
}

}  // namespace
}  // namespace testserver::test
