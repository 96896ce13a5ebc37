/*
 * Checks what a texture collection lets go and what later frames make again: the GPU copies of
 * textures, and the pictures cached by pixel masks that are off the stage. The drawing tests run a
 * frame first, so that there are copies and pictures to release, then check the collector's report
 * against TextureStats and the objects themselves. Collector and statistics are singletons, so
 * live textures and caches are compared with a reading of the same counter.
 */
#include <gtest/gtest.h>

#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/TextureData.h"
#include "engine/gc/TextureCollector.h"
#include "engine/mask/PixelMaskDisplayObject.h"
#include "engine/testing/TestDriver.h"

using namespace engine;

namespace {

std::shared_ptr<Texture> solid(int w, int h) {
  std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4, 255);
  return Texture::fromPixels(w, h, px.data());
}

// Residency is kept under the root's address, so a region cut from a texture answers for the whole
// texture behind it.
bool resident(const std::shared_ptr<Texture>& t) {
  return TextureStats::getInstance().gpuResident.count(t->root().get()) > 0;
}

PixelMaskPtr maskedQuad() {
  auto masked = PixelMaskDisplayObject::create();
  masked->addChild(Quad::create(64, 64, 0xff0000));
  masked->setMask(Quad::create(32, 32));
  return masked;
}

}  // namespace

TEST(TextureCollector, ReleasesGpuCopiesWhichAreMadeAgainWhenDrawn) {
  TestDriver driver;
  auto shown = solid(16, 16);
  auto stored = solid(32, 32);  // held by a store, no longer on screen
  auto img = Image::create(shown);
  auto old = Image::create(stored);
  driver.stage()->addChild(img);
  driver.stage()->addChild(old);
  driver.runFrames(1);
  // The local pointer keeps the texture alive, so its GPU copy outlasts the removal until a
  // collection.
  old->removeFromParent();
  ASSERT_TRUE(resident(shown));
  ASSERT_TRUE(resident(stored));

  const CollectReport r = TextureCollector::getInstance().collect();
  EXPECT_GE(r.gpuCopies, 2);
  // The two textures alone make 1024 + 4096 = 5120 bytes; a lower bound leaves room for other
  // resident textures.
  EXPECT_GE(r.gpuBytes, 16 * 16 * 4 + 32 * 32 * 4);
  EXPECT_FALSE(resident(shown));
  EXPECT_FALSE(resident(stored));
  EXPECT_EQ(r.liveTextures, TextureStats::getInstance().liveTextures);

  driver.runFrames(1);
  EXPECT_TRUE(resident(shown));    // drawn, so uploaded again
  EXPECT_FALSE(resident(stored));  // not drawn, stays released
  EXPECT_EQ(driver.stats().drawCalls, 1);
}

TEST(TextureCollector, DropsTheCachedPictureOfAMaskOffTheStageOnly) {
  TestDriver driver;
  auto onStage = maskedQuad();
  auto offStage = maskedQuad();
  driver.stage()->addChild(onStage);
  driver.stage()->addChild(offStage);
  driver.runFrames(1);
  offStage->removeFromParent();
  ASSERT_TRUE(onStage->cachedTexture());
  ASSERT_TRUE(offStage->cachedTexture());
  const long before = TextureStats::getInstance().liveTextures;

  // With false the GPU copies stay, so gpuCopies is 0 and the fall in live textures comes from the
  // mask's picture alone.
  const CollectReport r = TextureCollector::getInstance().collect(false);
  EXPECT_EQ(r.cacheEntries, 1);
  EXPECT_GE(r.cacheBytes, 32 * 32 * 4 * 3);  // picture and its two render textures
  EXPECT_EQ(r.gpuCopies, 0);
  EXPECT_TRUE(onStage->cachedTexture());
  EXPECT_FALSE(offStage->cachedTexture());
  EXPECT_EQ(TextureStats::getInstance().liveTextures, before - 3);

  // Shown again, it makes its picture again.
  driver.stage()->addChild(offStage);
  driver.runFrames(1);
  EXPECT_TRUE(offStage->cachedTexture());
}

TEST(TextureCollector, ACacheThatGoesLeavesTheCollector) {
  const std::size_t before = TextureCollector::getInstance().numCaches();
  {
    // No frame is drawn here: a mask counts as a cache before it has a picture, and leaves when
    // the scope ends.
    auto masked = maskedQuad();
    EXPECT_EQ(TextureCollector::getInstance().numCaches(), before + 1);
  }
  EXPECT_EQ(TextureCollector::getInstance().numCaches(), before);
  const CollectReport r = TextureCollector::getInstance().collect();
  EXPECT_EQ(r.cacheEntries, 0);
}
