/*
 * Runs the generator's command in process and judges it by its exit status, the text on its two
 * streams and the files it leaves on disk. Status 2 means an unusable command line, 1 an input
 * that cannot be read, and 0 success or a request for help. Each test works under its own TempDir,
 * so no test depends on what another wrote. The removal test is the one that runs the command
 * twice on the same folder, because the manifest of the first run decides what the second may
 * delete.
 */
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/tools/artgen/TempDir.h"
#include "tools/artgen/ArtgenCommand.h"

namespace artgen {
namespace {

namespace fs = std::filesystem;

struct CommandRun {
    int status = -1;
    std::string out;
    std::string err;
};

CommandRun runArtgen(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    CommandRun run;
    run.status = ArtgenCommand::run(args, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

// An absent folder counts as empty, since a failed run may stop before creating it. That check has
// to come first: directory_iterator throws on a path that does not exist.
bool isEmptyFolder(const fs::path& dir) {
    return !fs::exists(dir) || fs::directory_iterator(dir) == fs::directory_iterator();
}

const char* kTwoAtlases = R"({
  "atlases": [{"path": "res/ui/keep", "regions": [{"name": "a", "w": 10, "h": 10}]},
              {"path": "res/ui/drop", "regions": [{"name": "b", "w": 10, "h": 10}]}],
  "pictures": [{"path": "res/bg/bg.png", "w": 16, "h": 16}]
})";

TEST(ArtgenCommand, ABadCommandLineGivesUsageAndStatusTwo) {
    test::TempDir dir;
    const std::string out = (dir.path() / "out").string();
    // In order: no arguments, an option without its value, an output without an input, an input
    // without an output, an unknown option, and a last option cut off before its value.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"--out"},
        {"--out", out},
        {"--art", "x.json"},
        {"--out", out, "--bogus", "x"},
        {"--out", out, "--art"},
    };
    for (const auto& args : cases) {
        const CommandRun run = runArtgen(args);
        EXPECT_EQ(run.status, 2) << run.err;
        EXPECT_NE(run.err.find("usage:"), std::string::npos) << run.err;
    }
    EXPECT_EQ(runArtgen({"--help"}).status, 0);
}

TEST(ArtgenCommand, AMalformedArtListFailsWithItsNameAndWritesNothing) {
    test::TempDir dir;
    const struct {
        const char* text;
        const char* mentions;
    } cases[] = {
        {"{ not json", "not valid JSON"},
        {"{\"pictures\": [{\"path\": \"../../etc/x.png\", \"w\": 4, \"h\": 4}]}", "\"..\" segment"},
        {"\xff\xfe garbage", "not valid JSON"},
    };
    // The rounds share one output folder, so the emptiness check also catches a file left by an
    // earlier round.
    for (const auto& c : cases) {
        const fs::path list = dir.write("art.json", c.text);
        const fs::path out = dir.path() / "out";
        const CommandRun run = runArtgen({"--out", out.string(), "--art", list.string()});
        EXPECT_EQ(run.status, 1) << c.text;
        EXPECT_NE(run.err.find(list.string()), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.mentions), std::string::npos) << run.err;
        EXPECT_TRUE(isEmptyFolder(out));
    }
    // A list that does not exist gives 1 and not 2: the command line itself is well formed.
    const CommandRun missing = runArtgen({"--out", (dir.path() / "out").string(), "--art",
                                   (dir.path() / "absent.json").string()});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("absent.json"), std::string::npos) << missing.err;
}

TEST(ArtgenCommand, ArtDroppedFromTheListIsRemovedOnTheNextRun) {
    test::TempDir dir;
    const fs::path out = dir.path() / "app";
    const fs::path manifest = dir.path() / "work/artgen.manifest";
    const fs::path list = dir.write("art.json", kTwoAtlases);
    // Lies among the generated files but was written by no run, so removal must go by the manifest
    // and not sweep the folder.
    const fs::path notOurs = dir.write("app/res/ui/packaged.xml", "<a/>");
    const fs::path outside = dir.write("victim.txt", "keep me");
    const std::vector<std::string> args = {"--out", out.string(), "--manifest", manifest.string(),
                                           "--art", list.string()};

    CommandRun run = runArtgen(args);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(fs::exists(out / "res/ui/drop.png"));
    EXPECT_TRUE(fs::exists(out / "res/ui/drop.xml"));

    // A manifest entry that climbs out of the output folder must never be acted on.
    {
        // Appending keeps the entries of the first run, which the second needs to find drop.png
        // and drop.xml. The inner block closes the stream, so the line is on disk before the
        // command reads it.
        std::ofstream extra(manifest, std::ios::app);
        extra << "../victim.txt\n";
    }
    dir.write("art.json", R"({"atlases": [{"path": "res/ui/keep",
                               "regions": [{"name": "a", "w": 10, "h": 10}]}]})");
    run = runArtgen(args);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_FALSE(fs::exists(out / "res/ui/drop.png"));
    EXPECT_FALSE(fs::exists(out / "res/ui/drop.xml"));
    EXPECT_FALSE(fs::exists(out / "res/bg/bg.png"));
    EXPECT_TRUE(fs::exists(out / "res/ui/keep.png"));
    EXPECT_TRUE(fs::exists(notOurs));
    EXPECT_TRUE(fs::exists(outside));
    EXPECT_NE(run.out.find("removed res/ui/drop.png"), std::string::npos) << run.out;
}

TEST(ArtgenCommand, InputsFromSeveralListsAreMerged) {
    test::TempDir dir;
    // Both lists name the same atlas with different regions; if the later list replaced the
    // earlier one, region a would be lost.
    const fs::path first = dir.write("one.json", R"({"atlases": [{"path": "res/ui/shared",
        "regions": [{"name": "a", "w": 10, "h": 10}]}]})");
    const fs::path second = dir.write("two.json", R"({"atlases": [{"path": "res/ui/shared",
        "regions": [{"name": "b", "w": 12, "h": 12}]}]})");
    const fs::path out = dir.path() / "out";
    const CommandRun run = runArtgen({"--out", out.string(), "--art", first.string(), "--art",
                               second.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string xml = test::TempDir::read(out / "res/ui/shared.xml");
    EXPECT_NE(xml.find("name=\"a\""), std::string::npos) << xml;
    EXPECT_NE(xml.find("name=\"b\""), std::string::npos) << xml;
}

}  // namespace
}  // namespace artgen
