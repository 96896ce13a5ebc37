/*
 * Renders whole scenes through TestDriver, saves a screenshot and checks its pixels, next to
 * checks of text layout, frame statistics and finding and tapping objects by path. The usual order
 * is to add objects to the driver's stage, run at least one frame, take the screenshot and load it
 * with Png. Tests that lay out text first set the default font in the FontRegistry singleton,
 * which outlives the single test.
 */
#include <unistd.h>
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/display/ColorMatrixFilter.h"
#include "engine/display/FontRegistry.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/display/TextField.h"
#include "engine/testing/TestDriver.h"

using namespace engine;

namespace {

// Prefers the font in the application directory named by the environment; if the variable is unset
// or the file is absent, falls back to a system path that is not checked for existence.
std::string fontPath() {
  const char* app = std::getenv("DORVANE_APP_DIR");
  if (app) {
    auto p = std::filesystem::path(app) / "fonts/default.ttc";
    if (std::filesystem::exists(p)) return p.string();
  }
  return "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
}

// Loads a picture and owns its surface until destruction. A failed load leaves s null, so tests
// assert s before reading pixels. Other formats are converted to RGBA32, since at() counts on four
// bytes per pixel with red first.
struct Png {
  SDL_Surface* s = nullptr;
  explicit Png(const std::string& path) : s(IMG_Load(path.c_str())) {
    if (s && s->format->format != SDL_PIXELFORMAT_RGBA32) {
      SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(s);
      s = c;
    }
  }
  ~Png() { if (s) SDL_FreeSurface(s); }
  // Does no bounds check: x and y must lie inside the picture.
  Uint8* at(int x, int y) const { return static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4; }
  // Pixels in the rectangle whose red channel is above the threshold.
  int brightPixels(int x0, int y0, int x1, int y1, int threshold = 128) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += at(x, y)[0] > threshold;
    return n;
  }
};

std::string tempFile(const char* name) {
  return (std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "_" + name)).string();
}

}  // namespace

TEST(HeadlessRender, ALineOfChineseTextLandsInTheScreenshot) {
  TestDriver driver;
  ASSERT_TRUE(driver.app().ok()) << driver.app().error();
  FontRegistry::getInstance().setDefaultFont(fontPath());
  auto text = TextField::create(400, 60, "押镖出发，江湖再见", "", 32, 0xffffff);
  text->setPosition(100, 100);
  driver.stage()->addChild(text);
  driver.runFrames(2);
  // Full width would be about 9 * 32 = 288, which fits the 400-pixel box on one line; 200 leaves
  // room for differences between fonts.
  EXPECT_GT(text->textBounds().width, 200);  // nine wide characters at 32 px
  const std::string path = tempFile("dorvane_text_test.png");
  ASSERT_TRUE(driver.screenshot(path));
  Png png(path);
  ASSERT_TRUE(png.s);
  EXPECT_EQ(png.s->w, 768);
  EXPECT_EQ(png.s->h, 1024);
  EXPECT_GT(png.brightPixels(100, 100, 500, 160), 300);  // the glyphs are there
  EXPECT_EQ(png.brightPixels(0, 300, 768, 1024), 0);     // and nothing elsewhere
  std::filesystem::remove(path);
}

TEST(HeadlessRender, ChineseTextWrapsBetweenCharactersAndAutoSizes) {
  TestDriver driver;
  FontRegistry::getInstance().setDefaultFont(fontPath());
  // Ten characters at 20 px need about 200 pixels, twice the box width, so there must be at least
  // two lines, and the starting height of 10 has to grow.
  auto text = TextField::create(100, 10, "一二三四五六七八九十", "", 20, 0);
  text->setAutoSize(AutoSize::Vertical);
  EXPECT_GE(text->numLines(), 2);
  EXPECT_GT(text->boxHeight(), 10);
  EXPECT_LE(text->textBounds().width, 100);
}

TEST(HeadlessRender, AGreyscaleFilterGreysColouredPixelsAndOpaqueQuadsDraw) {
  TestDriver driver;
  std::vector<std::uint8_t> red(16 * 16 * 4);
  // Sets only red and alpha; green and blue stay zero from the vector's construction.
  for (std::size_t i = 0; i < red.size(); i += 4) red[i] = 255, red[i + 3] = 255;
  auto tex = Texture::fromPixels(16, 16, red.data());
  auto plain = Image::create(tex);
  auto grey = Image::create(tex);
  grey->setX(32);
  grey->setFilter(std::make_shared<GreyscaleFilter>());
  auto opaque = Quad::create(16, 16, 0x00ff00);
  opaque->setX(64);
  opaque->setBlendMode(BlendMode::None);
  driver.stage()->addChild(plain);
  driver.stage()->addChild(grey);
  driver.stage()->addChild(opaque);
  driver.runFrames(1);
  const std::string path = tempFile("dorvane_grey_test.png");
  ASSERT_TRUE(driver.screenshot(path));
  Png png(path);
  ASSERT_TRUE(png.s);
  // The three samples are taken at the centres of the 16-pixel squares, which start at x = 0, 32
  // and 64, well away from their edges.
  Uint8* p = png.at(8, 8);
  EXPECT_GT(p[0], 200);
  EXPECT_LT(p[1], 50);
  Uint8* g = png.at(40, 8);
  EXPECT_NEAR(g[0], g[1], 2);
  EXPECT_NEAR(g[1], g[2], 2);
  // Equal channels alone would also hold for a black, undrawn pixel; this rules that out.
  EXPECT_GT(g[0], 40);
  Uint8* o = png.at(72, 8);
  EXPECT_GT(o[1], 200);
  std::filesystem::remove(path);
}

TEST(HeadlessRender, StatisticsCountDrawsQuadsAndLiveTextures) {
  TestDriver driver;
  // Textures may already be alive when the test starts, so the counts are compared with this
  // figure and not with zero.
  const long before = TextureStats::getInstance().liveTextures;
  {
    auto tex = Texture::fromPixels(8, 8, nullptr);
    for (int i = 0; i < 10; ++i) driver.stage()->addChild(Image::create(tex));
    driver.runFrames(1);
    EXPECT_EQ(driver.stats().drawCalls, 1);
    EXPECT_EQ(driver.stats().quads, 10);
    EXPECT_EQ(driver.stats().liveTextures, before + 1);
    // The images hold the texture too. It goes only when they are removed here and tex itself
    // leaves the block.
    driver.stage()->removeChildren();
  }
  // Another frame is needed to bring the driver's statistics up to date after the removal.
  driver.runFrames(1);
  EXPECT_EQ(driver.stats().liveTextures, before);
  EXPECT_EQ(driver.stats().quads, 0);
}

TEST(TestDriver, FindsByNamePathAndTapsTheObject) {
  TestDriver driver;
  auto panel = Sprite::create();
  panel->setName("panel");
  // Left without a name: the path "panel/ok_btn" has to find the button through it, as a
  // descendant and not a direct child.
  auto inner = Sprite::create();
  auto btn = Quad::create(50, 50);
  btn->setName("ok_btn");
  btn->setPosition(200, 300);
  inner->addChild(btn);
  panel->addChild(inner);
  driver.stage()->addChild(panel);
  int taps = 0;
  auto c = btn->addEventListener(Event::TOUCH, [&](Event& e) {
    // Counts only the Ended phase, so the other touch events of the same tap do not add to the
    // count.
    if (static_cast<TouchEvent&>(e).getTouch(btn.get(), TouchPhase::Ended)) taps++;
  });
  EXPECT_EQ(driver.find("panel/ok_btn"), btn);
  EXPECT_EQ(driver.find("panel/nothing"), nullptr);
  EXPECT_TRUE(driver.tap("panel/ok_btn"));
  EXPECT_FALSE(driver.tap("nothing"));
  EXPECT_EQ(taps, 1);
}

TEST(HeadlessRender, AVeryLongTextDrawsWholeInBands) {
  TestDriver driver;
  FontRegistry::getInstance().setDefaultFont(fontPath());
  std::string text;
  // 400 lines at 16 px come to at least about 6400 pixels, well over the 4096 checked below.
  for (int i = 0; i < 400; ++i) text += "第" + std::to_string(i) + "行\n";
  auto field = TextField::create(300, 10, text, "", 16, 0xffffff);
  field->setAutoSize(AutoSize::Vertical);
  field->setVAlign(VAlign::Top);
  EXPECT_GT(field->boxHeight(), 4096);  // taller than one picture may be
  // Show the last lines on screen: they must be drawn.
  field->setY(1000 - field->boxHeight());
  driver.stage()->addChild(field);
  driver.runFrames(1);
  const std::string path = tempFile("dorvane_long_text.png");
  ASSERT_TRUE(driver.screenshot(path));
  Png png(path);
  ASSERT_TRUE(png.s);
  EXPECT_GT(png.brightPixels(0, 900, 300, 1000), 100);
  // The top of the screen shows text about 900 to 1000 pixels above the field's end, so a field
  // that drew only its last lines would fail here.
  EXPECT_GT(png.brightPixels(0, 0, 300, 100), 100);
  std::filesystem::remove(path);
}
