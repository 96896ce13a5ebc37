// The strengthening answers: a sale pays five silver per point of base experience and the sold
// copies are gone; a strengthening spends silver, climbs the levels and deletes its materials.

#include <string>

#include "tests/tools/testserver/ServerTest.h"
#include "tools/testserver/ErrorIds.h"

namespace testserver::test {
namespace {

class StrengthenServer : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        const json reply = enterFixtureRole();
        uid = reply["data"]["user"]["uId"].get<int>();
        tid = reply["data"]["tId"].get<std::string>();
        silver = reply["data"]["user"].value("money2", 0.0);
    }
    Answer sell(const std::string& cards) {
        return post("sellCard", signedBody({{"uid", uid}, {"tid", tid}, {"cards", cards}}));
    }
    Answer upBiaoshi(int target, const std::string& materials) {
        return post("upBiaoshi",
                    signedBody({{"uid", uid}, {"tid", tid}, {"upCardId", target}, {"upResourceId", materials}}));
    }
    int uid = 0;
    std::string tid;
    double silver = 0;
};

TEST_F(StrengthenServer, ASalePaysForEachCopyAndTheCopiesAreGone) {
    // Two 1-star heroes and a 1-star weapon, 20 points each: 5 silver a point.
    Answer sold = sell("11,14,111,");
    ASSERT_EQ(sold.result(), 0) << sold.text;
    EXPECT_EQ(sold.data()["user"]["money2"].get<double>(), silver + 300);
    EXPECT_EQ(sell("101,").result(), error_id::kRefused) << "a worn piece is not sold";
    EXPECT_EQ(sell("1,").result(), error_id::kRefused) << "nor a hero of the line-up";
    EXPECT_EQ(sell("11,").result(), error_id::kRefused) << "sold already";
    EXPECT_EQ(sell("").result(), error_id::kRefused);
}

TEST_F(StrengthenServer, AStrengtheningWithoutSilverIsRefusedAndKeepsItsMaterials) {
    // The fixture role has no silver: two 3-star materials cost 6,250.
    ASSERT_LT(silver, 6250) << "the fixture role has no silver to spare";
    EXPECT_EQ(upBiaoshi(1, "18,19,").result(), error_id::kRefused);
    EXPECT_EQ(upBiaoshi(1, "1,").result(), error_id::kRefused) << "the hero itself is no material";
    Answer sold = sell("18,");
    EXPECT_EQ(sold.result(), 0) << "the refused material is still owned: " << sold.text;
}

TEST_F(StrengthenServer, ExperienceShortOfALevelIsKeptTowardsTheNextOne) {
    server.withState([](GameState& s) { s.playerData(*s.findRole(1001, 8001))["user"]["money2"] = 10000; });
    // Hero 1 (2 stars) needs 40 for level 2; each 1-star spare gives 20 x 0.5 = 10 and costs
    // 20 x 0.5 x 50 = 500 silver.
    struct Step {
        const char* material;
        int level, currExp, maxExp;
        double silver;
    } const steps[] = {{"11,", 1, 10, 10, 9500}, {"14,", 1, 20, 20, 9000}};
    for (const Step& step : steps) {
        Answer a = upBiaoshi(1, step.material);
        ASSERT_EQ(a.result(), 0) << step.material << ": " << a.text;
        const json& hero = a.data()["guardCard"]["1"];
        EXPECT_EQ(hero.value("cardLevel", 0), step.level) << step.material;
        EXPECT_EQ(hero.value("cardCurrExp", 0), step.currExp) << step.material;
        EXPECT_EQ(hero.value("cardMaxExp", 0), step.maxExp) << step.material;
        EXPECT_EQ(a.data()["user"].value("money2", 0.0), step.silver) << step.material;
    }
}

}  // namespace
}  // namespace testserver::test
