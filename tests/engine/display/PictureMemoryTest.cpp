// Pictures made from encoded bytes keep the bytes, not their pixels, once the GPU copy has them;
// colour filters convert the region they draw, share one filter per matrix, and let go of their
// copies with the picture; an opaque picture is copied without blending and looks the same.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/display/ColorMatrixFilter.h"
#include "engine/display/Image.h"
#include "engine/display/Painter.h"
#include "engine/display/Quad.h"
#include "engine/display/RenderBackend.h"
#include "engine/display/Stage.h"
#include "engine/display/Texture.h"
#include "engine/display/TextureData.h"
#include "engine/testing/TestDriver.h"
#include "tests/engine/display/PictureTestSupport.h"

using namespace engine;
using picturetest::encode;
using picturetest::frame;
using picturetest::kGrey;
using picturetest::pattern;

namespace {

std::uint32_t at(const std::vector<std::uint8_t>& px, int w, int x, int y) {
  const std::uint8_t* p = px.data() + (static_cast<std::size_t>(y) * w + x) * 4;
  return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

}  // namespace

TEST(PictureMemory, AnEncodedPictureDropsItsPixelsOnceUploadedAndReadsThemBackFromItsBytes) {
  TestDriver driver;
  auto& stats = TextureStats::getInstance();
  const auto px = pattern(96, 40);
  const long long before = stats.surfaceBytes;
  auto data = TextureData::fromEncoded(encode(96, 40, px));
  ASSERT_TRUE(data);
  EXPECT_EQ(stats.surfaceBytes, before + 96 * 40 * 4) << "decoded when made";
  ASSERT_TRUE(data->sdlTexture(driver.app().renderer()));
  EXPECT_EQ(data->surface(), nullptr);
  EXPECT_TRUE(data->hasPixels());
  for (auto [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {9, 3}, {95, 39}, {50, 20}}) EXPECT_EQ(data->pixel(x, y), at(px, 96, x, y)) << x;
  auto part = data->copyRegion(40, 10, 30, 20);
  ASSERT_TRUE(part);
  EXPECT_EQ(part->width(), 30);
  EXPECT_EQ(part->pixel(5, 7), at(px, 96, 45, 17));
  EXPECT_EQ(data->copyRegion(90, 35, 30, 30)->width(), 6) << "clipped to the picture";
  // The one scratch decode of a dropped picture is let go with it.
  data.reset();
  part.reset();
  EXPECT_EQ(stats.surfaceBytes, before);

  EXPECT_FALSE(TextureData::fromEncoded(std::make_shared<const std::string>("\x89PNG but cut short")));
  EXPECT_FALSE(TextureData::looksLikePicture("GIF89a"));
}

TEST(PictureMemory, OpacityIsKnownPerRectangleOfAnEncodedPictureOnly) {
  TestDriver driver;
  const auto px = pattern(200, 30);
  auto data = TextureData::fromEncoded(encode(200, 30, px));
  ASSERT_TRUE(data);
  data->sdlTexture(driver.app().renderer());
  struct Case {
    int x, y, w, h;
    bool opaque;
  } cases[] = {{8, 0, 192, 30, true}, {0, 8, 200, 22, true},  {7, 0, 10, 10, false}, {0, 7, 3, 3, false},
               {63, 9, 66, 1, true},  {100, 0, 101, 5, false}, {8, 0, 0, 5, false}};
  for (const Case& c : cases) EXPECT_EQ(data->isOpaque(c.x, c.y, c.w, c.h), c.opaque) << c.x << "," << c.y << " " << c.w;
  auto own = TextureData::fromPixels(200, 30, px.data());
  EXPECT_FALSE(own->isOpaque(8, 0, 10, 10)) << "pixels that can change are never taken as opaque";
}

// A greyed face of an atlas converts the face alone, the pixels it shows are those the matrix
// gives for the face's own pixels, one shared filter serves every face greyed alike, and its
// copy goes when the picture is released.
TEST(PictureMemory, GreyingOneFaceOfAnAtlasConvertsThatFaceOnceForEveryImageAndLetsGoWithThePicture) {
  TestDriver driver;
  const auto px = pattern(512, 256);
  auto root = TextureData::fromEncoded(encode(512, 256, px));
  ASSERT_TRUE(root);
  root->sdlTexture(driver.app().renderer());
  auto atlas = Texture::fromData(root);
  auto face = Texture::fromTexture(atlas, Rectangle{100, 60, 40, 30});

  auto filter = ColorMatrixFilter::shared(kGrey);
  EXPECT_EQ(ColorMatrixFilter::shared(kGrey), filter) << "one filter per matrix";
  auto a = Image::create(face);
  auto b = Image::create(face);
  b->setX(200);
  a->setFilter(filter);
  b->setFilter(ColorMatrixFilter::shared(kGrey));
  driver.stage()->addChild(a);
  driver.stage()->addChild(b);
  auto& stats = TextureStats::getInstance();
  const long long liveBefore = stats.liveBytes, decodedBefore = stats.surfaceBytes;
  const auto shown = frame(driver);
  EXPECT_EQ(stats.surfaceBytes - decodedBefore, 512 * 256 * 4 + 40 * 30 * 4)
      << "the atlas decoded once again to read the face, and the grey face";
  EXPECT_EQ(filter->cachedPictures(), 1u);
  EXPECT_EQ(root->derivedCount(), 1u);
  EXPECT_EQ(stats.liveBytes - liveBefore, 40 * 30 * 4) << "the face's size, not the atlas's";

  // The grey of each pixel, worked out as the filter always has: the matrix over the pixel in
  // floats, clamped and cut to a byte.
  for (auto [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {39, 29}, {17, 11}}) {
    const std::uint32_t src = at(px, 512, 100 + x, 60 + y);
    const float r = src >> 24, g = (src >> 16) & 0xff, bl = (src >> 8) & 0xff;
    const auto grey = static_cast<std::uint8_t>(std::clamp(kGrey[0] * r + kGrey[1] * g + kGrey[2] * bl, 0.0f, 255.0f));
    EXPECT_EQ(at(shown, 768, x, y) >> 24, grey) << x << "," << y;
    EXPECT_EQ(at(shown, 768, 200 + x, y), at(shown, 768, x, y));
  }

  root->releaseGpu();
  EXPECT_EQ(root->derivedCount(), 0u);
  EXPECT_EQ(filter->cachedPictures(), 0u) << "the copy went with the picture's release";
  // A screen that lets its atlas go keeps none of it decoded, though no other picture is read.
  EXPECT_EQ(stats.surfaceBytes, decodedBefore) << "the decode read from went with the release too";
  EXPECT_EQ(frame(driver), shown) << "made again when the picture shows again";
  driver.stage()->removeChildren();
}

// Faces greyed part by part read their atlases in turn (frame, digits, icons): each atlas is
// decoded once for all its parts, a fourth atlas lets the least recently read go, and a released
// picture keeps nothing decoded.
TEST(PictureMemory, PartsReadFromSeveralAtlasesInTurnDecodeEachAtlasOnce) {
  TestDriver driver;
  auto& stats = TextureStats::getInstance();
  const int sizes[][2] = {{300, 200}, {120, 90}, {260, 140}, {80, 60}};
  std::vector<std::vector<std::uint8_t>> pixels;
  std::vector<std::shared_ptr<TextureData>> atlases;
  for (const auto& s : sizes) {
    pixels.push_back(pattern(s[0], s[1]));
    atlases.push_back(TextureData::fromEncoded(encode(s[0], s[1], pixels.back())));
    ASSERT_TRUE(atlases.back());
    ASSERT_TRUE(atlases.back()->sdlTexture(driver.app().renderer()));
  }
  auto bytesOf = [&](std::size_t i) { return static_cast<long long>(sizes[i][0]) * sizes[i][1] * 4; };
  const long long before = stats.surfaceBytes;
  // A part of each atlas, three faces over.
  for (int face = 0; face < 3; ++face)
    for (std::size_t i = 0; i < 3; ++i) {
      auto part = atlases[i]->copyRegion(10 + face, 20, 30, 25);
      ASSERT_TRUE(part) << face << " " << i;
      EXPECT_EQ(part->pixel(3, 4), at(pixels[i], sizes[i][0], 13 + face, 24)) << face << " " << i;
    }
  EXPECT_EQ(stats.surfaceBytes - before, bytesOf(0) + bytesOf(1) + bytesOf(2)) << "the three atlases stay decoded";

  EXPECT_TRUE(atlases[3]->copyRegion(0, 0, 10, 10));
  EXPECT_EQ(stats.surfaceBytes - before, bytesOf(1) + bytesOf(2) + bytesOf(3)) << "the least recently read went";
  EXPECT_EQ(atlases[0]->pixel(40, 30), at(pixels[0], sizes[0][0], 40, 30)) << "read again from its bytes";

  atlases[2]->releaseGpu();
  EXPECT_EQ(stats.surfaceBytes - before, bytesOf(0) + bytesOf(3)) << "a released picture keeps nothing decoded";
  atlases.clear();
  EXPECT_EQ(stats.surfaceBytes, before);
}

// A filtered copy made ahead (a screen under its loading cover) is the one the first frame draws:
// that frame converts nothing, and shows what it would have shown converting it itself.
TEST(PictureMemory, AFilteredRegionMadeAheadIsTheCopyTheFirstFrameDraws) {
  TestDriver driver;
  const auto px = pattern(512, 256);
  auto root = TextureData::fromEncoded(encode(512, 256, px));
  ASSERT_TRUE(root);
  root->sdlTexture(driver.app().renderer());
  auto face = Texture::fromTexture(Texture::fromData(root), Rectangle{20, 40, 30, 20});
  const std::array<float, 20> tint{1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0};
  auto filter = ColorMatrixFilter::shared(tint);
  auto& stats = TextureStats::getInstance();
  const long long before = stats.liveBytes;
  filter->prepare(*face);
  filter->prepare(*face);
  EXPECT_EQ(root->derivedCount(), 1u) << "made once";
  EXPECT_EQ(stats.liveBytes - before, 30 * 20 * 4) << "the region's copy";

  auto image = Image::create(face);
  image->setFilter(filter);
  driver.stage()->addChild(image);
  const auto shown = frame(driver);
  EXPECT_EQ(stats.liveBytes - before, 30 * 20 * 4) << "the frame made no copy of its own";
  EXPECT_EQ(root->derivedCount(), 1u);
  for (auto [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {29, 19}, {11, 7}}) {
    const std::uint32_t src = at(px, 512, 20 + x, 40 + y);
    EXPECT_EQ(at(shown, 768, x, y) >> 8 & 0xff, 0u) << "no blue";
    EXPECT_EQ(at(shown, 768, x, y) >> 24, src >> 24) << x << "," << y;
  }
  driver.stage()->removeChildren();
  root->releaseGpu();
}

// The software renderer copies an opaque picture and fills an opaque colour without blending: the
// frame is the same as the blended copy of the same pixels, stretched or not.
TEST(PictureMemory, AnOpaquePictureLooksTheSameCopiedWithoutBlending) {
  TestDriver driver;
  auto px = pattern(60, 60);
  for (std::size_t i = 3; i < px.size(); i += 4) px[i] = 255;
  auto encoded = TextureData::fromEncoded(encode(60, 60, px));
  ASSERT_TRUE(encoded);
  auto own = Texture::fromPixels(60, 60, px.data());
  auto background = Texture::fromPixels(768, 1024, pattern(768, 1024).data());
  auto show = [&](const std::shared_ptr<Texture>& picture) {
    driver.stage()->removeChildren();
    driver.stage()->addChild(Image::create(background));
    auto whole = Image::create(picture);
    whole->setPosition(10, 20);
    auto stretched = Image::create(Texture::fromTexture(picture, Rectangle{20, 20, 20, 20}));
    stretched->setPosition(100, 100);
    stretched->setScale(31.5f);
    driver.stage()->addChild(whole);
    driver.stage()->addChild(stretched);
    return frame(driver);
  };
  const auto blended = show(own);
  EXPECT_EQ(show(Texture::fromData(encoded)), blended);

  // An opaque backdrop of one colour is that colour wherever it lies, a fraction of a pixel off.
  driver.stage()->removeChildren();
  driver.stage()->addChild(Image::create(background));
  auto backdrop = Quad::create(700.5f, 900.25f, 0x255bc8);
  backdrop->setPosition(20.5f, 30.25f);
  driver.stage()->addChild(backdrop);
  const auto filled = frame(driver);
  for (auto [x, y] : std::vector<std::pair<int, int>>{{21, 31}, {400, 500}, {719, 929}}) EXPECT_EQ(at(filled, 768, x, y), 0x255bc8ffu) << x;
  EXPECT_EQ(at(filled, 768, 5, 500), at(pattern(768, 1024), 768, 5, 500)) << "nothing outside it";
  driver.stage()->removeChildren();
}

// On the software renderer a picture's GPU copy is made in the target's own channel order, and
// an opaque one without an alpha channel, so that SDL copies and blends it on its fast paths;
// other renderers keep RGBA. Pictures copied faded are blended by the backend as SDL blended them.
TEST(PictureMemory, TheSoftwareTargetsPicturesTakeItsChannelOrderAndOpaqueOnesNoAlpha) {
  TestDriver driver;
  SDL_Renderer* r = driver.app().renderer();
  auto opaquePx = pattern(64, 48);
  for (std::size_t i = 3; i < opaquePx.size(); i += 4) opaquePx[i] = 255;
  const auto seeThroughPx = pattern(64, 48);
  auto formatOf = [&](const std::vector<std::uint8_t>& px) {
    auto data = TextureData::fromEncoded(encode(64, 48, px));
    Uint32 format = 0;
    SDL_QueryTexture(data->sdlTexture(r), &format, nullptr, nullptr, nullptr);
    EXPECT_EQ(data->gpuOpaque(), !SDL_ISPIXELFORMAT_ALPHA(format));
    return format;
  };
  // The headless target is RGBA: opaque pictures go without alpha in the same order.
  EXPECT_EQ(formatOf(opaquePx), static_cast<Uint32>(SDL_PIXELFORMAT_BGR888));
  EXPECT_EQ(formatOf(seeThroughPx), static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32));
  Uint32 own = 0;
  SDL_QueryTexture(TextureData::fromPixels(64, 48, opaquePx.data())->sdlTexture(r), &own, nullptr, nullptr, nullptr);
  EXPECT_EQ(own, static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32)) << "pixels that can change keep their alpha";
  // A window's surface is XRGB.
  TextureData::setSoftwareTarget(r, SDL_PIXELFORMAT_RGB888);
  EXPECT_EQ(formatOf(opaquePx), static_cast<Uint32>(SDL_PIXELFORMAT_RGB888));
  EXPECT_EQ(formatOf(seeThroughPx), static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888));
  TextureData::setSoftwareTarget(nullptr, 0);
  EXPECT_EQ(formatOf(opaquePx), static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32)) << "no software target: RGBA";
  TextureData::setSoftwareTarget(r, SDL_PIXELFORMAT_RGBA32);

  // Faded, stretched and turned, the pictures look as RGBA pictures drawn by SDL alone did.
  auto background = Texture::fromPixels(768, 1024, pattern(768, 1024).data());
  auto faded = [&](bool targetOrder, float alpha) {
    TextureData::setSoftwareTarget(targetOrder ? r : nullptr, SDL_PIXELFORMAT_RGBA32);
    driver.stage()->removeChildren();
    driver.stage()->addChild(Image::create(background));
    float x = 30;
    for (const std::vector<std::uint8_t>* px : {&std::as_const(opaquePx), &seeThroughPx}) {
      auto picture = Texture::fromData(TextureData::fromEncoded(encode(64, 48, *px)));
      for (int kind = 0; kind < 3; ++kind) {
        auto image = Image::create(picture);
        image->setPosition(x, 40.0f + 300.0f * kind);
        if (kind == 1) image->setScale(3.5f);
        if (kind == 2) image->setRotation(0.4f);
        image->setAlpha(alpha);
        driver.stage()->addChild(image);
      }
      x += 300;
    }
    return frame(driver);
  };
  for (float alpha : {1.0f, 0.98f, 0.5f, 0.02f}) {
    const auto before = faded(false, alpha), after = faded(true, alpha);
    ASSERT_EQ(before.size(), after.size());
    int most = 0;
    for (std::size_t i = 0; i < before.size(); ++i) most = std::max(most, std::abs(int(before[i]) - int(after[i])));
    EXPECT_EQ(most, 0) << alpha;
  }
  driver.stage()->removeChildren();
  TextureStats::getInstance().releaseAllGpu();

  // The same into a window's XRGB surface: RGBA pictures as every picture was before, against
  // the opaque picture without alpha and the see-through one in the window's order.
  SDL_Surface* xrgb = SDL_CreateRGBSurfaceWithFormat(0, 200, 150, 32, SDL_PIXELFORMAT_RGB888);
  SDL_Renderer* window = SDL_CreateSoftwareRenderer(xrgb);
  ASSERT_TRUE(window);
  SdlBackend backend(window);
  backend.setTargetSurface(xrgb);
  auto drawn = [&](bool targetOrder, float alpha) {
    TextureData::setSoftwareTarget(targetOrder ? window : nullptr, SDL_PIXELFORMAT_RGB888);
    auto stage = Stage::create(200, 150, 0x102030);
    stage->addChild(Image::create(Texture::fromPixels(200, 150, pattern(200, 150).data())));
    auto opaque = Image::create(Texture::fromData(TextureData::fromEncoded(encode(64, 48, opaquePx))));
    opaque->setPosition(20, 30);
    opaque->setAlpha(alpha);
    stage->addChild(opaque);
    auto seeThrough = Image::create(Texture::fromPixels(64, 48, seeThroughPx.data()));
    seeThrough->setPosition(60, 50);
    seeThrough->setAlpha(alpha);
    stage->addChild(seeThrough);
    // Stretched and turned, as a panel's nine-slice and a spinning badge are drawn.
    auto stretched = Image::create(Texture::fromPixels(64, 48, seeThroughPx.data()));
    stretched->setPosition(100, 70);
    stretched->setScale(1.5f);
    stretched->setAlpha(alpha);
    stage->addChild(stretched);
    auto turned = Image::create(Texture::fromPixels(64, 48, seeThroughPx.data()));
    turned->setPosition(20, 80);
    turned->setRotation(0.4f);
    turned->setAlpha(alpha);
    stage->addChild(turned);
    Painter painter(backend);
    backend.beginFrame(200, 150, stage->color());
    painter.beginFrame();
    stage->render(painter, stage->transformationMatrix(), 1.0f);
    painter.finishFrame();
    backend.endFrame();
    SDL_RenderFlush(window);
    std::vector<std::uint8_t> out;
    for (int y = 0; y < xrgb->h; ++y) {
      const auto* row = static_cast<const std::uint8_t*>(xrgb->pixels) + y * xrgb->pitch;
      for (int x = 0; x < xrgb->w; ++x) out.insert(out.end(), row + x * 4, row + x * 4 + 3);
    }
    return out;
  };
  for (float alpha : {1.0f, 0.98f, 0.5f}) {
    TextureStats::getInstance().releaseAllGpu();
    const auto before = drawn(false, alpha);
    TextureStats::getInstance().releaseAllGpu();
    const auto after = drawn(true, alpha);
    int most = 0;
    long differ = 0;
    for (std::size_t i = 0; i < before.size(); ++i) {
      const int d = std::abs(int(before[i]) - int(after[i]));
      most = std::max(most, d);
      differ += d > 0;
    }
    EXPECT_LE(most, 1) << alpha << ": " << differ << " channels differ";
  }
  TextureStats::getInstance().releaseAllGpu();
  TextureData::setSoftwareTarget(r, SDL_PIXELFORMAT_RGBA32);
  SDL_DestroyRenderer(window);
  SDL_FreeSurface(xrgb);
}
