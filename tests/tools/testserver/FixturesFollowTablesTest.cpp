// The test server's fixtures against the tables the client ships: a fixture that disagrees with a
// table makes the client show one number and the server answer another.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "engine/data/Json.h"

namespace testserver::test {
namespace {

namespace fs = std::filesystem;
using engine::json;

// Takes the source root from DORVANE_SOURCE_DIR. When the variable is unset or empty it falls back
// to the working directory, so the tests must then be started from the root.
fs::path sourceDir() {
    const char* dir = std::getenv("DORVANE_SOURCE_DIR");
    return dir && *dir ? fs::path(dir) : fs::path(".");
}

// Text that does not parse comes back as a null json instead of an error, so each test asserts the
// fixture's shape before it reads values from it.
json readFixture(const std::string& name) {
    std::ifstream in(sourceDir() / "tools/testserver/data" / name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    auto parsed = engine::parseJson(text.str());
    return parsed ? *parsed : json();
}

// The load result is dropped: a table that fails to load leaves an empty document, its queries
// give null nodes, and their attributes read as 0.
pugi::xml_document readTable(const std::string& name) {
    pugi::xml_document doc;
    doc.load_file((sourceDir() / "package/config" / name).string().c_str());
    return doc;
}

TEST(FixturesFollowTables, AStaminaPurchaseCostsAndAddsWhatTheShippedRulesOfArea8001Say) {
    const json vit = readFixture("vit.json");
    ASSERT_TRUE(vit.is_object());
    auto doc = readTable("configxml.xml");
    auto rules = doc.select_node("//config[@configId='8001']").node();
    ASSERT_TRUE(rules) << "configxml.xml lacks area 8001";
    EXPECT_EQ(engine::readInt(vit, "buyAmount"), rules.attribute("vitBuyAdd").as_int());
    EXPECT_EQ(engine::readInt(vit, "buyPrice"), rules.attribute("vitBuy").as_int());
}

TEST(FixturesFollowTables, EveryFixtureRolesExperienceLiesWithinItsLevel) {
    auto doc = readTable("numxml.xml");
    // The experience a level starts at: the sum of the table's needs up to it.
    auto startOf = [&](int level) {
        // A missing row adds 0, so a level past the table's last row has equal lower and upper
        // bounds and no experience can pass both checks below.
        long long sum = 0;
        for (int l = 1; l <= level; ++l) {
            const std::string path = "//user[@sysIndex='" + std::to_string(l) + "']";
            sum += doc.select_node(path.c_str()).node().attribute("userExp").as_llong();
        }
        return sum;
    };
    const json roles = readFixture("roles.json");
    ASSERT_TRUE(roles.contains("roles"));
    int checked = 0;
    for (const json& role : roles["roles"]) {
        const json user = role.value("user", json::object());
        if (!user.contains("exp")) continue;
        const int level = engine::readInt(user, "level", 1);
        const long long exp = engine::readInt(user, "exp");
        EXPECT_GE(exp, startOf(level)) << role.value("uName", "") << " level " << level;
        EXPECT_LT(exp, startOf(level + 1)) << role.value("uName", "") << " level " << level;
        ++checked;
    }
    // Roles without "exp" are skipped above, so without this count the test would pass having
    // compared nothing.
    EXPECT_GT(checked, 0);
}

}  // namespace
}  // namespace testserver::test
