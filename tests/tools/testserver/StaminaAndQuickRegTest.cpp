// The quick registration, the fixture role's own player values, and the stamina interfaces.

#include <cstdint>
#include <string>

#include "tests/tools/testserver/ServerTest.h"
#include "tools/testserver/ErrorIds.h"

namespace testserver::test {
namespace {

// A server time whose hour in UTC+8 is `hour`, `minute`, on the day of kServerTime.
std::int64_t atServerHour(int hour, int minute = 30) {
    const std::int64_t local = kServerTime + 8 * 3600;
    const std::int64_t midnight = local - local % 86400;
    return midnight + hour * 3600 + minute * 60 - 8 * 3600;
}

class StaminaServer : public ServerTest {
protected:
    // Enters the fixture role; returns its uid and token.
    std::pair<int, std::string> enter() {
        const json reply = enterFixtureRole();
        return {reply["data"]["user"]["uId"].get<int>(), reply["data"]["tId"].get<std::string>()};
    }
    Answer ask(const std::string& name, const std::pair<int, std::string>& who) {
        return post(name, signedBody({{"uid", who.first}, {"tid", who.second}}));
    }
};

TEST_F(ServerTest, AQuickRegistrationMakesAnAccountWithoutAPassword) {
    Answer reg = post("shortReg", signedBody({{"name", "quickone1"}}));
    ASSERT_EQ(reg.result(), 0) << reg.text;
    EXPECT_GT(reg.data().at("accId").get<int>(), 1002);
    EXPECT_TRUE(reg.data().at("showServ").is_array());

    EXPECT_EQ(post("shortReg", signedBody({{"name", "quickone1"}})).result(), error_id::kAccountExists);
    EXPECT_EQ(post("shortReg", signedBody({{"name", "short"}})).result(), error_id::kNameLength);
    // Signed over the name alone.
    EXPECT_EQ(post("shortReg", signedBody({{"name", "quicktwo2"}, {"type", 2}})).result(), error_id::kWrongKey);
}

TEST_F(StaminaServer, TheFixtureRoleKeepsItsOwnValuesOnlyUntilItsBlockChanges) {
    const json first = enterFixtureRole();
    const json& user = first["data"]["user"];
    EXPECT_EQ(user["tutorialCompleted"], json::array({1, 2, 3, 4}));
    EXPECT_EQ(user["currVit"], 24);
    EXPECT_EQ(user["level"], 1);

    const auto who = std::pair{user["uId"].get<int>(), first["data"]["tId"].get<std::string>()};
    ASSERT_EQ(ask("buyVit", who).result(), 0);
    // Entering again shows the purchase, not the fixture's stamina once more.
    EXPECT_EQ(enterFixtureRole()["data"]["user"]["currVit"], 44) << "24 and the shipped vitBuyAdd 20";
}

TEST_F(StaminaServer, EachPurchaseCostsDoubleTheOneBefore) {
    const auto who = enter();
    struct Step {
        int ingotsAfter;
        int boughtAfter;
        int vitAfter;
    };
    // 300 ingots at the start: 20, 40, 80 and 160 spend them all; the fifth (320) is refused.
    // Each adds the shipped vitBuyAdd, 20, to the 24 of the fixture role.
    const Step steps[] = {{280, 1, 44}, {240, 2, 64}, {160, 3, 84}, {0, 4, 104}};
    for (const auto& step : steps) {
        Answer a = ask("buyVit", who);
        ASSERT_EQ(a.result(), 0) << a.text;
        EXPECT_EQ(a.data()["user"]["money1"], step.ingotsAfter);
        EXPECT_EQ(a.data()["user"]["buyVitNum"], step.boughtAfter);
        EXPECT_EQ(a.data()["user"]["currVit"], step.vitAfter);
    }
    Answer refused = ask("buyVit", who);
    EXPECT_EQ(refused.result(), error_id::kRefused);
    EXPECT_EQ(refused.data()["user"]["money1"], 0);
    EXPECT_EQ(refused.data()["user"]["currVit"], 104);
}

TEST_F(StaminaServer, AStaleTokenIsRefused) {
    auto who = enter();
    enter();  // a new token replaces the first
    EXPECT_EQ(ask("buyVit", who).result(), error_id::kUnknownTid);
    EXPECT_EQ(ask("selVit", who).result(), error_id::kUnknownTid);
}

TEST_F(StaminaServer, AMealHourGivesStaminaOncePerMeal) {
    struct Case {
        const char* label;
        int hour;
        int vitAfter;
    };
    // The fixture role starts at 24 of 30.
    const Case cases[] = {
        {"10 o'clock: no meal", 10, 24},
        {"12 o'clock: up to the maximum", 12, 30},
        {"12 o'clock again: already given", 12, 30},
    };
    const auto who = enter();
    for (const auto& c : cases) {
        server.setTime(atServerHour(c.hour));
        Answer a = ask("selVit", who);
        ASSERT_EQ(a.result(), 0) << c.label << ": " << a.text;
        EXPECT_EQ(a.data()["user"]["currVit"], c.vitAfter) << c.label;
    }
    // Spend some, then the evening meal counts as a new one.
    server.withState([](GameState& state) {
        auto role = state.findRole(1001, 8001);
        state.playerData(*role)["user"]["currVit"] = 5;
    });
    server.setTime(atServerHour(18, 5));
    EXPECT_EQ(ask("selVit", who).data()["user"]["currVit"], 30);
}

}  // namespace
}  // namespace testserver::test
