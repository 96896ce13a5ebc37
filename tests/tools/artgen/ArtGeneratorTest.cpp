/*
 * Runs the art generator on small request sets and checks the files it leaves on disk as well as
 * what it reports about them. Many checks take a region's box from the atlas XML and probe the PNG
 * there, so a disagreement between the two files shows up as a wrong pixel. The shared fixture
 * generates the same requests anew for each of its tests and keeps the sheet reports and file
 * list, which exist only after generate() has run. Other tests build their own generator and
 * temporary folder.
 */
#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "tests/tools/artgen/TempDir.h"
#include "tools/artgen/ArtGenerator.h"
#include "tools/artgen/PlaceholderPainter.h"

namespace artgen {
namespace {

namespace fs = std::filesystem;

struct Pixel {
    Uint8 r = 0, g = 0, b = 0, a = 0;
    // Only a fully opaque pixel can match, so a transparent one fails even if its r, g and b
    // agree.
    bool is(Rgb c) const { return a == 255 && r == c.r && g == c.g && b == c.b; }
    Rgb rgb() const { return Rgb{r, g, b}; }
};

// Holds a loaded image converted to RGBA32, whose bytes lie in the order r, g, b, a on every
// platform, so at() can ignore the file's own pixel format. A failed load or conversion leaves
// surface_ null; check ok() first, since the other methods dereference it.
class Picture {
public:
    explicit Picture(const fs::path& file) {
        SurfacePtr loaded(IMG_Load(file.string().c_str()));
        if (loaded) surface_.reset(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    }
    bool ok() const { return surface_ != nullptr; }
    int width() const { return surface_->w; }
    int height() const { return surface_->h; }
    Pixel at(int x, int y) const {
        // Rows are pitch bytes apart, which may be more than width * 4. The coordinates are not
        // checked, so x and y must lie inside the picture.
        const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
        const Uint8* p = row + x * 4;
        return Pixel{p[0], p[1], p[2], p[3]};
    }

private:
    SurfacePtr surface_;
};

struct XmlRegion {
    std::string name;
    int x, y, w, h;
};

// Returns the regions in file order. A file that fails to load gives an empty list and leaves
// imagePath as it was, so a caller that needs a certain set of regions must check the count
// itself.
std::vector<XmlRegion> readAtlas(const fs::path& xml, std::string& imagePath) {
    pugi::xml_document doc;
    std::vector<XmlRegion> regions;
    if (!doc.load_file(xml.string().c_str())) return regions;
    pugi::xml_node root = doc.child("TextureAtlas");
    imagePath = root.attribute("imagePath").as_string();
    for (pugi::xml_node sub : root.children("SubTexture")) {
        regions.push_back(XmlRegion{sub.attribute("name").as_string(), sub.attribute("x").as_int(),
                                    sub.attribute("y").as_int(), sub.attribute("width").as_int(),
                                    sub.attribute("height").as_int()});
    }
    return regions;
}

// The shorter sides fall into all three outline insets probed below: 3, 12, and 40 or more. The
// order of the requests matters too, because later checks expect sheets and files to be reported
// in it.
ArtRequests fixtureRequests() {
    ArtRequests requests;
    std::string error;
    const RegionRequest regions[] = {
        {"wide_bar", 300, 40, "", -1, 0},
        {"英雄卡牌", 200, 120, "", -1, 0},
        {"tiny", 3, 3, "", -1, 0},
        {"square", 64, 64, "", -1, 0},
        {"tall_strip", 12, 300, "", -1, 0},
    };
    // EXPECT and not ASSERT, because a fatal gtest assertion can't be used in a function that
    // returns a value.
    for (const RegionRequest& r : regions) EXPECT_TRUE(requests.addRegion("res/ui/fixture", r, error));
    EXPECT_TRUE(requests.addClip("res/ui/walkclip", "walk_", 12, 20, 30, error));
    EXPECT_TRUE(requests.addPicture("res/bg/fixture_bg.png", 100, 150, error));
    return requests;
}

// Pixels of a region's inside that are neither its fill nor its outline: the label.
int labelPixels(const Picture& png, const XmlRegion& r) {
    const Rgb fill = png.at(r.x + r.w / 2, r.y + r.h / 2).rgb();
    int count = 0;
    // Two pixels are left off at each side to skip the outline. A side of 4 or less leaves nothing
    // to scan, so the count is 0; a side of 5 leaves one pixel.
    for (int y = r.y + 2; y < r.y + r.h - 2; ++y) {
        for (int x = r.x + 2; x < r.x + r.w - 2; ++x) count += png.at(x, y).is(fill) ? 0 : 1;
    }
    return count;
}

// gtest builds a new fixture for each test, so each gets its own folder and its own run of the
// generator. A fatal failure in SetUp() skips the test body, which can therefore count on a
// successful generate().
class ArtGeneratorTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(test::kCjkFont)) << "install fonts-wqy-microhei";
        ArtGenerator generator({dir.path(), test::kCjkFont});
        std::string error;
        ASSERT_TRUE(generator.generate(fixtureRequests(), error)) << error;
        sheets = generator.sheets();
        written = generator.writtenFiles();
    }

    test::TempDir dir;
    std::vector<SheetReport> sheets;
    std::vector<std::string> written;
};

TEST_F(ArtGeneratorTest, AtlasXmlListsEveryRegionAtItsDesignedSizeInsideTheSheet) {
    std::string imagePath;
    const auto regions = readAtlas(dir.path() / "res/ui/fixture.xml", imagePath);
    EXPECT_EQ(imagePath, "fixture.png");
    const std::map<std::string, std::pair<int, int>> designed = {
        {"wide_bar", {300, 40}}, {"英雄卡牌", {200, 120}}, {"tiny", {3, 3}},
        {"square", {64, 64}},    {"tall_strip", {12, 300}}};
    ASSERT_EQ(regions.size(), designed.size());

    Picture png(dir.path() / "res/ui/fixture.png");
    ASSERT_TRUE(png.ok());
    ASSERT_FALSE(sheets.empty());
    // The fixture atlas is the first request added, so its report is sheets[0].
    EXPECT_EQ(png.width(), sheets[0].width);
    EXPECT_EQ(png.height(), sheets[0].height);
    EXPECT_LE(png.width(), kMaxSheetWidth);

    for (std::size_t i = 0; i < regions.size(); ++i) {
        const XmlRegion& r = regions[i];
        ASSERT_EQ(designed.count(r.name), 1u) << r.name;
        EXPECT_EQ(r.w, designed.at(r.name).first) << r.name;
        EXPECT_EQ(r.h, designed.at(r.name).second) << r.name;
        EXPECT_GE(r.x, kSheetPadding) << r.name;
        EXPECT_GE(r.y, kSheetPadding) << r.name;
        EXPECT_LE(r.x + r.w, png.width() - kSheetPadding) << r.name;
        EXPECT_LE(r.y + r.h, png.height() - kSheetPadding) << r.name;
        for (std::size_t j = i + 1; j < regions.size(); ++j) {
            const XmlRegion& o = regions[j];
            // Two boxes are apart when one ends at or before the start of the other on either
            // axis. Touching counts as apart: a box with x = 2 and w = 12 ends at 14, and another
            // may start there.
            const bool apart = r.x + r.w <= o.x || o.x + o.w <= r.x || r.y + r.h <= o.y ||
                               o.y + o.h <= r.y;
            EXPECT_TRUE(apart) << r.name << " overlaps " << o.name;
        }
    }
}

TEST_F(ArtGeneratorTest, EachBoxIsDrawnWhereTheXmlPutsItWithTransparentPaddingAround) {
    std::string imagePath;
    const auto regions = readAtlas(dir.path() / "res/ui/fixture.xml", imagePath);
    Picture png(dir.path() / "res/ui/fixture.png");
    ASSERT_TRUE(png.ok());
    for (const XmlRegion& r : regions) {
        const Rgb fill = PlaceholderPainter::fillColour(r.name);
        // Every corner of the box is opaque; just outside it is the transparent padding.
        for (auto [x, y] : {std::pair{r.x, r.y}, {r.x + r.w - 1, r.y}, {r.x, r.y + r.h - 1},
                            {r.x + r.w - 1, r.y + r.h - 1}}) {
            EXPECT_EQ(png.at(x, y).a, 255) << r.name << " at " << x << "," << y;
        }
        EXPECT_EQ(png.at(r.x - 1, r.y - 1).a, 0) << r.name;
        EXPECT_EQ(png.at(r.x + r.w, r.y + r.h).a, 0) << r.name;
        // Just inside the outline the fill shows, in the colour of the name.
        const int inset = std::min(r.w, r.h) >= 16 ? 2 : (std::min(r.w, r.h) >= 4 ? 1 : 0);
        EXPECT_TRUE(png.at(r.x + inset, r.y + inset).is(fill)) << r.name;
    }
}

TEST_F(ArtGeneratorTest, NamesGoSmallInACornerOfBoxesOfFortyEightPointsAndNoneInTheMiddle) {
    std::string imagePath;
    const auto regions = readAtlas(dir.path() / "res/ui/fixture.xml", imagePath);
    Picture png(dir.path() / "res/ui/fixture.png");
    ASSERT_TRUE(png.ok());
    for (const XmlRegion& r : regions) {
        // The middle half of every box is its fill alone.
        const XmlRegion middle{r.name, r.x + r.w / 4, r.y + r.h / 4, r.w / 2, r.h / 2};
        if (r.name != "tall_strip") {
            // labelPixels() trims two more pixels from each side: in the 64 x 64 square the middle
            // box spans 16 to 47 and the pixels compared are 18 to 45. For tiny the middle is 1 x
            // 1, so nothing is compared.
            EXPECT_EQ(labelPixels(png, middle), 0) << r.name;
        }
    }
    for (const SheetReport& sheet : sheets) {
        for (const PlacedRegion& r : sheet.regions) {
            const bool bigEnough = std::min(r.rect.w, r.rect.h) >= PlaceholderPainter::kCornerNameMinSide;
            const bool named = r.shown.cornerName.has_value();
            if (r.family == Family::Bar || !bigEnough) {
                EXPECT_FALSE(named) << r.name;
            }
            if (r.name == "英雄卡牌" || r.name == "square" || r.name == "fixture_bg") {
                EXPECT_TRUE(named) << r.name;
            }
            if (!named) continue;
            const SDL_Rect c = *r.shown.cornerName;
            // The name's box is relative to its region, not to the sheet. In a region 64 wide it
            // must start at 8 or less, or end at 56 or beyond.
            EXPECT_TRUE(c.x <= 8 || c.x + c.w >= r.rect.w - 8) << r.name << " name is not at a side";
            EXPECT_TRUE(c.y <= 8 || c.y + c.h >= r.rect.h - 8) << r.name << " name is not at the top or bottom";
            EXPECT_LE(c.h, 20) << r.name << " name is not small";
        }
    }
}

TEST(ArtGeneratorHeads, AHeadPictureShowsItsFigureWithoutItsName) {
    ASSERT_TRUE(fs::exists(test::kCjkFont)) << "install fonts-wqy-microhei";
    test::TempDir dir;
    ArtGenerator generator({dir.path(), test::kCjkFont});
    ArtRequests requests;
    std::string error;
    Look head;
    head.family = Family::Portrait;
    // The shorter side is 100, as with fixture_bg, which does get a name, so size is not what
    // keeps the name away here.
    ASSERT_TRUE(requests.addPicture("res/texture/headImg/head_boy.png", 100, 100, error, head)) << error;
    ASSERT_TRUE(generator.generate(requests, error)) << error;
    int heads = 0;
    for (const SheetReport& sheet : generator.sheets())
        for (const PlacedRegion& r : sheet.regions) {
            ++heads;
            EXPECT_EQ(r.family, Family::Portrait) << r.name;
            EXPECT_FALSE(r.shown.cornerName) << r.name;
        }
    EXPECT_EQ(heads, 1);
}

TEST(ArtGeneratorClips, AClipItsAuthorCallsAFrameIsARingWithAClearMiddle) {
    ASSERT_TRUE(fs::exists(test::kCjkFont)) << "install fonts-wqy-microhei";
    test::TempDir dir;
    ArtGenerator generator({dir.path(), test::kCjkFont});
    ArtRequests requests;
    std::string error;
    ASSERT_TRUE(requests.addClip("res/mc/effects", "ring", 2, 64, 86, error)) << error;
    ASSERT_TRUE(requests.addClip("res/mc/effects", "flash", 2, 64, 86, error)) << error;
    // The pattern covers the ring frames but not the flash ones, which serve as the contrast: same
    // size and sheet, but an opaque middle.
    LookRule ring;
    ring.pattern = "ring*";
    ring.family = Family::Frame;
    ASSERT_TRUE(requests.addLookRule(ring, error)) << error;
    ASSERT_TRUE(requests.resolve(error)) << error;
    ASSERT_TRUE(generator.generate(requests, error)) << error;
    std::string imagePath;
    const auto regions = readAtlas(dir.path() / "res/mc/effects.xml", imagePath);
    Picture png(dir.path() / "res/mc/effects.png");
    ASSERT_TRUE(png.ok());
    ASSERT_EQ(regions.size(), 4u);
    for (const XmlRegion& r : regions) {
        const bool isRing = r.name.rfind("ring", 0) == 0;
        EXPECT_EQ(png.at(r.x + r.w / 2, r.y + r.h / 2).a, isRing ? 0 : 255) << r.name << ": the middle";
        EXPECT_EQ(png.at(r.x, r.y + r.h / 2).a, 255) << r.name << ": the edge";
    }
}

TEST_F(ArtGeneratorTest, ClipFramesSortByNameInFrameOrder) {
    std::string imagePath;
    auto frames = readAtlas(dir.path() / "res/ui/walkclip.xml", imagePath);
    ASSERT_EQ(frames.size(), 12u);
    // The order in the XML is not relied on. Sorting by name gives frame order only because the
    // numbers are zero-padded; otherwise walk_10 would come before walk_2.
    std::sort(frames.begin(), frames.end(),
              [](const XmlRegion& a, const XmlRegion& b) { return a.name < b.name; });
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(frames[static_cast<std::size_t>(i)].name, ArtRequests::frameName("walk_", i));
        EXPECT_EQ(frames[static_cast<std::size_t>(i)].w, 20);
        EXPECT_EQ(frames[static_cast<std::size_t>(i)].h, 30);
    }
    // The frames share one colour, that of the clip.
    Picture png(dir.path() / "res/ui/walkclip.png");
    ASSERT_TRUE(png.ok());
    // The colour key is the clip's prefix, not the frame's own name. The offset of 2 used below
    // clears the outline of a 20 x 30 frame.
    const Rgb fill = PlaceholderPainter::fillColour("walk_");
    for (const XmlRegion& f : frames) EXPECT_TRUE(png.at(f.x + 2, f.y + 2).is(fill)) << f.name;
}

TEST_F(ArtGeneratorTest, PicturesHaveTheirSizeAndEveryFileIsReported) {
    Picture bg(dir.path() / "res/bg/fixture_bg.png");
    ASSERT_TRUE(bg.ok());
    EXPECT_EQ(bg.width(), 100);
    EXPECT_EQ(bg.height(), 150);

    std::vector<std::string> expected = {"res/ui/fixture.png", "res/ui/fixture.xml",
                                         "res/ui/walkclip.png", "res/ui/walkclip.xml",
                                         "res/bg/fixture_bg.png"};
    // Compared before expected is sorted, so this also fixes the order: atlases before pictures,
    // and each PNG before its XML.
    EXPECT_EQ(written, expected);
    std::vector<std::string> onDisk;
    for (const auto& entry : fs::recursive_directory_iterator(dir.path())) {
        if (entry.is_regular_file()) onDisk.push_back(fs::relative(entry.path(), dir.path()).string());
    }
    std::sort(onDisk.begin(), onDisk.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(onDisk, expected) << "no temporary file may be left behind";
}

TEST_F(ArtGeneratorTest, TheSameInputGivesTheSameBytes) {
    test::TempDir again;
    ArtGenerator generator({again.path(), test::kCjkFont});
    std::string error;
    ASSERT_TRUE(generator.generate(fixtureRequests(), error)) << error;
    // Fatal, so that the loop below compares the same files in both folders. As the folders
    // differ, an output path written into a file would show up as a difference.
    ASSERT_EQ(generator.writtenFiles(), written);
    for (const std::string& file : written) {
        EXPECT_EQ(test::TempDir::read(dir.path() / file), test::TempDir::read(again.path() / file))
            << file;
    }
}

TEST(ArtGenerator, FailuresAreReportedNotThrown) {
    test::TempDir dir;
    std::string error;

    // The output folder is a file: nothing can be written below it.
    const fs::path blocked = dir.write("blocked", "x");
    ArtGenerator intoFile({blocked, ""});
    EXPECT_FALSE(intoFile.generate(fixtureRequests(), error));
    EXPECT_NE(error.find("blocked"), std::string::npos) << error;

    ArtGenerator badFont({dir.path() / "out", dir.path() / "missing.ttf"});
    EXPECT_FALSE(badFont.generate(fixtureRequests(), error));
    EXPECT_NE(error.find("missing.ttf"), std::string::npos) << error;
    // The font must be refused before the output folder is created.
    EXPECT_FALSE(fs::exists(dir.path() / "out"));

    // An atlas too big for one sheet fails before anything is drawn.
    ArtRequests huge;
    // addClip() accepts the 2000 x 500 frames; it is the nine together, 9,000,000 pixels before
    // padding, that are too much, so the refusal comes from generate() and names the atlas.
    ASSERT_TRUE(huge.addClip("res/ui/huge", "h_", 9, 2000, 500, error));
    ArtGenerator tooBig({dir.path() / "big", ""});
    EXPECT_FALSE(tooBig.generate(huge, error));
    EXPECT_NE(error.find("res/ui/huge"), std::string::npos) << error;
}

TEST(ArtGenerator, WarnsWhenTwoFilesWouldShareAnAssetName) {
    test::TempDir dir;
    ArtRequests requests;
    std::string error;
    // The full paths differ, but both come down to "common" once folder and extension are dropped.
    // That gives a warning only: generate() still succeeds.
    ASSERT_TRUE(requests.addRegion("res/ui/common", RegionRequest{"a", 4, 4, "", -1, 0}, error));
    ASSERT_TRUE(requests.addPicture("res/bg/common.png", 4, 4, error));
    ArtGenerator generator({dir.path(), ""});
    ASSERT_TRUE(generator.generate(requests, error)) << error;
    ASSERT_EQ(generator.warnings().size(), 1u);
    EXPECT_NE(generator.warnings()[0].find("\"common\""), std::string::npos);
}

}  // namespace
}  // namespace artgen
