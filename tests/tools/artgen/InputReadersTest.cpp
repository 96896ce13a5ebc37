// The layout file and the start-up texture lists as inputs of the generator: every region the
// layout draws lands in the atlas file the texture lists name, at its designed size, whatever the
// order of the inputs; malformed inputs are errors, not crashes.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "tests/tools/artgen/ShippedInputs.h"
#include "tests/tools/artgen/TempDir.h"
#include "tools/artgen/ArtJsonReader.h"
#include "tools/artgen/ArtgenCommand.h"
#include "tools/artgen/LayoutReader.h"
#include "tools/artgen/TextureListReader.h"

namespace artgen {
namespace {

namespace fs = std::filesystem;

// Apart from plain entries this holds the odd ones: an atlas the layout never names, a texture
// that is not a png, an entry without a name, a list that is a string, and a single object where
// the others have an array. The string is passed over with a warning, while the single object is
// read like a list of one.
const char* const kConfig = R"({
  "version": "1.0.0",
  "uiTexture": [
    {"name": "shopUi", "texture": "res/ui/shopUi.png", "xml": "res/ui/shopUi.xml", "local": "1"},
    {"name": "commonUi", "texture": "res/ui/commonUi.png", "xml": "res/ui/commonUi.xml", "local": "1"},
    {"name": "emptyUi", "texture": "res/ui/emptyUi.png", "xml": "res/ui/emptyUi.xml", "local": "0"},
    {"name": "oldUi", "texture": "res/ui/oldUi.atf", "xml": "res/ui/oldUi.xml", "local": "1"},
    {"texture": "res/ui/nameless.png"}
  ],
  "mcTexture": [{"name": "clipUi", "texture": "res/mc/clipUi.png", "xml": "res/mc/clipUi.xml", "local": "1"}],
  "particleTexture": [{"name": "spark", "texture": "res/particle/spark.png", "xml": "res/particle/spark.pex"}],
  "bgTexture": [{"texture": "res/bg/gameBg.png"}],
  "mapTexture": "not a list",
  "nineSliceTexture": {"name": "nineUi", "texture": "res/ui/nineUi.png", "xml": "res/ui/nineUi.xml"},
  "uiXml": {"name": "ui3030", "path": "xml/ui3030.xml"}
})";

// Several controls are drawn from another atlas than their file_name says. The aloneBg image
// inside a panel and the picture inside the Scale9Image both name shopUi but belong to commonUi,
// and box_panel names no file at all.
const char* const kLayout = R"(<ui version="1.0" name="ui_panel"><scheme name="iphone4"/>
  <control type="panel" name="shop_panel" file_name="shopUi.fla" width="300" height="200">
    <control type="image" file_name="shopUi.fla" img_name="yuanbao.png" width="40.2" height="39.5"/>
    <control type="image" file_name="shopUi.fla" img_name="yuanbao.png" width="20" height="60"/>
    <control type="image" file_name="shopUi.fla" image="img_iphone/aloneBg.png" img_name="frame_bg" width="30" height="30"/>
    <control type="image" file_name="shopUi.fla" img_name="nosize"/>
    <control type="button" name="buy_btn" file_name="shopUi.fla" img_name="buy" btnUp_imgName="buy_up" btnDown_imgName="buy_down" width="100" height="44"/>
    <control type="button" name="text_btn" file_name="shopUi.fla" btnUp_imgName="never" btnDown_imgName="never"/>
    <control type="panel" name="box_panel" is_pslice="true" pslice_type="box" width="100" height="100"/>
    <control type="panel" name="run_panel" panel_type="movieClip" file_name="shopUi.fla" width="64" height="64">
      <control type="image" file_name="clipUi.fla" img_name="run0"/>
      <control type="image" file_name="clipUi.fla" img_name="run1" width="70" height="70"/>
    </control>
  </control>
  <control type="image" name="lone_Image" file_name="shopUi.fla" image="aloneBg" img_name="lone_bg" width="30" height="30"/>
  <control type="panel" name="frame_Scale9Image" panel_type="Scale9Image" file_name="commonUi.fla" width="400" height="300">
    <control type="image" file_name="shopUi.fla" img_name="kuang.png" width="60" height="60"/>
  </control>
  <control type="panel" name="stray_panel" file_name="strayUi.fla"><control type="image" file_name="strayUi.fla" img_name="s" width="8" height="8"/></control>
</ui>)";

using Regions = std::map<std::string, std::pair<int, int>>;

// The regions of each atlas, by the atlas's path.
std::map<std::string, Regions> atlasesOf(const ArtRequests& requests) {
    // An entry is created by the first region of an atlas, so an atlas without regions does not
    // appear, and calling at() for it throws.
    std::map<std::string, Regions> out;
    for (const AtlasRequest& atlas : requests.atlases())
        for (const RegionRequest& r : atlas.regions) out[atlas.path][r.name] = {r.w, r.h};
    return out;
}

bool hasWarning(const ArtRequests& requests, const std::string& part) {
    for (const auto& w : requests.warnings())
        if (w.find(part) != std::string::npos) return true;
    return false;
}

TEST(LayoutAndTextureLists, RegionsLandInTheListedAtlasesAtTheirDesignedSize) {
    // The layout names atlases by short names and the lists give their paths, so either input may
    // arrive first and the result must be the same.
    for (bool layoutFirst : {false, true}) {
        ArtRequests requests;
        std::string error;
        if (layoutFirst) {
            ASSERT_TRUE(LayoutReader::readText(kLayout, requests, error)) << error;
        }
        ASSERT_TRUE(TextureListReader::readText(kConfig, requests, error)) << error;
        if (!layoutFirst) {
            ASSERT_TRUE(LayoutReader::readText(kLayout, requests, error)) << error;
        }
        // Only after both inputs are in can an atlas name from the layout be matched with its path
        // from the lists.
        ASSERT_TRUE(requests.resolve(error)) << error;
        const auto atlases = atlasesOf(requests);

        const Regions& shop = atlases.at("res/ui/shopUi");
        // Each side is rounded up and then the larger one is kept: 40.2 by 39.5 becomes 41 by 40,
        // and with the second use of 20 by 60 the result is 41 by 60, a size neither use has by
        // itself.
        EXPECT_EQ(shop.at("yuanbao.png"), std::make_pair(41, 60)) << "rounded up, the largest use";
        EXPECT_EQ(shop.at("nosize"), std::make_pair(300, 200)) << "a missing size takes the parent's";
        // The skins have no size of their own and both take the 100x44 of the button.
        EXPECT_EQ(shop.at("buy_up"), std::make_pair(100, 44));
        EXPECT_EQ(shop.at("buy_down"), std::make_pair(100, 44));
        EXPECT_EQ(shop.count("never"), 0u) << "a button without img_name has no skins";
        // Checked as absent here and present in commonUi below, so a copy in both atlases would
        // fail too.
        EXPECT_EQ(shop.count("frame_bg"), 0u);
        EXPECT_EQ(shop.at("lone_bg"), std::make_pair(30, 30)) << "at top level a lone background keeps its atlas";
        EXPECT_EQ(shop.count("kuang.png"), 0u);
        const Regions& common = atlases.at("res/ui/commonUi");
        EXPECT_EQ(common.at("frame_bg"), std::make_pair(30, 30)) << "inside a panel it is drawn from commonUi";
        EXPECT_EQ(common.at("kuang.png"), std::make_pair(60, 60)) << "a frame's picture is in the frame's atlas";

        const Regions& clip = atlases.at("res/mc/clipUi");
        // run0 has no size and takes the 64x64 of the panel around it; run1 has its own and keeps
        // it.
        EXPECT_EQ(clip.at("run0"), std::make_pair(64, 64));
        EXPECT_EQ(clip.at("run1"), std::make_pair(70, 70));
        const Regions& nine = atlases.at("res/ui/nineUi");
        // box_panel asks for its frame only through pslice_type, and the nine pieces land in
        // nineUi, numbered from box_slice0 to box_slice8.
        ASSERT_EQ(nine.size(), 9u);
        EXPECT_EQ(nine.count("box_slice0") + nine.count("box_slice8"), 2u);

        // The placeholder gives the atlas one region, so its files can still be written although
        // no control draws from it.
        EXPECT_EQ(atlases.at("res/ui/emptyUi").size(), 1u) << "a listed atlas nothing names gets a placeholder";
        EXPECT_EQ(atlases.count("res/ui/oldUi"), 0u);
        EXPECT_TRUE(hasWarning(requests, "oldUi.atf")) << "not a png";
        // No list gives a path for strayUi, so it is placed under res/ui by its name. A missing
        // entry is a warning and not an error.
        EXPECT_EQ(atlases.at("res/ui/strayUi").count("s"), 1u);
        EXPECT_TRUE(hasWarning(requests, "\"strayUi\" is in no texture list")) << "written, with a warning";

        std::map<std::string, std::pair<int, int>> pictures;
        for (const PictureRequest& p : requests.pictures()) pictures[p.path] = {p.w, p.h};
        // The lists carry no sizes, so a background gets 768x1024 and a particle picture 64x64.
        EXPECT_EQ(pictures.at("res/bg/gameBg.png"), std::make_pair(768, 1024));
        EXPECT_EQ(pictures.at("res/particle/spark.png"), std::make_pair(64, 64));
        EXPECT_EQ(atlases.count("res/particle/spark"), 0u) << "its xml is an emitter, not an atlas";
        EXPECT_TRUE(hasWarning(requests, "mapTexture is not an array"));
    }
}

TEST(LayoutAndTextureLists, MalformedInputsAreErrors) {
    // The layout flag picks the reader the text goes to, so that one loop covers both formats.
    struct Case {
        const char* what;
        bool layout;
        const char* text;
    };
    // Some of these parse without trouble and must be refused for their content: a root other than
    // ui, a JSON array in place of an object, and paths that climb out of the folder or are
    // absolute.
    const Case cases[] = {
        {"unclosed layout", true, "<ui><control type=\"image\""},
        {"wrong root", true, "<panel/>"},
        {"empty layout", true, ""},
        {"config not json", false, "{\"uiTexture\": ["},
        {"config not an object", false, "[1, 2]"},
        {"config path leaving the folder", false,
         R"({"uiTexture": [{"name": "x", "texture": "../../etc/x.png", "xml": "../../etc/x.xml"}]})"},
        {"config absolute path", false, R"({"bgTexture": [{"texture": "/tmp/x.png"}]})"},
    };
    for (const Case& c : cases) {
        ArtRequests requests;
        std::string error;
        const bool ok = c.layout ? LayoutReader::readText(c.text, requests, error)
                                 : TextureListReader::readText(c.text, requests, error);
        EXPECT_FALSE(ok) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
    std::string deep = "<ui>";
    // The text is well-formed XML, so the 200 nested panels have to be refused because of their
    // depth alone.
    for (int i = 0; i < 200; ++i) deep += "<control type=\"panel\">";
    for (int i = 0; i < 200; ++i) deep += "</control>";
    deep += "</ui>";
    ArtRequests requests;
    std::string error;
    EXPECT_FALSE(LayoutReader::readText(deep, requests, error)) << "runaway nesting";
    LayoutReader missing("/nonexistent/ui3030.xml");
    EXPECT_FALSE(missing.read(requests, error));
}

TEST(LayoutAndTextureLists, TheCommandWritesTheLayoutsAtlasesWhereTheListsSay) {
    test::TempDir dir;
    const fs::path config = dir.path() / "config.html", layout = dir.path() / "ui3030.xml";
    // The unnamed stream is destroyed at the end of the statement, which closes the file, so the
    // text is on disk before the command reads it.
    std::ofstream(config) << kConfig;
    std::ofstream(layout) << kLayout;
    std::ostringstream out, err;
    const int status = ArtgenCommand::run(
        {"--out", (dir.path() / "app").string(), "--layout", layout.string(), "--config", config.string()}, out, err);
    ASSERT_EQ(status, 0) << err.str();
    // One file or more for each kind of entry: a plain atlas, the single object, a clip, a
    // background that is only a picture, and the atlas that holds just a placeholder.
    for (const char* file : {"res/ui/shopUi.png", "res/ui/shopUi.xml", "res/ui/nineUi.xml", "res/mc/clipUi.png",
                             "res/bg/gameBg.png", "res/ui/emptyUi.png"})
        EXPECT_TRUE(fs::exists(dir.path() / "app" / file)) << file;
    // The warning reaches the error stream although the status is 0, so a caller that looks at the
    // status alone does not learn of it.
    EXPECT_NE(err.str().find("warning: atlas \"strayUi\""), std::string::npos) << err.str();
}

// The shipped inputs agree: every atlas the layout draws from is one the client loads.
TEST(ShippedLayout, EveryAtlasItNamesIsInAStartUpTextureList) {
    const auto shipped = test::ShippedInputs::find();
    if (!shipped) GTEST_SKIP() << "no assembled application directory with the joined inputs";
    ArtRequests requests;
    std::string error;
    ASSERT_TRUE(ArtJsonReader(shipped->art).read(requests, error)) << error;
    ASSERT_TRUE(TextureListReader(shipped->config).read(requests, error)) << error;
    ASSERT_TRUE(LayoutReader(shipped->layout).read(requests, error)) << error;
    ASSERT_TRUE(requests.resolve(error)) << error;
    // Fails for each atlas the layout or the art list brings in that no texture list names, with
    // the warning itself as the message.
    for (const auto& w : requests.warnings()) EXPECT_EQ(w.find("in no texture list"), std::string::npos) << w;
    const auto atlases = atlasesOf(requests);
    ASSERT_TRUE(atlases.count("res/ui/number"));
    // Zero would pass this check too, but the map has an entry only for an atlas with a region, so
    // after the assertion above there are at least twelve.
    EXPECT_EQ(atlases.at("res/ui/number").size() % 12u, 0u) << "styles of twelve pictures each";
    EXPECT_TRUE(atlases.at("res/ui/number").count("numberA0011"));
    ASSERT_TRUE(atlases.count("res/ui/loadingUi"));
    EXPECT_EQ(atlases.at("res/ui/loadingUi").at("loadBg"), std::make_pair(768, 1024));
}

}  // namespace
}  // namespace artgen
