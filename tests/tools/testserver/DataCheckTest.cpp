// The shipped tables and the test server's fixtures name only ids the shipped tables hold.

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tests/tools/testserver/DataCheck.h"

namespace testserver::test {
namespace {

namespace fs = std::filesystem;
using engine::json;

// A variable that is unset and one that is set but empty both give ".", so the tests then look
// under the working directory for "config" and "tools/testserver/data".
fs::path envDir(const char* name) {
    const char* dir = std::getenv(name);
    return dir && *dir ? fs::path(dir) : fs::path(".");
}

// A failed load is recorded with EXPECT_TRUE because gtest's ASSERT macros need a function
// returning void. The caller still gets the object and goes on, so a load error can be followed by
// further failures that stem from it.
DataCheck shippedTables() {
    DataCheck check;
    std::string error;
    EXPECT_TRUE(check.loadTables(envDir("DORVANE_APP_DIR") / "config", error)) << error;
    return check;
}

TEST(DataCheck, EveryIdTheShippedTablesNameHasItsRow) {
    const DataCheck check = shippedTables();
    const auto found = check.checkTables();
    EXPECT_TRUE(found.empty()) << DataCheck::describe(found);
}

TEST(DataCheck, EveryIdTheTestServerFixturesNameHasItsRow) {
    const DataCheck check = shippedTables();
    const auto found = check.checkFixtureFolder(envDir("DORVANE_SOURCE_DIR") / "tools/testserver/data");
    EXPECT_TRUE(found.empty()) << DataCheck::describe(found);
}

// Each small fixture names one id the tables lack; the check names the file and that id.
TEST(DataCheck, AFixtureNamingAMissingIdIsReportedWithItsFileAndId) {
    const DataCheck check = shippedTables();
    struct Case {
        const char* what;
        json doc;
        const char* id;
    };
    const Case cases[] = {
        {"an owned card", {{"1", {{"cardId", 100999}, {"userCardId", 1}}}}, "100999"},
        {"an owned piece", {{"101", {{"equipId", 229999}}}}, "229999"},
        {"a reward string", {{"days", {"0,990002,50;1,100998,1"}}}, "100998"},
        {"an equipment reward", {{"award", "2,229998,1"}}, "229998"},
        {"a prop reward", {{"award", "0,990777,5"}}, "990777"},
        {"a stage's monster", {{"stages", {{"810101", {{"monsters", {{{"monsterId", 399999}}}}}}}}}, "399999"},
        {"a stage id", {{"stages", {{"819999", json::object()}}}}, "819999"},
        {"a shop pool", {{"goods", {{"930001", {{"pool", {100101, 100997}}}}}}}, "100997"},
        {"an opened map", {{"maps", "800001,809999"}}, "809999"},
        {"a rival's picture", {{"e4", {{"uId", 90002}, {"image", 15059999}, {"shadow", 52000002}}}}, "15059999"},
    };
    // Exactly one finding is demanded, so the valid ids around the bad one are tested too: of
    // "0,990002,50;1,100998,1" only 100998 may be reported. Ids come back as text, even where the
    // document holds a number such as 100999.
    for (const Case& c : cases) {
        const auto found = check.checkFixture("bad.json", c.doc);
        ASSERT_EQ(found.size(), 1u) << c.what << "\n" << DataCheck::describe(found);
        EXPECT_EQ(found[0].file, "bad.json") << c.what;
        EXPECT_EQ(found[0].id, c.id) << c.what;
    }
}

// "2,3,1" has the same three-part shape as a "kind,id,count" reward, and "1,2,3,0" is also a comma
// list of numbers. Only the key they stand under tells them apart, so a change to how keys are
// matched must keep both unreported.
TEST(DataCheck, FightHandsAndOwnedIdsAreNotTakenForRewards) {
    const DataCheck check = shippedTables();
    const json doc = {{"round", {{{"a1", 1}, {"p1", "2,3,1"}, {"e1", 2}, {"e2", {{"1", 8002001}}}}}},
                      {"cardList", "1,2,3,0"}};
    const auto found = check.checkFixture("fight.json", doc);
    EXPECT_TRUE(found.empty()) << DataCheck::describe(found);
}

}  // namespace
}  // namespace testserver::test
