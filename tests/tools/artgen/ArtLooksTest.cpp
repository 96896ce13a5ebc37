// How placeholders look: the words of worded pictures, no name under the layout's texts, the
// corner name, the fills texts read on, and the rules of the art lists' "looks".

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/tools/artgen/ShippedInputs.h"
#include "tests/tools/artgen/TempDir.h"
#include "tools/artgen/ArtJsonReader.h"
#include "tools/artgen/ArtRequests.h"
#include "tools/artgen/ArtgenCommand.h"
#include "tools/artgen/PlaceholderPainter.h"

namespace artgen {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const char* const kConfig = R"({"uiTexture": [{"name": "dlgUi", "texture": "res/ui/dlgUi.png", "xml": "res/ui/dlgUi.xml"}]})";

// A dialog: its background under a light title and hint, a worded button without a label, a
// labelled button, a plain picture of no words under a dark caption, and a small mark.
const char* const kLayout = R"(<ui version="1.0" name="ui_panel"><scheme name="iphone4"/>
  <control type="panel" name="dlg_panel" file_name="dlgUi.fla" x="0" y="0" width="400" height="300">
    <control type="image" file_name="dlgUi.fla" img_name="dlg_bg.png" x="0" y="0" width="400" height="300"/>
    <control type="text" name="title_txt" font_color="#ffffff" x="0" y="10" width="400" height="50"/>
    <control type="text" name="hint_txt" font_color="#ffe6a0" x="20" y="250" width="200" height="46"/>
    <control type="button" name="ok_btn" file_name="dlgUi.fla" img_name="dlg_ok.png" btnUp_imgName="dlg_ok.png"
             btnDown_imgName="dlg_ok_down.png" x="20" y="180" width="150" height="64" had_label="false"/>
    <control type="button" name="go_btn" file_name="dlgUi.fla" img_name="dlg_go.png" btnUp_imgName="dlg_go.png"
             btnDown_imgName="dlg_go_down.png" x="220" y="180" width="150" height="64" had_label="true"
             font_color="#ffffff" text_word="进入"/>
    <control type="image" file_name="dlgUi.fla" img_name="dlg_picture" x="20" y="70" width="160" height="100"/>
    <control type="text" name="caption_txt" font_color="#202020" x="20" y="70" width="160" height="30"/>
    <control type="image" file_name="dlgUi.fla" img_name="dlg_mark" x="200" y="70" width="40" height="40"/>
  </control>
</ui>)";

const char* const kArt = R"({"looks": [
  {"name": "dlg_ok", "words": "确定"},
  {"name": "dlg_go", "words": "不画"},
  {"name": "dlg_mark", "family": "icon"}
]})";

struct Box {
    int x = 0, y = 0, w = 0, h = 0;
    bool overlaps(const Box& o) const { return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h; }
};

Box boxOf(const json& a) { return Box{a[0].get<int>(), a[1].get<int>(), a[2].get<int>(), a[3].get<int>()}; }

class Sheet {
public:
    explicit Sheet(const fs::path& file) {
        SurfacePtr loaded(IMG_Load(file.string().c_str()));
        if (loaded) surface_.reset(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    }
    bool ok() const { return surface_ != nullptr; }
    Rgb at(int x, int y) const {
        const auto* p = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch + x * 4;
        return Rgb{p[0], p[1], p[2]};
    }
    // The least contrast of `ink` with any pixel in the box: the text must read everywhere in it.
    double leastContrast(const Box& b, Rgb ink) const {
        double least = 21;
        for (int y = b.y; y < b.y + b.h; y += 2)
            for (int x = b.x; x < b.x + b.w; x += 2) least = std::min(least, PlaceholderPainter::contrast(at(x, y), ink));
        return least;
    }
    // Pixels of the box that differ from its middle pixel: a drawn label shows as many.
    int inkPixels(const Box& b) const {
        const Rgb fill = at(b.x + b.w / 2, b.y + b.h / 2);
        int n = 0;
        for (int y = b.y; y < b.y + b.h; ++y)
            for (int x = b.x; x < b.x + b.w; ++x) n += at(x, y) == fill ? 0 : 1;
        return n;
    }

private:
    SurfacePtr surface_;
};

// The label list entries by picture name.
std::map<std::string, json> labelsByName(const fs::path& file) {
    std::map<std::string, json> out;
    const json list = json::parse(test::TempDir::read(file), nullptr, false);
    if (!list.is_object()) return out;
    for (const json& entry : list["pictures"]) out[entry["name"].get<std::string>()] = entry;
    return out;
}

class ArtLooks : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(test::kCjkFont)) << "install fonts-wqy-microhei";
        const fs::path config = dir.write("config.html", kConfig), layout = dir.write("ui3030.xml", kLayout),
                       art = dir.write("art.json", kArt);
        std::ostringstream out, err;
        const int status = ArtgenCommand::run({"--out", (dir.path() / "app").string(), "--font", test::kCjkFont,
                                               "--labels", (dir.path() / "labels.json").string(), "--art",
                                               art.string(), "--config", config.string(), "--layout", layout.string()},
                                              out, err);
        ASSERT_EQ(status, 0) << err.str();
        warnings = err.str();
        labels = labelsByName(dir.path() / "labels.json");
        ASSERT_FALSE(labels.empty());
    }
    Box placed(const std::string& name) {
        const json& e = labels.at(name);
        return Box{e["x"].get<int>(), e["y"].get<int>(), e["w"].get<int>(), e["h"].get<int>()};
    }
    // A box of the label list (relative to its picture) on the sheet.
    Box onSheet(const std::string& name, const Box& inside) {
        const Box at = placed(name);
        return Box{at.x + inside.x, at.y + inside.y, inside.w, inside.h};
    }

    test::TempDir dir;
    std::map<std::string, json> labels;
    std::string warnings;
};

TEST_F(ArtLooks, AWordedPictureDrawsItsWordsLargeInTheMiddleAndItsDownSkinToo) {
    Sheet sheet(dir.path() / "app/res/ui/dlgUi.png");
    ASSERT_TRUE(sheet.ok());
    for (const char* name : {"dlg_ok.png", "dlg_ok_down.png"}) {
        const json& e = labels.at(name);
        EXPECT_EQ(e["words"], "确定") << name;
        EXPECT_EQ(e["family"], "button") << name;
        ASSERT_TRUE(e.contains("wordsBox")) << name;
        const Box words = boxOf(e["wordsBox"]);
        EXPECT_GE(words.h, 64 / 2) << name << ": the words are not large";
        EXPECT_NEAR(words.x + words.w / 2, 75, 2) << name << ": not centred";
        EXPECT_GT(sheet.inkPixels(onSheet(name, words)), 100) << name << ": no words on the picture";
        EXPECT_FALSE(e.contains("cornerName")) << name << ": the words name it";
    }
}

TEST_F(ArtLooks, APictureUnderATextOfTheLayoutCarriesNoWordsAndNoNameUnderIt) {
    Sheet sheet(dir.path() / "app/res/ui/dlgUi.png");
    ASSERT_TRUE(sheet.ok());
    // The labelled button writes its own words: the look's words are left out, and said so.
    for (const char* name : {"dlg_go.png", "dlg_go_down.png"}) {
        const json& e = labels.at(name);
        EXPECT_TRUE(e["covered"].get<bool>()) << name;
        EXPECT_EQ(e["words"], "") << name;
        EXPECT_FALSE(e.contains("cornerName")) << name << ": the label covers the whole button";
    }
    EXPECT_NE(warnings.find("\"dlg_go.png\" has words, but the layout writes a text over it"), std::string::npos)
        << warnings;
    // The background's name avoids the title and the hint; its middle is quiet.
    const json& bg = labels.at("dlg_bg.png");
    EXPECT_EQ(bg["family"], "background");
    EXPECT_TRUE(bg["covered"].get<bool>());
    ASSERT_TRUE(bg.contains("cornerName"));
    const Box name = boxOf(bg["cornerName"]);
    for (const Box& text : {Box{0, 10, 400, 50}, Box{20, 250, 200, 46}})
        EXPECT_FALSE(name.overlaps(text)) << "the name lies under a text at " << name.x << "," << name.y;
    EXPECT_GT(name.x, 200) << "bottom left is under the hint, so the name goes bottom right";
    EXPECT_LE(name.h, 20);
    // A picture of no words under a caption: its name only in a corner the caption leaves free.
    const json& picture = labels.at("dlg_picture");
    EXPECT_EQ(picture["words"], "");
    ASSERT_TRUE(picture.contains("cornerName"));
    EXPECT_GE(boxOf(picture["cornerName"]).y, 30) << "under the caption";
}

TEST_F(ArtLooks, APictureWithoutWordsHasOnlyTheCornerNameAndNoneBelowFortyEightPoints) {
    Sheet sheet(dir.path() / "app/res/ui/dlgUi.png");
    ASSERT_TRUE(sheet.ok());
    const json& picture = labels.at("dlg_picture");
    EXPECT_FALSE(picture.contains("wordsBox"));
    const Box corner = boxOf(picture["cornerName"]);
    EXPECT_LE(corner.x, 8);
    EXPECT_GE(corner.y + corner.h, 100 - 8);
    EXPECT_GT(sheet.inkPixels(onSheet("dlg_picture", corner)), 10) << "the corner name is drawn";
    // Nothing but the fill in the middle.
    EXPECT_EQ(sheet.inkPixels(onSheet("dlg_picture", Box{40, 35, 80, 30})), 0);
    // The 40-point mark is an icon with no name at all.
    const json& mark = labels.at("dlg_mark");
    EXPECT_EQ(mark["family"], "icon");
    EXPECT_FALSE(mark.contains("cornerName"));
    EXPECT_EQ(mark["words"], "");
}

TEST_F(ArtLooks, TextsReadOnTheFillUnderThemLightOrDark) {
    Sheet sheet(dir.path() / "app/res/ui/dlgUi.png");
    ASSERT_TRUE(sheet.ok());
    // Light texts over the background, gradient and stripes included: a dark fill.
    EXPECT_GE(sheet.leastContrast(onSheet("dlg_bg.png", Box{4, 14, 392, 42}), Rgb{255, 255, 255}), 4.5);
    EXPECT_GE(sheet.leastContrast(onSheet("dlg_bg.png", Box{24, 254, 192, 38}), Rgb{0xff, 0xe6, 0xa0}), 4.5);
    // A dark caption: a light fill.
    EXPECT_GE(sheet.leastContrast(onSheet("dlg_picture", Box{2, 2, 156, 26}), Rgb{0x20, 0x20, 0x20}), 4.5);
}

TEST(LookRules, AnExactNameWinsThenTheLongestPatternAndADownSkinTakesItsUpSkinsLook) {
    ArtRequests requests;
    std::string error;
    ASSERT_TRUE(ArtJsonReader::readText(R"({"looks": [
        {"name": "number*0007", "words": "7"},
        {"name": "num*", "family": "icon"},
        {"name": "numberA0007.png", "words": "七"},
        {"name": "hall_gift", "words": "礼包"}
      ]})", requests, error)) << error;
    const std::pair<const char*, const char*> cases[] = {
        {"numberA0007.png", "七"},   {"numberA0007", "七"}, {"numberZ0007", "7"},   {"numeral", ""},
        {"hall_gift.png", "礼包"},   {"hall_gift_down.png", "礼包"}, {"hall_gift_x", nullptr},
    };
    for (const auto& [name, words] : cases) {
        const LookRule* rule = requests.ruleFor(name);
        if (words == nullptr) {
            EXPECT_EQ(rule, nullptr) << name;
            continue;
        }
        ASSERT_NE(rule, nullptr) << name;
        EXPECT_EQ(rule->words, words) << name;
    }
    EXPECT_EQ(requests.ruleFor("numeral")->family, Family::Icon);
}

TEST(LookRules, BadLooksAreRefusedWithAMessage) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"looks": [{"words": "x"}]})", "missing \"name\""},
        {R"({"looks": [{"name": "a"}]})", "neither \"family\" nor \"words\""},
        {R"({"looks": [{"name": "a", "family": "blob"}]})", "unknown family \"blob\""},
        {R"({"looks": [{"name": "a", "words": 3}]})", "\"words\" must be text"},
        {R"({"looks": [{"name": "a", "colour": "red", "words": "x"}]})", "unknown key \"colour\""},
        {R"({"looks": [{"name": "a", "words": "x"}, {"name": "a", "words": "y"}]})", "described twice"},
        {R"({"looks": [{"name": "a", "words": "x", "clear": [0, 0, 1.5, 0.3]}]})", "\"clear\" must be"},
        {R"({"looks": [{"name": "a", "words": "x", "clear": [0, 0]}]})", "\"clear\" must be"},
    };
    for (const auto& [text, mentions] : cases) {
        ArtRequests requests;
        std::string error;
        EXPECT_FALSE(ArtJsonReader::readText(text, requests, error)) << text;
        EXPECT_NE(error.find(mentions), std::string::npos) << text << " -> " << error;
    }
    // The same look given twice (two fragments naming one shared picture alike) is accepted.
    ArtRequests requests;
    std::string error;
    EXPECT_TRUE(ArtJsonReader::readText(R"({"looks": [{"name": "a", "words": "x"}, {"name": "a", "words": "x"}]})",
                                        requests, error))
        << error;
}

// A ring keeps its middle clear, so the face it frames shows through; the words of a picture
// keep out of the corner the client covers with a badge.
TEST(ArtShapes, ARingIsHollowAndWordsKeepClearOfTheBadgeCorner) {
    ASSERT_TRUE(fs::exists(test::kCjkFont)) << "install fonts-wqy-microhei";
    test::TempDir dir;
    const fs::path art = dir.write("art.json", R"({
      "atlases": [{"path": "res/ui/t", "regions": [{"name": "glow", "w": 80, "h": 80},
                                                   {"name": "entry_btn", "w": 120, "h": 120},
                                                   {"name": "plain_btn", "w": 120, "h": 120}]}],
      "looks": [{"name": "glow", "family": "ring"},
                {"name": "entry_btn", "words": "签到", "clear": [0, 0, 0.38, 0.38]},
                {"name": "plain_btn", "words": "签到"}]})");
    std::ostringstream out, err;
    ASSERT_EQ(ArtgenCommand::run({"--out", (dir.path() / "app").string(), "--font", test::kCjkFont, "--labels",
                                  (dir.path() / "labels.json").string(), "--art", art.string()},
                                 out, err),
              0)
        << err.str();
    const auto labels = labelsByName(dir.path() / "labels.json");
    ASSERT_TRUE(labels.count("glow") && labels.count("entry_btn") && labels.count("plain_btn"));
    EXPECT_EQ(labels.at("glow")["family"], "ring");

    SurfacePtr loaded(IMG_Load((dir.path() / "app/res/ui/t.png").string().c_str()));
    ASSERT_TRUE(loaded);
    SurfacePtr sheet(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    auto alpha = [&](int x, int y) { return static_cast<const Uint8*>(sheet->pixels)[y * sheet->pitch + x * 4 + 3]; };
    const json& glow = labels.at("glow");
    const int gx = glow["x"].get<int>(), gy = glow["y"].get<int>();
    EXPECT_EQ(alpha(gx + 40, gy + 40), 0) << "the middle of a ring is clear";
    EXPECT_EQ(alpha(gx + 1, gy + 40), 255) << "its edge is drawn";

    const Box badge{0, 0, 46, 46};
    ASSERT_TRUE(labels.at("entry_btn").contains("wordsBox"));
    EXPECT_FALSE(boxOf(labels.at("entry_btn")["wordsBox"]).overlaps(badge)) << labels.at("entry_btn").dump();
    EXPECT_TRUE(boxOf(labels.at("plain_btn")["wordsBox"]).overlaps(badge)) << "without the box the words are centred";
}

// The shipped screens: the message box and the status bar write light texts over their
// pictures; the generated fills keep them readable.
TEST(ShippedLooks, ThePromptAndStatusBarTextsReadOnTheirFills) {
    const auto shipped = test::ShippedInputs::find();
    if (!shipped) GTEST_SKIP() << "no assembled application directory with the joined inputs";
    const fs::path app = shipped->layout.parent_path().parent_path();
    const auto labels = labelsByName(app.parent_path() / "appdir/art-labels.json");
    ASSERT_FALSE(labels.empty()) << "no label list beside the joined art list";
    struct Case {
        const char* picture;
        Box text;  // the text's box, relative to the picture, as the layout places it
        std::uint32_t colour;
    };
    const Case cases[] = {
        {"prompt_bg_Image", {30, 40, 500, 160}, 0xffffff},  // content_txt
        {"userInfo_bg.png", {160, 14, 300, 30}, 0xffffff},  // name_txt
        {"exp_Image", {0, 0, 260, 22}, 0xffffff},           // exp_txt
        {"vit_Image", {0, 0, 260, 22}, 0xffffff},           // vit_txt
        {"money_bg.png", {54, 8, 160, 30}, 0xffffff},       // gold_txt
        {"vip_bg.png", {0, 2, 62, 24}, 0xffe070},           // vip_txt
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(labels.count(c.picture)) << c.picture;
        const json& e = labels.at(c.picture);
        EXPECT_TRUE(e["covered"].get<bool>()) << c.picture;
        EXPECT_EQ(e["words"], "") << c.picture;
        if (e.contains("cornerName")) {
            EXPECT_FALSE(boxOf(e["cornerName"]).overlaps(c.text)) << c.picture;
        }
        Sheet sheet(app / e["file"].get<std::string>());
        ASSERT_TRUE(sheet.ok()) << e["file"];
        const Box at{e["x"].get<int>() + c.text.x + 2, e["y"].get<int>() + c.text.y + 2, c.text.w - 4, c.text.h - 4};
        EXPECT_GE(sheet.leastContrast(at, PlaceholderPainter::fromHex(c.colour)), 4.5) << c.picture;
    }
}

// Every digit of every shipped number style carries its digit, large, the 16 x 22 ones included.
TEST(ShippedLooks, EveryDigitPictureShowsItsDigit) {
    const auto shipped = test::ShippedInputs::find();
    if (!shipped) GTEST_SKIP() << "no assembled application directory with the joined inputs";
    const fs::path app = shipped->layout.parent_path().parent_path();
    const auto labels = labelsByName(app.parent_path() / "appdir/art-labels.json");
    ASSERT_FALSE(labels.empty()) << "no label list beside the joined art list";
    int digits = 0;
    for (const auto& [name, e] : labels) {
        // numberX000d: the style letter, then the digit
        if (name.size() < 11 || name.rfind("number", 0) != 0 || name.compare(7, 3, "000") != 0) continue;
        const char d = name[10];
        if (d < '0' || d > '9' || (name.size() > 11 && name.substr(11) != ".png")) continue;
        ++digits;
        if (e["covered"].get<bool>()) continue;
        EXPECT_EQ(e["words"], std::string(1, d)) << name;
        EXPECT_TRUE(e.contains("wordsBox")) << name << ": the digit did not fit";
        // The character fills its picture: 16 high or more wherever the picture has room for
        // it and its outline.
        if (e.contains("wordsBox") && e["h"].get<int>() >= 18) {
            EXPECT_GE(e["wordsBox"][3].get<int>(), 16) << name;
        }
    }
    EXPECT_GE(digits, 50);
}

}  // namespace
}  // namespace artgen
