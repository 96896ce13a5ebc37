/*
 * Checks how JSON art lists turn into ArtRequests, and the rules ArtRequests keeps by itself. Text
 * goes through ArtJsonReader::readText(), and a file through read(); a list with an error in it
 * gives false and a message, and none of its entries are added. Accepted entries merge by atlas
 * path, and a clip becomes a run of numbered regions in its atlas. Two requests for one output
 * file are each accepted, and the clash surfaces when outputFiles() gathers the list.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/tools/artgen/TempDir.h"
#include "tools/artgen/ArtJsonReader.h"
#include "tools/artgen/ArtRequests.h"

namespace artgen {
namespace {

struct BadInput {
    const char* text;
    // A part of the expected message, not all of it; "atlases[1]", for one, checks only that the
    // right entry is named.
    const char* errorMentions;
};

TEST(ArtJsonReader, MalformedInputIsRefusedWithAMessageAndAddsNothing) {
    // Several cases stand one step outside a limit: width 2045 against a largest of 2044, and 0 or
    // 10000 frames against 1..9999. A width of 99999999999 doesn't fit a 32-bit int and has a
    // message of its own.
    const BadInput cases[] = {
        {"", "not valid JSON"},
        {"{\"atlases\": [", "not valid JSON"},
        {"[]", "top level must be an object"},
        {"{\"atlas\": []}", "unknown key \"atlas\""},
        {"{\"atlases\": {}}", "atlases: must be an array"},
        {"{\"atlases\": [5]}", "atlases[0]: must be an object"},
        {"{\"atlases\": [{\"path\": \"res/ui/a\", \"regions\": []}]}", "non-empty array"},
        {"{\"atlases\": [{\"path\": \"res/ui/a\"}]}", "non-empty array"},
        {"{\"atlases\": [{\"regions\": [{\"name\": \"x\", \"w\": 1, \"h\": 1}]}]}", "missing \"path\""},
        {"{\"atlases\": [{\"path\": 7, \"regions\": [{\"name\": \"x\", \"w\": 1, \"h\": 1}]}]}",
         "\"path\" must be text"},
        {"{\"atlases\": [{\"path\": \"res/ui/a\", \"regions\": [{\"name\": \"x\", \"w\": 10}]}]}",
         "atlases[0].regions[0]: missing \"h\""},
        {"{\"atlases\": [{\"path\": \"res/ui/a\", \"regions\": [{\"name\": \"x\", \"w\": \"10\", "
         "\"h\": 10}]}]}",
         "whole number"},
        {"{\"atlases\": [{\"path\": \"res/ui/a\", \"regions\": [{\"name\": \"x\", \"w\": 10.5, "
         "\"h\": 10}]}]}",
         "whole number"},
        {"{\"atlases\": [{\"path\": \"res/ui/a\", \"regions\": [{\"name\": \"x\", \"w\": 0, "
         "\"h\": 10}]}]}",
         "size 0x10"},
        {"{\"atlases\": [{\"path\": \"res/ui/a\", \"regions\": [{\"name\": \"x\", \"w\": -4, "
         "\"h\": 10}]}]}",
         "size -4x10"},
        {"{\"atlases\": [{\"path\": \"res/ui/a\", \"regions\": [{\"name\": \"x\", \"w\": 2045, "
         "\"h\": 10}]}]}",
         "width must be 1..2044"},
        {"{\"atlases\": [{\"path\": \"res/ui/a\", \"regions\": [{\"name\": \"x\", \"w\": "
         "99999999999, \"h\": 10}]}]}",
         "too large"},
        {"{\"atlases\": [{\"path\": \"res/ui/a\", \"regions\": [{\"name\": \"\", \"w\": 1, "
         "\"h\": 1}]}]}",
         "empty name"},
        {"{\"atlases\": [{\"path\": \"res/ui/a\", \"regions\": [{\"name\": \"x\", \"widht\": 1, "
         "\"h\": 1}]}]}",
         "unknown key \"widht\""},
        {"{\"atlases\": [{\"path\": \"../outside\", \"regions\": [{\"name\": \"x\", \"w\": 1, "
         "\"h\": 1}]}]}",
         "\"..\" segment"},
        {"{\"pictures\": [{\"path\": \"/etc/bg.png\", \"w\": 8, \"h\": 8}]}", "is absolute"},
        {"{\"pictures\": [{\"path\": \"res\\\\bg.png\", \"w\": 8, \"h\": 8}]}", "backslash"},
        {"{\"pictures\": [{\"path\": \"res/bg/a.jpg\", \"w\": 8, \"h\": 8}]}", "must end in .png"},
        {"{\"pictures\": [{\"path\": \"res/bg/a.png\", \"w\": 8}]}", "missing \"h\""},
        {"{\"clips\": [{\"path\": \"res/ui/c\", \"prefix\": \"\", \"frames\": 2, \"w\": 8, "
         "\"h\": 8}]}",
         "empty prefix"},
        {"{\"clips\": [{\"path\": \"res/ui/c\", \"prefix\": \"c_\", \"frames\": 0, \"w\": 8, "
         "\"h\": 8}]}",
         "1..9999"},
        {"{\"clips\": [{\"path\": \"res/ui/c\", \"prefix\": \"c_\", \"frames\": 10000, \"w\": 8, "
         "\"h\": 8}]}",
         "1..9999"},
        // The first entry is fine; the file as a whole still adds nothing.
        {"{\"atlases\": [{\"path\": \"res/ui/ok\", \"regions\": [{\"name\": \"x\", \"w\": 1, "
         "\"h\": 1}]}, {\"path\": \"res/ui/bad\", \"regions\": 3}]}",
         "atlases[1]"},
    };
    for (const BadInput& c : cases) {
        ArtRequests requests;
        std::string error;
        // One picture is put in before the read, so the counts below show that a refused list
        // neither adds entries nor drops those already there.
        ASSERT_TRUE(requests.addPicture("res/bg/before.png", 4, 4, error));
        EXPECT_FALSE(ArtJsonReader::readText(c.text, requests, error)) << c.text;
        EXPECT_NE(error.find(c.errorMentions), std::string::npos)
            << "input: " << c.text << "\nerror: " << error;
        EXPECT_TRUE(requests.atlases().empty()) << c.text;
        EXPECT_EQ(requests.pictures().size(), 1u) << c.text;
    }
}

TEST(ArtJsonReader, AMissingOrUnreadableFileIsAnErrorNamingTheFile) {
    test::TempDir dir;
    ArtRequests requests;
    std::string error;
    ArtJsonReader missing(dir.path() / "nope.json");
    EXPECT_FALSE(missing.read(requests, error));
    EXPECT_NE(error.find("nope.json"), std::string::npos) << error;

    // This path exists but is a folder, so it fails in a different way from a missing file.
    ArtJsonReader folder(dir.path());
    EXPECT_FALSE(folder.read(requests, error));
    // Both failed reads used this one object, and neither left anything in it.
    EXPECT_TRUE(requests.empty());
}

TEST(ArtJsonReader, ReadsAtlasesPicturesAndClipsMergingRepeatedNames) {
    // Three entries lead to one atlas: the plain path, the same path with .png, and the clip. Keys
    // starting with an underscore are skipped both at the top level and inside a region.
    const char* text = R"({
      "_note": "keys starting with an underscore are notes",
      "atlases": [
        {"path": "res/ui/common", "regions": [
          {"name": "close_btn", "w": 60, "h": 60},
          {"name": "关闭", "w": 40, "h": 20}]},
        {"path": "res/ui/common.png", "regions": [
          {"name": "close_btn", "w": 50, "h": 70},
          {"name": "tab", "w": 10, "h": 10, "_why": "same atlas, named by its texture"}]}
      ],
      "pictures": [{"path": "res/bg/login_bg.png", "w": 768, "h": 1024}],
      "clips": [{"path": "res/ui/common", "prefix": "spin_", "frames": 3, "w": 16, "h": 16}]
    })";
    ArtRequests requests;
    std::string error;
    ASSERT_TRUE(ArtJsonReader::readText(text, requests, error)) << error;

    ASSERT_EQ(requests.atlases().size(), 1u);
    const AtlasRequest& atlas = requests.atlases()[0];
    EXPECT_EQ(atlas.path, "res/ui/common");
    std::vector<std::string> names;
    for (const RegionRequest& r : atlas.regions) names.push_back(r.name);
    // Names stand in order of first appearance: the second close_btn changes the first entry
    // instead of adding one, and the clip's frames follow the plain regions.
    EXPECT_EQ(names, (std::vector<std::string>{"close_btn", "关闭", "tab", "spin_0000",
                                               "spin_0001", "spin_0002"}));
    // A region named twice covers both uses.
    EXPECT_EQ(atlas.regions[0].w, 60);
    // Each side keeps its larger value separately: widths 60 and 50 give 60, heights 60 and 70
    // give 70.
    EXPECT_EQ(atlas.regions[0].h, 70);
    // Index 4 is spin_0001, the clip's second frame: three plain regions come first, and
    // frameIndex counts from 0. Its colourKey is the clip's prefix, not its own name.
    EXPECT_EQ(atlas.regions[4].frameIndex, 1);
    EXPECT_EQ(atlas.regions[4].frameCount, 3);
    EXPECT_EQ(atlas.regions[4].colourKey, "spin_");

    ASSERT_EQ(requests.pictures().size(), 1u);
    EXPECT_EQ(requests.pictures()[0].path, "res/bg/login_bg.png");
    EXPECT_EQ(requests.pictures()[0].w, 768);
    EXPECT_EQ(requests.pictures()[0].h, 1024);
}

TEST(ArtRequests, ClipFrameNamesSortInFrameOrder) {
    ArtRequests requests;
    std::string error;
    // With 120 frames the numbers reach three digits, where unpadded names would fail: run_100
    // would sort before run_2.
    ASSERT_TRUE(requests.addClip("res/ui/run", "run_", 120, 8, 8, error)) << error;
    const auto& regions = requests.atlases().at(0).regions;
    ASSERT_EQ(regions.size(), 120u);
    std::vector<std::string> names;
    for (const RegionRequest& r : regions) names.push_back(r.name);
    std::vector<std::string> sorted = names;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, names);
    EXPECT_EQ(names.front(), "run_0000");
    EXPECT_EQ(names.back(), "run_0119");
    EXPECT_EQ(ArtRequests::frameName("f", 9999), "f9999");
}

TEST(ArtRequests, OutputPathsStayInsideTheOutputFolder) {
    struct Case {
        const char* path;
        bool accepted;
    };
    // A dot inside a segment is fine, as in v1.2, but a segment that is just "." or ".." is
    // refused. So is an empty segment, whether from a double slash or a trailing one, and a path
    // with a backslash, a drive-like colon or a newline.
    const Case cases[] = {
        {"res/ui/common", true},   {"res/ui/v1.2/a-b_c", true}, {"res/界面/图", true},
        {"", false},               {"/res/ui", false},          {"../res", false},
        {"res/../../x", false},    {"res/./ui", false},         {"res//ui", false},
        {"res/ui/", false},        {"res\\ui", false},          {"c:res", false},
        {"res/u\ni", false},       {"..", false},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(ArtRequests::checkPath(c.path, error), c.accepted) << "\"" << c.path << "\"";
        if (!c.accepted) {
            // The string is new for each case, so the message must come from this call.
            EXPECT_FALSE(error.empty()) << c.path;
        }
    }
}

TEST(ArtRequests, TwoRequestsForOneFileAreRefused) {
    ArtRequests requests;
    std::string error;
    ASSERT_TRUE(requests.addRegion("res/ui/a", RegionRequest{"r", 4, 4, "", -1, 0}, error));
    // Each request is valid alone. The atlas res/ui/a is written as res/ui/a.png and res/ui/a.xml,
    // so this picture claims a file the atlas already has.
    ASSERT_TRUE(requests.addPicture("res/ui/a.png", 4, 4, error));
    std::vector<std::string> files;
    EXPECT_FALSE(requests.outputFiles(files, error));
    EXPECT_NE(error.find("res/ui/a.png"), std::string::npos) << error;
}

}  // namespace
}  // namespace artgen
