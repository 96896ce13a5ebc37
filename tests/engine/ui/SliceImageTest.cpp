/*
 * Renders nine-slice and three-slice images into a backend that records vertices instead of
 * painting, and checks where the cuts fall. draw() puts an image on a temporary stage, paints one
 * frame and returns the recorded coordinates with the painter's statistics. Coordinates are kept
 * as sets, so a cut shared by several quads appears once and a test can list the cuts directly.
 * The images stay at the origin there, so the recorded positions are their own coordinates. The
 * last test goes through the full driver and its frame statistics instead.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "UiTestSupport.h"
#include "engine/display/Painter.h"
#include "engine/display/Stage.h"
#include "engine/display/TextureAtlas.h"
#include "engine/ui/Scale3Image.h"
#include "engine/ui/Scale9Image.h"

using namespace engine;

namespace {

// Keeps the corners of every quad drawn, and counts the draws.
class RecordingBackend : public RenderBackend {
 public:
  void draw(TextureData*, const SDL_Vertex* v, int n, const int*, int, BlendMode, const Rectangle*) override {
    calls++;
    for (int i = 0; i < n; ++i) {
      // Rounding makes vertices on the same edge compare equal; without it float noise would add
      // extra entries to the sets.
      xs.insert(std::round(v[i].position.x * 100) / 100);
      ys.insert(std::round(v[i].position.y * 100) / 100);
      us.insert(std::round(v[i].tex_coord.x * 1000) / 1000);
    }
  }
  int calls = 0;
  std::set<float> xs, ys, us;
};

struct Drawn {
  RecordingBackend backend;
  RenderStats stats;
};

std::unique_ptr<Drawn> draw(const DisplayObjectPtr& o) {
  // Created before the painter that draws into its backend, so the backend outlives it.
  auto out = std::make_unique<Drawn>();
  // The stage lasts for one call only, which lets a test resize an image and draw it again.
  Stage stage(800, 800);
  stage.addChild(o);
  Painter p(out->backend);
  p.beginFrame();
  stage.render(p, stage.transformationMatrix(), 1.0f);
  p.finishFrame();
  out->stats = p.stats();
  return out;
}

// A region at (30, 30) of a 256 x 256 atlas page.
std::shared_ptr<Texture> region(float w = 60, float h = 60) {
  auto page = Texture::fromPixels(256, 256, nullptr);
  // The offset of 30 makes texture coordinates that ignore the region's place in the page come out
  // wrong.
  return Texture::fromTexture(page, {30, 30, w, h});
}

}  // namespace

TEST(Scale9Image, StretchesTheMiddleKeepsTheCornersAndDrawsInOneCall) {
  auto img = Scale9Image::create(region(), {20, 20, 20, 20});
  img->setSize(200, 100);
  auto d = draw(img);
  EXPECT_EQ(d->backend.calls, 1);
  EXPECT_EQ(d->stats.quads, 9);
  // The borders keep their 20 points and the middle takes the rest: 200 - 20 = 180 across, 100 -
  // 20 = 80 down.
  EXPECT_EQ(d->backend.xs, (std::set<float>{0, 20, 180, 200}));
  EXPECT_EQ(d->backend.ys, (std::set<float>{0, 20, 80, 100}));
  // Texture coordinates cut the region in thirds, inside the atlas page.
  const float u0 = 30.0f / 256, third = 20.0f / 256;
  std::set<float> us;
  // Rounded just as the backend does, giving 0.117, 0.195, 0.273 and 0.352.
  for (int i = 0; i < 4; ++i) us.insert(std::round((u0 + third * i) * 1000) / 1000);
  EXPECT_EQ(d->backend.us, us);
  EXPECT_FLOAT_EQ(img->width(), 200.0f);
  // Resizing lays the slices out anew rather than scaling the object, which would stretch the
  // corners too.
  EXPECT_FLOAT_EQ(img->scaleX(), 1.0f);
}

TEST(Scale9Image, ShrinksItsCornersWhenSmallerThanThemAndDrawsNothingAtZeroSize) {
  auto img = Scale9Image::create(region(), Scale9Image::defaultGrid(*region()));
  EXPECT_EQ(img->grid(), (Rectangle{20, 20, 20, 20}));
  img->setSize(30, 30);
  auto d = draw(img);
  // Two corners of 20 need 40 points but have 30, so each shrinks to 15; the middle row and column
  // vanish and four quads remain.
  EXPECT_EQ(d->stats.quads, 4);
  EXPECT_EQ(d->backend.xs, (std::set<float>{0, 15, 30}));
  img->setSize(0, 50);
  EXPECT_EQ(draw(img)->stats.quads, 0);
  // A grid outside the picture is pulled inside; no texture draws nothing.
  img->setSize(100, 100);
  img->setGrid({50, -10, 40, 200});
  // Across, 50..90 is cut to 50..60, leaving 10; down, -10..190 is cut to 0..60.
  EXPECT_EQ(img->grid(), (Rectangle{50, 0, 10, 60}));
  EXPECT_GT(draw(img)->stats.quads, 0);
  EXPECT_EQ(draw(Scale9Image::create(nullptr, {}))->stats.quads, 0);
}

TEST(Scale3Image, CutsThreeBandsAlongItsDirectionAndScalesTheEndsWithItsThickness) {
  struct Case {
    const char* what;
    float texW, texH, first, second;
    SliceDirection dir;
    float w, h;
    std::set<float> cuts;
  };
  // The ends scale by thickness over texture thickness: 60 / 30 turns 30 into 60, so the cuts are
  // at 60 and 300 - 60 = 240. In the vertical case the last band is 120 - 75 - 20 = 25, which puts
  // its cut at 275. Ends that do not fit share the length, 15 each of 30, and the middle
  // disappears.
  const std::vector<Case> cases = {
      {"horizontal, natural height", 90, 30, 30, 30, SliceDirection::Horizontal, 300, 30, {0, 30, 270, 300}},
      {"horizontal, twice as thick", 90, 30, 30, 30, SliceDirection::Horizontal, 300, 60, {0, 60, 240, 300}},
      {"vertical", 40, 120, 75, 20, SliceDirection::Vertical, 40, 300, {0, 75, 275, 300}},
      {"shorter than its ends", 90, 30, 30, 30, SliceDirection::Horizontal, 30, 30, {0, 15, 30}},
  };
  for (const auto& c : cases) {
    auto img = Scale3Image::create(region(c.texW, c.texH), 0, 0);
    img->setSlices(c.first, c.second, c.dir);
    img->setSize(c.w, c.h);
    auto d = draw(img);
    EXPECT_EQ(d->backend.calls, 1) << c.what;
    EXPECT_EQ(c.dir == SliceDirection::Horizontal ? d->backend.xs : d->backend.ys, c.cuts) << c.what;
  }
}

TEST(Scale9Image, ASliceImageOnTheStageIsOneDrawCallOfTheFrame) {
  auto d = uitest::makeDriver();
  auto page = Texture::fromPixels(64, 64, nullptr);
  auto atlas = std::make_shared<TextureAtlas>(page);
  atlas->addRegion("frame", {0, 0, 30, 30});
  atlas->addRegion("bar", {30, 0, 30, 10});
  auto frame = Scale9Image::create(atlas->getTexture("frame"), {10, 10, 10, 10});
  frame->setSize(300, 200);
  auto bar = Scale3Image::create(atlas->getTexture("bar"), 10, 10);
  bar->setPosition(20, 20);
  bar->setSize(200, 10);
  d->stage()->addChild(frame);
  d->stage()->addChild(bar);
  d->runFrames(1);
  // Nine quads for the frame and three for the bar; both regions lie on the same page, so they can
  // go out in one batch.
  EXPECT_EQ(d->stats().quads, 12);
  EXPECT_EQ(d->stats().drawCalls, 1);
}
