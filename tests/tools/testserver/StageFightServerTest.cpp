// A stage fight on the test server is the player's own line-up at its strength: each card's HP
// and attack by the client's formulas at its level, with what it wears, as the line-up screen
// shows them; and a new role's line-up wins every stage of the first two maps at each difficulty
// that opens the next.

#include <functional>
#include <string>
#include <vector>

#include "tests/tools/testserver/ServerTest.h"

namespace testserver::test {
namespace {

class StageFightServer : public ServerTest {
protected:
    // tester02 has no role anywhere: a brand-new one, as a new player gets it, on the area given.
    void newRole(int serverId = 8001, const std::string& name = "新来的") {
        Answer created = post("creatUser", signedBody({{"accId", 1002}, {"serverId", serverId}, {"gender", 0}, {"name", name}}));
        ASSERT_EQ(created.result(), 0) << created.text;
        uid = created.data().at("user").at("uId").get<int>();
        tid = created.data().at("tId").get<std::string>();
    }
    void changePlayer(const std::function<void(json&)>& change) {
        server.withState([&](GameState& s) { change(s.playerData(*s.findRoleById(uid))); });
    }
    Answer open(int point, int difficulty) {
        return post("initPve", signedBody({{"uId", uid}, {"tId", tid}, {"pointId", point}, {"pointType", difficulty}}));
    }
    // One turn: every card of the hand ("1,2,3"), at the first standing monster.
    Answer playHand(const json& hand) {
        const std::string ids = hand.get<std::string>();
        json body = signedBody({{"uId", uid}, {"tId", tid}, {"biaoshiId", ids}, {"monsterId", 0}});
        body["biaoshiId"] = "[" + ids + "]";
        return post("fightPve", body);
    }
    int uid = 0;
    std::string tid;
};

// The shipped rows: 少林武僧 100102 (HP 240 + 20 a level, attack 80 + 7), 青城剑客 100202
// (230 + 19, 85 + 7), 镖局女镖师 100302 (220 + 18, 90 + 8); the worn 青钢剑 211101 (attack 80 + 7)
// and 粗布短褂 221101 (HP 150 + 12) on the first line; a spare 趟子手 100101 (180 + 15, 60 + 5).
TEST_F(StageFightServer, TheLineUpFightsWithTheFiguresTheLineUpScreenShows) {
    newRole();
    struct Case {
        const char* what;
        std::function<void(json&)> change;
        int hp;
        std::vector<int> attacks;  // of the first hand, in slot order
    };
    const Case cases[] = {
        {"as created", [](json&) {}, 240 + 230 + 220 + 150, {80 + 80, 85, 90}},
        {"the monk at level 5, the jacket at level 3",
         [](json& p) {
             p["guardCard"]["1"]["cardLevel"] = 5;
             p["equipCard"]["102"]["cardLevel"] = 3;
         },
         320 + 230 + 220 + 174, {108 + 80, 85, 90}},
        {"the sword on the third line",
         [](json& p) {
             p["equipList"][0] = json::array({0, 102, 0});
             p["equipList"][2] = json::array({101, 0, 0});
         },
         320 + 230 + 220 + 174, {108, 85, 90 + 80}},
        {"the swordsman out, a spare 趟子手 in the fourth slot",
         [](json& p) {
             p["guardCard"]["7"] = {{"cardId", 100101}, {"userCardId", 7}, {"cardLevel", 1}};
             p["cardList"] = "1,0,3,7,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0";
         },
         320 + 220 + 180 + 174, {108, 90 + 80, 60}},
    };
    for (const Case& c : cases) {
        changePlayer(c.change);
        Answer opened = open(810103, 1);
        ASSERT_EQ(opened.result(), 0) << c.what << ": " << opened.text;
        const json& ready = opened.reply.at("round").at(0);
        EXPECT_EQ(ready.at("p2"), c.hp) << c.what << ": the player's HP is the line-up's";
        EXPECT_EQ(ready.at("p0").size(), c.attacks.size()) << c.what;
        Answer turn = playHand(ready.at("p1"));
        ASSERT_EQ(turn.result(), 0) << c.what << ": " << turn.text;
        const json& strike = turn.reply.at("round").at(0).at("a2").at(0);
        int sum = 0;
        for (int a : c.attacks) sum += a;
        const std::string d2 = strike.at("d2").get<std::string>();
        EXPECT_EQ(d2.substr(d2.find(',') + 1), std::to_string(sum)) << c.what << ": the hand strikes with its attacks";
    }
}

// The difficulties a player must win to open the next stages: 山神庙 困难 opens 寨门前哨, 断桥 困难
// opens 古寺; 悬赏 is the wanted point and no fight.
TEST_F(StageFightServer, ANewRolesLineUpWinsTheFirstTwoMapsAtEveryDifficultyThatOpensTheNext) {
    struct LineUp {
        const char* what;
        std::function<void(json&)> change;
    };
    const LineUp lineUps[] = {
        {"as created", [](json&) {}},
        // A fourth card of the least attack thins the hands.
        {"with a spare 趟子手 in the fourth slot",
         [](json& p) {
             p["guardCard"]["7"] = {{"cardId", 100101}, {"userCardId", 7}, {"cardLevel", 1}};
             p["cardList"] = "1,2,3,7,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0";
         }},
    };
    const std::pair<int, int> road[] = {{810101, 1}, {810102, 1}, {810103, 1}, {810103, 2}, {810104, 1},
                                        {810105, 1}, {810106, 1}, {810201, 1}, {810202, 1}, {810203, 1},
                                        {810203, 2}, {810205, 1}, {810206, 1}};
    int area = 8001;
    for (const LineUp& l : lineUps) {
        // Each line-up on a role of its own.
        ASSERT_NO_FATAL_FAILURE(newRole(area, "新人" + std::to_string(area)));
        ++area;
        changePlayer(l.change);
        // Stamina is not what this looks at.
        changePlayer([](json& p) { p["user"]["currVit"] = 100; });
        for (const auto& [point, difficulty] : road) {
            const std::string where = std::string(l.what) + ", " + std::to_string(point) + " at " + std::to_string(difficulty);
            Answer opened = open(point, difficulty);
            ASSERT_EQ(opened.result(), 0) << where << ": " << opened.text;
            json hand = opened.reply.at("round").at(0).at("p1");
            int turns = 0;
            json end;
            while (end.is_null() && turns < 10) {
                Answer turn = playHand(hand);
                ASSERT_EQ(turn.result(), 0) << where << ": " << turn.text;
                ++turns;
                for (const json& r : turn.reply.at("round")) {
                    if (r.value("a1", 0) == 2) end = r;
                    if (r.contains("p1")) hand = r.at("p1");
                }
            }
            ASSERT_FALSE(end.is_null()) << where;
            ASSERT_EQ(end.value("f0", 0), 1) << where << ": lost in " << turns << " turns";
            // The popup's second star asks for a win within three turns.
            if (difficulty == 2) {
                EXPECT_LE(turns, 3) << where;
            }
        }
    }
}

}  // namespace
}  // namespace testserver::test
