// A batch copies a quad or image as it would draw itself: an image of a trimmed atlas region
// keeps its frame offset in the batch.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/QuadBatch.h"
#include "engine/display/Texture.h"

namespace {

using engine::Rectangle;

TEST(QuadBatch, ABatchedImageKeepsTheTrimmedFrameOfItsRegion) {
  const std::vector<std::uint8_t> pixels(32 * 32 * 4, 0xFF);
  auto atlas = engine::Texture::fromPixels(32, 32, pixels.data());
  // A 10 x 8 region trimmed from a 16 x 12 picture: it draws 3 right and 2 down of the origin.
  auto trimmed = engine::Texture::fromTexture(atlas, Rectangle{0, 0, 10, 8}, Rectangle{-3, -2, 16, 12});
  auto image = engine::Image::create(trimmed);
  image->setX(100);
  auto quad = engine::Quad::create(5, 5);

  auto batch = engine::QuadBatch::create();
  batch->addImage(*image);
  batch->addQuad(*quad);
  ASSERT_EQ(batch->numQuads(), 2);
  const Rectangle b = batch->getBounds(batch.get());
  EXPECT_FLOAT_EQ(b.x, 0);
  EXPECT_FLOAT_EQ(b.y, 0);
  EXPECT_FLOAT_EQ(b.right(), 113);   // 100 + 3 + 10
  EXPECT_FLOAT_EQ(b.bottom(), 10);  // 2 + 8
}

}  // namespace
