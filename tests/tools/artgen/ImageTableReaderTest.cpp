// The image table as an input of the generator: each row becomes a region of an atlas another
// input requests, or a picture of its own; sizes other inputs give win over the folder defaults;
// rows the client could never show, or that would write outside the output folder, are skipped.

#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <utility>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "tests/tools/artgen/ShippedInputs.h"
#include "tests/tools/artgen/TempDir.h"
#include "tools/artgen/ArtJsonReader.h"
#include "tools/artgen/ArtgenCommand.h"
#include "tools/artgen/ImageTableReader.h"
#include "tools/artgen/LayoutReader.h"
#include "tools/artgen/TextureListReader.h"

namespace artgen {
namespace {

namespace fs = std::filesystem;

using Size = std::pair<int, int>;

// These sizes differ from what the table gives on its own, 100x100 for headImg and 128x128 for
// misc and atlas regions, so a result shows which input won.
const char* const kArt = R"({
  "atlases": [{"path": "res/ui/cardIcon", "regions": [{"name": "card_1.png", "w": 60, "h": 70}]}],
  "pictures": [{"path": "res/texture/headImg/portrait.png", "w": 220, "h": 300},
               {"path": "res/texture/misc/tiny.png", "w": 8, "h": 8}]
})";

// No art list or layout names itemIcon, so row 3 can become a region only if being in a texture
// list is enough to make it an atlas.
const char* const kConfig = R"({
  "uiTexture": [{"name": "itemIcon", "texture": "res/ui/itemIcon.png", "xml": "res/ui/itemIcon.xml"},
                {"name": "shopUi", "texture": "res/ui/shopUi.png", "xml": "res/ui/shopUi.xml"}]
})";

// The region is called coin here, while row 4 of the table leads to coin.png. The two names stay
// separate regions.
const char* const kLayout = R"(<ui>
  <control type="image" file_name="shopUi.fla" img_name="coin" width="40" height="40"/>
</ui>)";

// Rows 1 to 13 are usable; row 12 repeats the path of row 11 under another name, and row 13 sits
// inside a group. Rows 20 to 28 must each be skipped: no path, an empty path, no name, a path
// outside res, two paths that climb with "..", an absolute path, backslashes, and an ending other
// than .png.
const char* const kTable = R"(<?xml version="1.0" encoding="UTF-8"?>
<images>
  <version>1.0.0</version>
  <image imageId="1" imageName="card_1" imagePath="res/ui/cardIcon.png"/>
  <image imageId="2" imageName="card_2" imagePath="res/ui/cardIcon.png"/>
  <image imageId="3" imageName="item_1" imagePath="res/ui/itemIcon.png"/>
  <image imageId="4" imageName="coin" imagePath="res/ui/shopUi.png"/>
  <image imageId="5" imageName="shop_tag" imagePath="res/ui/shopUi.png"/>
  <image imageId="6" imageName="head" imagePath="res/texture/headImg/head.png"/>
  <image imageId="7" imageName="portrait" imagePath="res/texture/headImg/portrait.png"/>
  <image imageId="8" imageName="arena" imagePath="res/texture/fightBg/arena.png"/>
  <image imageId="9" imageName="big" imagePath="res/texture/equipBig/big.png"/>
  <image imageId="10" imageName="tiny" imagePath="res/texture/misc/tiny.png"/>
  <image imageId="11" imageName="other" imagePath="res/texture/misc/other.png"/>
  <image imageId="12" imageName="again" imagePath="res/texture/misc/other.png"/>
  <group><image imageId="13" imageName="nested" imagePath="res/texture/misc/nested.png"/></group>

  <image imageId="20" imageName="no_path"/>
  <image imageId="21" imageName="empty_path" imagePath=""/>
  <image imageId="22" imagePath="res/texture/misc/no_name.png"/>
  <image imageId="23" imageName="outside" imagePath="data/outside.png"/>
  <image imageId="24" imageName="climb" imagePath="res/../../etc/climb.png"/>
  <image imageId="25" imageName="climb_deep" imagePath="res/texture/../../../climb_deep.png"/>
  <image imageId="26" imageName="absolute" imagePath="/res/absolute.png"/>
  <image imageId="27" imageName="back" imagePath="res\texture\back.png"/>
  <image imageId="28" imageName="jpeg" imagePath="res/texture/misc/photo.jpg"/>
</images>)";

// The resolved requests as maps keyed by path and region name, so that comparisons do not depend
// on the order in which the inputs were read.
struct Read {
    std::map<std::string, std::map<std::string, Size>> atlases;
    std::map<std::string, Size> pictures;
    std::vector<std::string> warnings;

    bool warned(const std::string& part) const {
        for (const auto& w : warnings)
            if (w.find(part) != std::string::npos) return true;
        return false;
    }
};

// Reads the four inputs into one set of requests, with the table either before or after the other
// three, and returns what they resolve to.
Read readAll(bool tableFirst) {
    ArtRequests requests;
    std::string error;
    auto table = [&] { EXPECT_TRUE(ImageTableReader::readText(kTable, requests, error)) << error; };
    if (tableFirst) table();
    EXPECT_TRUE(ArtJsonReader::readText(kArt, requests, error)) << error;
    EXPECT_TRUE(TextureListReader::readText(kConfig, requests, error)) << error;
    EXPECT_TRUE(LayoutReader::readText(kLayout, requests, error)) << error;
    if (!tableFirst) table();
    // Resolving has to wait for the last input: whether a row is a region or a picture, and at
    // what size, can depend on an input read after the table.
    EXPECT_TRUE(requests.resolve(error)) << error;
    std::vector<std::string> files;
    EXPECT_TRUE(requests.outputFiles(files, error)) << error;

    Read out;
    for (const AtlasRequest& atlas : requests.atlases())
        for (const RegionRequest& r : atlas.regions) out.atlases[atlas.path][r.name] = {r.w, r.h};
    for (const PictureRequest& p : requests.pictures()) out.pictures[p.path] = {p.w, p.h};
    out.warnings = requests.warnings();
    return out;
}

TEST(ImageTable, RowsBecomeAtlasRegionsOrPicturesAtTheSizeOtherInputsGive) {
    // Both orders must give the same result, because a row may be read before the input that makes
    // its path an atlas or gives its size.
    for (bool tableFirst : {false, true}) {
        SCOPED_TRACE(tableFirst ? "table read first" : "table read last");
        const Read read = readAll(tableFirst);

        // The region named as the client looks it up: the row's name with ".png".
        const std::map<std::string, Size> cardIcon{{"card_1.png", {60, 70}}, {"card_2.png", {128, 128}}};
        // card_1.png keeps the 60x70 of the art list, while card_2.png has no size elsewhere and
        // gets 128x128. Comparing whole maps also fails on a region too many.
        EXPECT_EQ(read.atlases.at("res/ui/cardIcon"), cardIcon) << "an art-list atlas; its own size wins";
        const std::map<std::string, Size> itemIcon{{"item_1.png", {100, 100}}};
        // The 100x100 here differs from the 128x128 of the other atlases, so the default for a
        // region depends on its atlas.
        EXPECT_EQ(read.atlases.at("res/ui/itemIcon"), itemIcon)
            << "an atlas only a texture list names counts, and gets no placeholder beside the row";
        // The 40x40 of the layout belongs to coin alone. The row's coin.png is another name, so it
        // does not take over that size and gets 128x128.
        const std::map<std::string, Size> shopUi{{"coin", {40, 40}}, {"coin.png", {128, 128}}, {"shop_tag.png", {128, 128}}};
        EXPECT_EQ(read.atlases.at("res/ui/shopUi"), shopUi) << "an atlas the layout draws from counts";

        // Without a size from another input the folder decides: 100x100 in headImg, 768x1024 in
        // fightBg, 260x300 in equipBig and 128x128 in misc. portrait.png and tiny.png keep the
        // sizes of the art list, and rows 11 and 12 end up as one picture.
        const std::map<std::string, Size> pictures{
            {"res/texture/headImg/head.png", {100, 100}},
            {"res/texture/headImg/portrait.png", {220, 300}},
            {"res/texture/fightBg/arena.png", {768, 1024}},
            {"res/texture/equipBig/big.png", {260, 300}},
            {"res/texture/misc/tiny.png", {8, 8}},
            {"res/texture/misc/other.png", {128, 128}},
            {"res/texture/misc/nested.png", {128, 128}},
        };
        EXPECT_EQ(read.pictures, pictures);

        for (const char* skipped : {"\"20\"", "\"21\"", "\"22\"", "\"23\"", "\"24\"", "\"25\"", "\"26\"", "\"27\"", "\"28\""})
            EXPECT_TRUE(read.warned(std::string("(imageId ") + skipped + ")")) << skipped;
        // Nine is exactly the number of skipped rows, 20 to 28, so the repeated path of row 12
        // must not warn either.
        EXPECT_EQ(read.warnings.size(), 9u) << "a size another input gives is taken without a warning";
    }
}

TEST(ImageTable, MalformedTablesAreErrorsThatAddNothing) {
    struct Case {
        const char* what;
        const char* text;
    };
    const Case cases[] = {
        {"unclosed element", R"(<images><image imageId="1" imageName="a" imagePath="res/a.png")"},
        {"mismatched tags", R"(<images><image imageId="1"></images>)"},
        {"empty file", ""},
        {"text only", "no table here"},
    };
    // Fresh requests for each case, so that anything found in them afterwards came from the
    // malformed text.
    for (const Case& c : cases) {
        ArtRequests requests;
        std::string error;
        EXPECT_FALSE(ImageTableReader::readText(c.text, requests, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        // Resolving runs before the emptiness check, so a half-read row that only shows up on
        // resolving is caught as well.
        EXPECT_TRUE(requests.resolve(error) && requests.empty()) << c.what;
    }
    ArtRequests requests;
    std::string error;
    // A file that cannot be opened is an error too, and its message must carry the path so that
    // the user can tell which input failed.
    EXPECT_FALSE(ImageTableReader("/nonexistent/imagexml.xml").read(requests, error));
    EXPECT_NE(error.find("/nonexistent/imagexml.xml"), std::string::npos) << error;

    // Deep nesting is no table the client ships, but must not exhaust the stack.
    std::string deep = "<images>";
    // A reader that called itself once per level would need 100,000 nested calls to reach the one
    // row at the bottom. Deep nesting is accepted here, where the layout reader refuses it.
    for (int i = 0; i < 100000; ++i) deep += "<g>";
    deep += R"(<image imageId="1" imageName="deep" imagePath="res/deep.png"/>)";
    for (int i = 0; i < 100000; ++i) deep += "</g>";
    deep += "</images>";
    EXPECT_TRUE(ImageTableReader::readText(deep, requests, error)) << error;
}

TEST(ImageTable, TheCommandWritesTheRowsInsideTheOutputFolder) {
    test::TempDir dir;
    // Only the table and the art list are passed on. With no texture list, nothing marks itemIcon
    // as an atlas, which the checks on it below rely on.
    const fs::path art = dir.write("art.json", kArt), table = dir.write("imagexml.xml", kTable);
    // The output folder lies two levels down so that a climbing path still ends inside the
    // temporary folder, where the scan below can see it. For example, res/../../etc/climb.png
    // would land in deep/etc/climb.png, and the deeper one in deep/climb_deep.png.
    const fs::path out = dir.path() / "deep/app";
    std::ostringstream said, err;
    const int status =
        ArtgenCommand::run({"--out", out.string(), "--images", table.string(), "--art", art.string()}, said, err);
    // The table holds nine unusable rows, yet the run must succeed: a skipped row costs a warning,
    // not the exit status.
    ASSERT_EQ(status, 0) << err.str();
    for (const char* file : {"res/texture/headImg/head.png", "res/texture/fightBg/arena.png", "res/ui/cardIcon.png"})
        EXPECT_TRUE(fs::exists(out / file)) << file;
    pugi::xml_document atlas;
    ASSERT_TRUE(atlas.load_file((out / "res/ui/cardIcon.xml").string().c_str()));
    // card_2.png is in the table but not in the art list, so finding it shows that the row joined
    // the atlas the list asked for.
    EXPECT_TRUE(atlas.child("TextureAtlas").find_child_by_attribute("SubTexture", "name", "card_2.png"));
    EXPECT_TRUE(fs::exists(out / "res/ui/itemIcon.png"));
    EXPECT_FALSE(fs::exists(out / "res/ui/itemIcon.xml")) << "without the texture lists it is a single picture";
    for (const auto& entry : fs::recursive_directory_iterator(dir.path())) {
        const fs::path rel = entry.path().lexically_relative(dir.path());
        // Seen from the output folder, a path outside it starts with "..", while the folder itself
        // gives ".". Besides the output, only the two inputs and the parent folder deep may exist.
        const bool inside = entry.path().lexically_relative(out).begin()->string() != "..";
        EXPECT_TRUE(inside || rel == "art.json" || rel == "imagexml.xml" || rel == "deep") << rel << " escaped";
    }
    EXPECT_NE(err.str().find("warning: image table row"), std::string::npos) << err.str();
}

// The shipped table agrees with the shipped inputs: it reads without an error or a skipped row,
// and where the art list already gives a size, that size stands.
TEST(ShippedImageTable, ResolvesAgainstTheShippedInputs) {
    const auto shipped = test::ShippedInputs::find();
    if (!shipped) GTEST_SKIP() << "no assembled application directory with the joined inputs";
    ArtRequests requests;
    std::string error;
    // The table goes first, the harder order, since none of the atlases and sizes it depends on
    // are known yet.
    ASSERT_TRUE(ImageTableReader(shipped->images).read(requests, error)) << error;
    ASSERT_TRUE(ArtJsonReader(shipped->art).read(requests, error)) << error;
    ASSERT_TRUE(TextureListReader(shipped->config).read(requests, error)) << error;
    ASSERT_TRUE(LayoutReader(shipped->layout).read(requests, error)) << error;
    ASSERT_TRUE(requests.resolve(error)) << error;
    std::vector<std::string> files;
    ASSERT_TRUE(requests.outputFiles(files, error)) << error;
    // Any warning that mentions the image table fails the test, so the shipped table may not
    // contain a row that gets skipped.
    for (const auto& w : requests.warnings()) EXPECT_EQ(w.find("image table"), std::string::npos) << w;

    std::map<std::string, Size> pictures;
    for (const PictureRequest& p : requests.pictures()) pictures[p.path] = {p.w, p.h};
    EXPECT_EQ(pictures.at("res/texture/fightBg/arena_rank1_day.png"), Size(768, 1024));
    // A headImg row without a size from elsewhere gets 100x100, so 220x300 shows that another
    // input's size was kept.
    EXPECT_EQ(pictures.at("res/texture/headImg/npc_guide.png"), Size(220, 300));
    for (const AtlasRequest& atlas : requests.atlases()) {
        if (atlas.path != "res/ui/equipIcon") continue;
        for (const RegionRequest& r : atlas.regions) {
            // A region without .png would come from another input naming the same picture
            // differently, as coin and coin.png do in the test table, and the atlas would then
            // hold it twice.
            EXPECT_EQ(r.name.substr(r.name.size() - 4), ".png") << r.name << ": no second region without the ending";
            EXPECT_EQ(Size(r.w, r.h), Size(260, 300)) << r.name;
        }
    }
}

// The build ran the generator with the table: every row's picture is in the application folder.
TEST(ShippedImageTable, EveryRowsPictureIsInTheAssembledAppDir) {
    // The environment variable takes precedence; without it the application folder is expected as
    // app under the working directory.
    const char* env = std::getenv("DORVANE_APP_DIR");
    const fs::path app = env != nullptr ? fs::path(env) : fs::current_path() / "app";
    // The folder counts as assembled only if this file is in it, so a folder that merely exists
    // skips the test instead of failing it.
    if (!fs::exists(app / ".artgen-files")) GTEST_SKIP() << "no assembled application directory";
    pugi::xml_document table;
    // The table as shipped: joined from its fragments.
    ASSERT_TRUE(table.load_file((app / "config/imagexml.xml").string().c_str()));
    // Counted so that a table without rows, for which the loop checks nothing, cannot pass.
    int rows = 0;
    for (pugi::xml_node row : table.child("images").children("image")) {
        ++rows;
        const std::string name = row.attribute("imageName").value(), path = row.attribute("imagePath").value();
        // The description lies beside the picture: res/ui/cardIcon.png leads to
        // res/ui/cardIcon.xml. If it exists the row is a region of an atlas, otherwise the picture
        // file itself must be there.
        const fs::path description = app / fs::path(path).replace_extension(".xml");
        if (!fs::exists(description)) {
            EXPECT_TRUE(fs::exists(app / path)) << path;
            continue;
        }
        pugi::xml_document atlas;
        ASSERT_TRUE(atlas.load_file(description.string().c_str())) << description;
        // Regions made from rows carry the row's name with .png added, so card_2 has to be looked
        // up as card_2.png.
        EXPECT_TRUE(atlas.child("TextureAtlas").find_child_by_attribute("SubTexture", "name", (name + ".png").c_str()))
            << name << " in " << path;
    }
    EXPECT_GT(rows, 0);
}

}  // namespace
}  // namespace artgen
