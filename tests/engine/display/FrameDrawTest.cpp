// Frames are drawn only when needed: headless, when a picture is taken; in a window, when the
// frame's draws differ from the ones on screen.

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/display/Image.h"
#include "engine/display/Painter.h"
#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "engine/display/TextureData.h"
#include "engine/runtime/FrameRecorder.h"
#include "engine/testing/TestDriver.h"

using namespace engine;

namespace {

// The process id in the name keeps test processes running at the same time from overwriting each
// other's files.
std::string tempFile(const char* name) {
  return (std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "_" + name)).string();
}

// Red channel of the screenshot's pixel.
int redAt(const std::string& path, int x, int y) {
  SDL_Surface* s = IMG_Load(path.c_str());
  if (!s) return -1;
  SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(s);
  // Rows are pitch bytes apart, which may be more than width * 4. RGBA32 puts red in the first
  // byte on any byte order.
  const int r = static_cast<std::uint8_t*>(c->pixels)[y * c->pitch + x * 4];
  SDL_FreeSurface(c);
  return r;
}

// Records one frame of the stage into rec without a window. The recorder gets the size and clear
// colour first, so they belong to the frame that sameAs compares. The painter is new each time, so
// no painter state carries over between recordings.
void record(FrameRecorder& rec, Stage& stage) {
  Painter painter(rec);
  rec.beginFrame(stage.stageWidth(), stage.stageHeight(), stage.color());
  painter.beginFrame();
  stage.render(painter, stage.transformationMatrix(), 1.0f);
  painter.finishFrame();
}

}  // namespace

TEST(FrameDraw, HeadlessFramesAreDrawnOnlyForAPictureAndThePictureShowsTheLastFrame) {
  TestDriver driver;
  auto quad = Quad::create(100, 100, 0xff0000);
  driver.stage()->addChild(quad);
  driver.runFrames(30);
  EXPECT_EQ(driver.app().drawnFrames(), 0);
  EXPECT_EQ(driver.stats().quads, 1) << "the frame's figures are still counted";
  // Moved after the 30 undrawn frames: the quad now covers x 300..399, so red at 350 and none at
  // 50 proves that the picture shows the latest state.
  quad->setX(300);
  driver.runFrames(1);
  const std::string path = tempFile("frame_draw.png");
  ASSERT_TRUE(driver.screenshot(path));
  EXPECT_EQ(driver.app().drawnFrames(), 1);
  EXPECT_EQ(redAt(path, 350, 50), 255);
  EXPECT_EQ(redAt(path, 50, 50), 0);
  ASSERT_TRUE(driver.screenshot(path));
  EXPECT_EQ(driver.app().drawnFrames(), 1) << "nothing ran since: the same picture";
  driver.app().setRaster(AppOptions::Raster::Every);
  driver.runFrames(3);
  // The one frame drawn for the picture plus the three just run.
  EXPECT_EQ(driver.app().drawnFrames(), 4);
  std::filesystem::remove(path);
}

TEST(FrameDraw, AFrameIsTheSameAsTheLastOnlyWithTheSameDrawsOfTheSamePixels) {
  TestDriver driver;  // the fixed clock, and textures made for a renderer
  auto tex = Texture::fromPixels(8, 8, nullptr);
  Stage stage(200, 200);
  auto img = Image::create(tex);
  stage.addChild(img);
  FrameRecorder a, b;
  record(a, stage);
  record(b, stage);
  EXPECT_TRUE(b.sameAs(a));
  img->setX(1);
  record(b, stage);
  EXPECT_FALSE(b.sameAs(a)) << "moved";
  img->setX(0);
  record(b, stage);
  EXPECT_TRUE(b.sameAs(a)) << "back where it was";
  // Nothing about the image's place or texture changes here; the mark alone has to make the frames
  // differ.
  tex->root()->markDirty();
  record(b, stage);
  EXPECT_FALSE(b.sameAs(a)) << "its pixels changed";
  // Takes a new reference after the mark, so that the next comparison differs by the texture
  // alone.
  record(a, stage);
  img->setTexture(Texture::fromPixels(8, 8, nullptr));
  record(b, stage);
  EXPECT_FALSE(b.sameAs(a)) << "another texture of the same size";
  stage.setColor(0x102030);
  // Now a is the newer one: b still holds the same image and texture under the old colour.
  record(a, stage);
  EXPECT_FALSE(a.sameAs(b)) << "another clear colour";
}
