// The activity claims on the test server: a level pack pays the awards its row lists, once, when
// the level is reached; a new role starts with the activity states the hall's panels read, so
// its practice has a point to open.

#include <string>

#include "tests/tools/testserver/ServerTest.h"

namespace testserver::test {
namespace {

class ActivityServer : public ServerTest {
protected:
    void enter(int accId) {
        Answer a = post("selServer", signedBody({{"accId", accId}, {"serverId", 8001}}));
        ASSERT_EQ(a.result(), 0) << a.text;
        entered = a.reply;
        uid = a.data().at("user").at("uId").get<int>();
        tid = a.data().at("tId").get<std::string>();
    }
    Answer claim(int activeId, int num) {
        return post("finishActive", signedBody({{"uid", uid}, {"tid", tid}, {"activeId", activeId}, {"num", num}}));
    }
    json entered;
    int uid = 0;
    std::string tid;
};

// veteran01 is at level 15 with the level-5 pack taken and the level-10 one to take.
TEST_F(ActivityServer, ALevelPackPaysItsListedAwardsOnceTheLevelIsReached) {
    enter(1003);
    const json& user = entered["data"]["user"];
    const long long silver = user.value("money2", 0LL), ingots = user.value("money1", 0LL);
    Answer ten = claim(4, 10);
    ASSERT_EQ(ten.result(), 0) << ten.text;
    EXPECT_EQ(ten.data()["user"].value("money2", 0LL), silver + 4000) << "the pack's 4000 silver";
    EXPECT_EQ(ten.data()["user"].value("money1", 0LL), ingots + 20) << "the pack's 20 ingots";
    EXPECT_EQ(json::parse(ten.data()["activeList"]["4"].get<std::string>()).value("10", 0), 1) << "taken";
    struct Refused {
        int level;
        const char* why;
    };
    for (const Refused r : {Refused{10, "taken just now"}, Refused{5, "taken before"}, Refused{20, "level 20 not reached"},
                            Refused{7, "no such pack"}})
        EXPECT_EQ(claim(4, r.level).result(), 600201) << r.why;
}

TEST_F(ActivityServer, ANewRoleStartsWithAPracticePointToOpen) {
    Answer created = post("creatUser", signedBody({{"accId", 1002}, {"serverId", 8001}, {"gender", 0}, {"name", "新来的"}}));
    ASSERT_EQ(created.result(), 0) << created.text;
    uid = created.data().at("user").at("uId").get<int>();
    tid = created.data().at("tId").get<std::string>();
    const json& states = created.data().at("activeList");
    EXPECT_EQ(states.value("2", ""), "0;0,0,0,0,0") << "five points, none opened";
    EXPECT_EQ(states.value("5", -1), 0) << "no drink yet";
    EXPECT_EQ(states.value("7", -1), 0) << "the first prayer free";
    Answer trained = post("getHandActive", signedBody({{"uid", uid}, {"tid", tid}, {"activeId", 2}, {"num", 1}}));
    ASSERT_EQ(trained.result(), 0) << trained.text;
    EXPECT_EQ(trained.data()["activeList"].value("2", ""), "0;1,0,0,0,0");
    EXPECT_EQ(trained.data()["awardItem"].size(), 1u);
}

// A level reached opens the packs up to it, so that they show as there to take at the next login.
TEST_F(ActivityServer, ALevelReachedOpensItsPackForTheNextLogin) {
    Answer created = post("creatUser", signedBody({{"accId", 1002}, {"serverId", 8001}, {"gender", 0}, {"name", "新来的"}}));
    ASSERT_EQ(created.result(), 0) << created.text;
    uid = created.data().at("user").at("uId").get<int>();
    tid = created.data().at("tId").get<std::string>();
    EXPECT_EQ(claim(4, 5).result(), 600201) << "level 5 not reached";
    server.withState([&](GameState& s) {
        json& user = s.playerData(*s.findRoleById(uid))["user"];
        user["exp"] = 430;
        user["level"] = 4;
    });
    ASSERT_EQ(post("initPve", signedBody({{"uId", uid}, {"tId", tid}, {"pointId", 810101}, {"pointType", 1}})).result(), 0);
    Answer won = post("fightAutoPve", signedBody({{"uId", uid}, {"tId", tid}}));
    ASSERT_EQ(won.result(), 0) << won.text;
    ASSERT_EQ(won.data()["user"].value("level", 0), 5);
    const json opened = json::parse(won.data()["activeList"].value("4", "{}"));
    EXPECT_EQ(opened.value("5", -1), 0) << "level 5's pack is there to take";
    EXPECT_EQ(opened.value("10", 0), -1) << "level 10's is not";
    ASSERT_NO_FATAL_FAILURE(enter(1002));
    EXPECT_EQ(json::parse(entered["data"]["activeList"].value("4", "{}")).value("5", -1), 0) << "and so at the next login";
    Answer five = claim(4, 5);
    ASSERT_EQ(five.result(), 0) << five.text;
    EXPECT_EQ(json::parse(five.data()["activeList"].value("4", "{}")).value("5", 0), 1);
}

}  // namespace
}  // namespace testserver::test
