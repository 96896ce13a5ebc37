/*
 * Checks how art list fragments are joined into one JSON document, and how the command around the
 * joins reports success and failure. The join is called directly on files written to a scratch
 * folder; the command is run in-process with its arguments and two string streams, and its return
 * code, messages and target file are inspected.
 */
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/tools/artgen/TempDir.h"
#include "tools/packjoin/ArtListJoin.h"
#include "tools/packjoin/PackJoinCommand.h"

namespace packjoin {
namespace {

namespace fs = std::filesystem;
using artgen::test::TempDir;
using nlohmann::json;

TEST(ArtListJoin, AppendsTheAtlasesClipsAndPicturesOfEveryFragmentInOrder) {
    TempDir dir;
    const fs::path base = dir.write("000-base.json", R"({
      "_note": "the shared pictures",
      "atlases": [{"path": "res/ui/loadingRes", "regions": [{"name": "cloud", "w": 200, "h": 90}]}],
      "pictures": [{"path": "res/bg/a.png", "w": 1, "h": 1}]
    })");
    const fs::path fight = dir.write("fight.json", R"({
      "atlases": [{"path": "res/ui/TVIconUi", "regions": [{"name": "fightHelpImg", "w": 600, "h": 800}]}],
      "clips": [{"path": "res/mc/cardBasisEffect", "prefix": "cardAtkEffect1", "frames": 4, "w": 8, "h": 8}],
      "pictures": [{"path": "res/bg/b.png", "w": 2, "h": 2}]
    })");
    std::string out, error;
    ASSERT_TRUE(ArtListJoin::join({base, fight}, out, error)) << error;
    const json joined = json::parse(out);
    // "_note" is accepted in a fragment but not carried into the join, whereas a key such as
    // "atlas" is refused in the test below.
    EXPECT_FALSE(joined.contains("_note"));
    // The size is asserted first because indexing a const json past its end is undefined.
    ASSERT_EQ(joined.at("atlases").size(), 2u);
    EXPECT_EQ(joined["atlases"][0]["path"], "res/ui/loadingRes");
    EXPECT_EQ(joined["atlases"][1]["regions"][0]["name"], "fightHelpImg");
    // Only the second fragment has clips, so a list missing from the first must still appear in
    // the join.
    EXPECT_EQ(joined.at("clips").size(), 1u);
    ASSERT_EQ(joined.at("pictures").size(), 2u);
    EXPECT_EQ(joined["pictures"][0]["path"], "res/bg/a.png");
    EXPECT_EQ(joined["pictures"][1]["path"], "res/bg/b.png");
}

TEST(ArtListJoin, ABadFragmentIsAnErrorNamingItsFile) {
    struct Case {
        const char* text;
        const char* message;
    };
    // In order: cut-off text, an array at the top, a misspelt key, and a known key with the wrong
    // type.
    const Case cases[] = {
        {R"({"atlases": [)", "not JSON"},
        {R"([{"path": "res/ui/x"}])", "not a JSON object"},
        {R"({"atlas": []})", "unknown key \"atlas\""},
        {R"({"clips": {"path": "res/ui/x"}})", "\"clips\" is not an array"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        // A valid fragment goes first, so the error must pick out the file that is at fault and
        // not just the first one given.
        const fs::path good = dir.write("000-base.json", R"({"pictures": []})");
        const fs::path bad = dir.write("shop.json", c.text);
        std::string out, error;
        EXPECT_FALSE(ArtListJoin::join({good, bad}, out, error)) << c.text;
        EXPECT_NE(error.find(bad.string()), std::string::npos) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST(PackJoinCommand, WritesTheJoinAndOnAFailureLeavesNoStaleFileBehind) {
    TempDir dir;
    const fs::path a = dir.write("a.xml", "<rows><version>1</version><row id=\"1\"/></rows>");
    const fs::path b = dir.write("b.xml", "<rows><row id=\"2\"/></rows>");
    const fs::path target = dir.path() / "out/rows.xml";
    std::ostringstream out, err;
    // The "out" folder does not exist yet, so the command has to create it.
    ASSERT_EQ(PackJoinCommand::run({"--xml", "--out", target.string(), a.string(), b.string()}, out, err), 0)
        << err.str();
    EXPECT_NE(TempDir::read(target).find("<row id=\"2\""), std::string::npos);

    // Overwrites the second fragment with a row that is never closed. The target from the run
    // above is still on disk, which is what gives the check for its removal a meaning.
    dir.write("b.xml", "<rows><row id=\"2\"></rows>");
    EXPECT_EQ(PackJoinCommand::run({"--xml", "--out", target.string(), a.string(), b.string()}, out, err), 1);
    EXPECT_NE(err.str().find(b.string()), std::string::npos) << err.str();
    EXPECT_FALSE(fs::exists(target)) << "the build must not go on with the old join";

    // Wrong usage returns 2, apart from the 1 of a failed join: no mode, no target, no fragments,
    // two modes at once, and an unknown option.
    for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
             {"--out", target.string(), a.string()},
             {"--xml", a.string()},
             {"--xml", "--out", target.string()},
             {"--xml", "--art", "--out", target.string(), a.string()},
             {"--xml", "--outfile", target.string(), a.string()}}) {
        EXPECT_EQ(PackJoinCommand::run(bad, out, err), 2) << bad[0] << " " << bad[1];
    }
}

}  // namespace
}  // namespace packjoin
