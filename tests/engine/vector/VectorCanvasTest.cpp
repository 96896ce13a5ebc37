#include <gtest/gtest.h>

#include <cmath>

#include "engine/display/Image.h"
#include "engine/testing/TestDriver.h"
#include "engine/vector/VectorCanvas.h"

using namespace engine;

namespace {

std::uint32_t alphaAt(const VectorCanvas& c, int x, int y) { return c.pixel(x, y) & 0xff; }
std::uint32_t rgbAt(const VectorCanvas& c, int x, int y) { return c.pixel(x, y) >> 8; }

struct PixelCase {
  int x, y;
  bool inside;
};

}  // namespace

TEST(VectorCanvas, RoundedRectangleCoversItsBodyButNotItsCutCorners) {
  VectorCanvas c(120, 80);
  c.setFill(0x3366cc);
  c.drawRoundRect(10, 10, 100, 60, 40);  // corner radius 20
  const PixelCase cases[] = {
      {60, 40, true},    // centre
      {10, 40, true},    // left edge, between the corners
      {109, 40, true},   // right edge
      {60, 10, true},    // top edge
      {60, 69, true},    // bottom edge
      {18, 18, true},    // inside the corner arc (centre 30,30 is 16.3 away)
      {11, 11, false},   // cut corner: 26.2 from the arc centre
      {13, 13, false},
      {108, 68, false},  // the opposite corner
      {9, 40, false},    // just left of the box
      {60, 70, false},   // just below it
      {0, 0, false},
  };
  for (const auto& k : cases) {
    if (k.inside) {
      EXPECT_EQ(alphaAt(c, k.x, k.y), 255u) << k.x << "," << k.y;
      EXPECT_EQ(rgbAt(c, k.x, k.y), 0x3366ccu) << k.x << "," << k.y;
    } else {
      EXPECT_EQ(alphaAt(c, k.x, k.y), 0u) << k.x << "," << k.y;
    }
  }
}

TEST(VectorCanvas, TriangleHasAntialiasedSlantedEdge) {
  VectorCanvas c(50, 50);
  c.setFill(0xffffff);
  c.drawTriangle(0, 0, 40, 0, 0, 40);  // hypotenuse x + y = 40
  EXPECT_EQ(alphaAt(c, 5, 5), 255u);
  EXPECT_EQ(alphaAt(c, 30, 30), 0u);
  EXPECT_EQ(alphaAt(c, 45, 2), 0u);
  // The hypotenuse cuts the pixel (20,19) along its diagonal: half covered.
  EXPECT_NEAR(static_cast<int>(alphaAt(c, 20, 19)), 128, 3);
  // Its neighbours across the edge are (almost) full and empty.
  EXPECT_GE(alphaAt(c, 19, 19), 250u);
  EXPECT_LE(alphaAt(c, 21, 19), 5u);
}

TEST(VectorCanvas, StrokeIsCentredOnTheOutlineAndDrawnOverTheFill) {
  VectorCanvas c(100, 60);
  c.setFill(0x0000ff);
  c.setStroke(2, 0xff0000);
  c.drawRect(10, 10, 80, 40);
  EXPECT_EQ(c.pixel(50, 9), 0xff0000ffu);   // outer half of the border
  EXPECT_EQ(c.pixel(50, 10), 0xff0000ffu);  // inner half
  EXPECT_EQ(c.pixel(50, 11), 0x0000ffffu);  // fill
  EXPECT_EQ(c.pixel(50, 8), 0u);
  EXPECT_EQ(c.pixel(89, 30), 0xff0000ffu);  // right side
  EXPECT_EQ(c.pixel(91, 30), 0u);
}

TEST(VectorCanvas, TranslucentStrokeIsNotDoubledWhereItsPiecesOverlap) {
  VectorCanvas c(60, 60);
  c.setStroke(6, 0xffffff, 0.5f);
  c.drawPolyline({{10, 30}, {30, 30}, {30, 50}});  // a right-angle bend
  const auto bend = alphaAt(c, 30, 30), straight = alphaAt(c, 20, 30);
  EXPECT_NEAR(static_cast<int>(straight), 128, 2);
  EXPECT_NEAR(static_cast<int>(bend), 128, 2);
  // Round caps reach past the ends by half the width.
  EXPECT_GT(alphaAt(c, 8, 30), 0u);
  EXPECT_EQ(alphaAt(c, 5, 30), 0u);
}

TEST(VectorCanvas, TranslucentFillBlendsOverEarlierShapes) {
  VectorCanvas c(20, 20);
  c.setFill(0xff0000);
  c.drawRect(0, 0, 20, 20);
  c.setFill(0x0000ff, 0.5f);
  c.drawCircle(10, 10, 5);
  const std::uint32_t p = c.pixel(10, 10);
  EXPECT_NEAR(static_cast<int>(p >> 24), 128, 2);
  EXPECT_NEAR(static_cast<int>((p >> 8) & 0xff), 128, 2);
  EXPECT_EQ(p & 0xff, 255u);
}

TEST(VectorCanvas, LinesAreNeverFilledAndNothingIsDrawnWithoutPaint) {
  VectorCanvas c(40, 40);
  c.setFill(0xffffff);
  c.drawLine(0, 0, 40, 40);             // fill alone draws no line
  c.drawPolyline({{0, 20}, {40, 20}, {20, 0}});
  c.clearFill();
  c.drawRect(0, 0, 40, 40);             // neither fill nor stroke
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) ASSERT_EQ(c.pixel(x, y), 0u) << x << "," << y;
}

TEST(VectorCanvas, ShapesOutsideOrBrokenLeaveTheCanvasUntouched) {
  VectorCanvas c(30, 30);
  c.setFill(0xffffff);
  c.setStroke(3, 0xff0000);
  c.drawRect(100, 100, 50, 50);
  c.drawCircle(-50, -50, 10);
  c.drawPolygon({{0, 0}, {NAN, 5}, {10, 10}});
  c.drawPolygon({{1, 1}, {2, 2}});
  c.drawRoundRect(5, 5, 0, 0, 10);
  c.drawCircle(15, 15, -4);
  int drawn = 0;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 30; ++x) drawn += c.pixel(x, y) != 0;
  // The NaN polygon keeps its finite edges; nothing else may land.
  EXPECT_LT(drawn, 120);
  VectorCanvas huge(100000, -5);
  EXPECT_EQ(huge.width(), VectorCanvas::kMaxSide);
  EXPECT_EQ(huge.height(), 1);
}

TEST(VectorCanvas, SpeechBubbleTextureShowsTheBoxAndTheTailOnStage) {
  TestDriver driver;
  ASSERT_TRUE(driver.app().ok());
  // The bubble of a 262 by 74 box: a rounded box with a 2-point border, a tail 16 wide and 16 deep
  // whose base is painted over in the fill colour, so the border is open under it.
  const float bw = 262, bh = 74;
  VectorCanvas c(266, 96);
  c.setFill(0xdce5eb);
  c.setStroke(2, 0x993300);
  c.drawRoundRect(1, 1, bw, bh, 20);
  const float mid = 1 + bw / 2, base = 1 + bh;
  c.drawTriangle(mid - 8, base, mid + 8, base, mid, base + 1 + 16);
  c.clearFill();
  c.setStroke(3, 0xdce5eb);
  c.drawLine(mid - 7, base, mid + 7, base);
  EXPECT_EQ(rgbAt(c, static_cast<int>(mid), static_cast<int>(base)), 0xdce5ebu);  // border open under the tail
  EXPECT_EQ(rgbAt(c, 60, static_cast<int>(base)), 0x993300u);                   // closed elsewhere
  EXPECT_EQ(alphaAt(c, static_cast<int>(mid), static_cast<int>(base) + 10), 255u); // tail body
  EXPECT_EQ(alphaAt(c, 30, static_cast<int>(base) + 10), 0u);                     // beside the tail

  auto tex = c.toTexture();
  ASSERT_TRUE(tex);
  EXPECT_EQ(tex->width(), 266);
  EXPECT_EQ(tex->root()->pixel(60, 40), 0xdce5ebffu);
  auto img = Image::create(tex);
  img->setPosition(100, 200);
  driver.stage()->addChild(img);
  driver.runFrames(1);
  EXPECT_EQ(driver.stats().drawCalls, 1);
  EXPECT_EQ(img->width(), 266);
}
