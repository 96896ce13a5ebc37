// On the software renderer, untinted upright quads go out as rectangle copies instead of
// triangles; the picture is the same within rounding.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/display/Image.h"
#include "engine/display/Painter.h"
#include "engine/display/Quad.h"
#include "engine/display/RenderBackend.h"
#include "engine/display/Stage.h"
#include "engine/display/Texture.h"
#include "engine/display/TextureData.h"

using namespace engine;

namespace {

constexpr int kW = 400, kH = 300;

std::shared_ptr<Texture> patterned(int w, int h, int seed) {
  std::vector<std::uint8_t> px(static_cast<std::size_t>(w * h * 4));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = &px[static_cast<std::size_t>((y * w + x) * 4)];
      p[0] = static_cast<std::uint8_t>(x * 255 / w);
      p[1] = static_cast<std::uint8_t>(y * 255 / h);
      p[2] = static_cast<std::uint8_t>(((x / 4 + y / 4 + seed) % 2) * 255);
      p[3] = static_cast<std::uint8_t>(x < 2 ? 128 : 255);
    }
  return Texture::fromPixels(w, h, px.data());
}

// Everything the two paths see: plain copies, a region of an atlas, scaled and half-transparent
// images, untextured rectangles (copied), and what must stay triangles (turned, tinted, shaded).
std::shared_ptr<Stage> scene() {
  auto stage = Stage::create(kW, kH, 0x202020);
  auto pic = patterned(64, 48, 0);
  auto atlas = patterned(128, 128, 1);
  auto add = [&](DisplayObjectPtr o, float x, float y) {
    o->setPosition(x, y);
    stage->addChild(o);
    return o;
  };
  add(Image::create(pic), 10, 10);
  add(Image::create(Texture::fromTexture(atlas, Rectangle{32, 16, 40, 40})), 90, 10);
  add(Image::create(pic), 150, 10)->setScale(1.5f);
  add(Image::create(pic), 260.5f, 12.25f)->setAlpha(0.5f);
  add(Quad::create(50, 30, 0x3366cc), 10, 120)->setAlpha(0.75f);
  add(Quad::create(50, 30, 0xcc9933), 70, 120);
  add(Image::create(pic), 150, 130)->setRotation(0.4f);
  auto tinted = Image::create(pic);
  tinted->setColor(0xff8080);
  add(tinted, 250, 130);
  auto shaded = Quad::create(60, 40, 0xffffff);
  shaded->setVertexColor(3, 0x000000);
  add(shaded, 10, 200);
  auto mirrored = Image::create(pic);
  mirrored->setScaleX(-1);
  add(mirrored, 200, 230);
  auto overlap = Image::create(pic);
  overlap->setAlpha(0.8f);
  add(overlap, 30, 20);  // over the first one: drawing order matters
  return stage;
}

std::vector<std::uint8_t> draw(bool copies) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  std::vector<std::uint8_t> out;
  {
    auto stage = scene();
    SdlBackend backend(renderer);
    backend.setCopyUprightQuads(copies);
    Painter painter(backend);
    backend.beginFrame(kW, kH, stage->color());
    painter.beginFrame();
    stage->render(painter, stage->transformationMatrix(), 1.0f);
    painter.finishFrame();
    backend.endFrame();
    SDL_RenderFlush(renderer);
    // DORVANE_KEEP_SHOTS=DIR keeps both pictures for a look.
    if (const char* keep = std::getenv("DORVANE_KEEP_SHOTS"))
      IMG_SavePNG(surface, (std::string(keep) + (copies ? "/software_copies.png" : "/software_triangles.png")).c_str());
    out.assign(static_cast<std::uint8_t*>(surface->pixels),
               static_cast<std::uint8_t*>(surface->pixels) + surface->pitch * kH);
    TextureStats::getInstance().releaseAllGpu();
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  return out;
}

}  // namespace

TEST(SoftwareCopies, UprightUntintedQuadsCopiedLookTheSameAsDrawnAsTriangles) {
  ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
  const auto triangles = draw(false);
  const auto copies = draw(true);
  ASSERT_EQ(triangles.size(), copies.size());
  // Within rounding: each pixel matches the other picture at the same place or up to two pixels
  // away, to a few levels of blending. Triangles keep their texture coordinates half a texel
  // inside the picture, so their texels drift by up to one across a quad, and a fractional edge
  // rounds one way or the other; a copy places texels exactly.
  auto channelDiff = [&](int x, int y, int ox, int oy) {
    const std::size_t i = static_cast<std::size_t>((y * kW + x) * 4), j = static_cast<std::size_t>((oy * kW + ox) * 4);
    int d = 0;
    for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(triangles[i + c] - copies[j + c]));
    return d;
  };
  int same = 0, apart = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      int best = channelDiff(x, y, x, y);
      same += best == 0;
      for (int dy = -2; dy <= 2 && best > 4; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
          const int ox = x + dx, oy = y + dy;
          if (ox >= 0 && oy >= 0 && ox < kW && oy < kH) best = std::min(best, channelDiff(x, y, ox, oy));
        }
      apart += best > 4;
    }
  // What is left is where the two stretch the scaled picture's last rows differently and where
  // a blended edge falls a pixel apart.
  EXPECT_LT(apart, kW * kH / 100);
  EXPECT_GT(same, kW * kH * 8 / 10) << "most pixels are exactly the same";
  SDL_Quit();
}
