// The sweep on the test server: each run costs one fight's stamina and pays the stage popup's
// silver and experience, the drops become owned copies, and a player's first ten-sweep meets a bandit, which the server keeps.

#include <string>

#include "tests/tools/testserver/ServerTest.h"
#include "tools/testserver/ErrorIds.h"

namespace testserver::test {
namespace {

class SweepServer : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        const json reply = enterFixtureRole();
        uid = reply["data"]["user"]["uId"].get<int>();
        tid = reply["data"]["tId"].get<std::string>();
    }
    Answer sweep(int num) {
        return post("zouBiao", signedBody({{"uid", uid}, {"tid", tid}, {"pid", 810101}, {"plevel", 1}, {"num", num}}));
    }
    int uid = 0;
    std::string tid;
};

TEST_F(SweepServer, AFirstTenSweepPaysItsRunsAndMeetsABandit) {
    // The fixture role starts with 24 stamina.
    Answer ten = sweep(10);
    ASSERT_EQ(ten.result(), 0) << ten.text;
    // 810101 at 普通: 34 silver and 25 experience a run.
    EXPECT_EQ(ten.data().at("money").get<int>(), 340);
    EXPECT_EQ(ten.data().at("exp").get<int>(), 250);
    EXPECT_EQ(ten.data().at("user").at("currVit").get<int>(), 4);
    ASSERT_TRUE(ten.data().contains("bandit"));
    EXPECT_EQ(ten.data().at("bandit").at("monsterId").get<int>(), 300002);
    EXPECT_EQ(ten.data().at("fightCD").get<int>(), 600);
    // Every drop that is a card or an equipment comes back as an owned copy.
    int cardsAndEquipment = 0;
    for (const json& id : ten.data().at("cards")) {
        const char first = std::to_string(id.get<long long>()).front();
        cardsAndEquipment += first == '1' || first == '2';
    }
    const int copies = static_cast<int>(ten.data().value("guardCard", json::object()).size() +
                                        ten.data().value("equipCard", json::object()).size());
    EXPECT_EQ(copies, cardsAndEquipment);
    server.withState([&](GameState& s) {
        EXPECT_EQ(s.scratch(uid, "bandits")["list"].size(), 1u) << "the server keeps the bandit met";
    });

    // Too little stamina for ten: refused, nothing paid.
    Answer refused = sweep(10);
    EXPECT_EQ(refused.result(), 800103);
    Answer once = sweep(1);
    ASSERT_EQ(once.result(), 0) << once.text;
    EXPECT_EQ(once.data().at("user").at("currVit").get<int>(), 2);
    EXPECT_EQ(once.data().at("money").get<int>(), 34);
    // Only one or ten runs.
    EXPECT_EQ(sweep(3).result(), 800101);
}

TEST_F(SweepServer, ASweepForAnotherPlayerIsRefused) {
    Answer other = post("zouBiao", signedBody({{"uid", uid + 1}, {"tid", tid}, {"pid", 810101}, {"plevel", 1}, {"num", 1}}));
    EXPECT_EQ(other.result(), error_id::kRefused);
}

}  // namespace
}  // namespace testserver::test
