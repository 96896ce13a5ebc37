// Pictures decoded ahead of need: a png read a few rows at a time gives the pixels SDL_image gives;
// a picture made to be decoded later is only sized until a frame needs it; the work ahead decodes
// each picture once for all the filtered copies asked of it, a share per frame, and lets the
// decoded pixels go once the copies and the GPU copy are made.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <array>
#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/ColorMatrixFilter.h"
#include "engine/display/Image.h"
#include "engine/display/PictureDecoder.h"
#include "engine/display/PictureWork.h"
#include "engine/display/Texture.h"
#include "engine/display/TextureData.h"
#include "engine/testing/TestDriver.h"
#include "tests/engine/display/PictureTestSupport.h"

using namespace engine;
using picturetest::frame;
using picturetest::kGrey;
using picturetest::pattern;

namespace {

struct Kind {
  const char* name;
  int color;
  int depth;
  bool interlaced;
  bool colourKey;  // a tRNS chunk
  bool inSteps;    // read a few rows at a time
};

void appendBytes(png_structp png, png_bytep data, png_size_t n) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), n);
}

// The pattern written as a png of the given kind.
std::string encode(const Kind& kind, int w, int h) {
  const auto px = pattern(w, h);
  std::string out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(png, &out, appendBytes, nullptr);
  png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), kind.depth, kind.color,
               kind.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  std::vector<png_color> palette(16);
  std::vector<png_byte> alphas(16);
  for (int i = 0; i < 16; ++i) {
    palette[i] = png_color{static_cast<png_byte>(i * 16), static_cast<png_byte>(255 - i * 9), static_cast<png_byte>(i * 5)};
    alphas[i] = static_cast<png_byte>(i * 17);
  }
  if (kind.color == PNG_COLOR_TYPE_PALETTE) png_set_PLTE(png, info, palette.data(), 16);
  if (kind.colourKey && kind.color == PNG_COLOR_TYPE_PALETTE) png_set_tRNS(png, info, alphas.data(), 16, nullptr);
  png_color_16 key{};
  key.red = 7, key.green = 3, key.blue = 0;
  if (kind.colourKey && kind.color == PNG_COLOR_TYPE_RGB) png_set_tRNS(png, info, nullptr, 0, &key);
  png_write_info(png, info);
  const int channels = kind.color == PNG_COLOR_TYPE_RGBA ? 4 : kind.color == PNG_COLOR_TYPE_RGB ? 3
                       : kind.color == PNG_COLOR_TYPE_GRAY_ALPHA ? 2 : 1;
  const int bytesPerSample = kind.depth / 8;
  std::vector<png_byte> rows(static_cast<std::size_t>(w) * h * channels * bytesPerSample);
  std::vector<png_bytep> rowPointers(static_cast<std::size_t>(h));
  for (int y = 0; y < h; ++y) {
    png_bytep row = rows.data() + static_cast<std::size_t>(y) * w * channels * bytesPerSample;
    rowPointers[static_cast<std::size_t>(y)] = row;
    for (int x = 0; x < w; ++x) {
      const std::uint8_t* p = px.data() + (static_cast<std::size_t>(y) * w + x) * 4;
      std::uint8_t samples[4] = {p[0], p[1], p[2], p[3]};
      if (kind.color == PNG_COLOR_TYPE_PALETTE) samples[0] = static_cast<std::uint8_t>((x + y) % 16);
      if (kind.color == PNG_COLOR_TYPE_GRAY_ALPHA) samples[1] = p[3];
      for (int c = 0; c < channels; ++c)
        for (int b = 0; b < bytesPerSample; ++b) row[(x * channels + c) * bytesPerSample + b] = samples[c];
    }
  }
  png_write_image(png, rowPointers.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

const Kind kRgba{"RGBA", PNG_COLOR_TYPE_RGBA, 8, false, false, true};

// The surface's pixels row after row, without the pitch.
std::vector<std::uint8_t> pixelsOf(const SDL_Surface* s) {
  if (!s) return {};
  std::vector<std::uint8_t> out(static_cast<std::size_t>(s->w) * s->h * 4);
  for (int y = 0; y < s->h; ++y)
    std::memcpy(out.data() + static_cast<std::size_t>(y) * s->w * 4, static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch,
                static_cast<std::size_t>(s->w) * 4);
  return out;
}

// The picture as SDL_image decodes it, and as the decoder gives it seven rows at a time.
std::vector<std::uint8_t> whole(const std::string& bytes) {
  SDL_Surface* s = PictureDecoder::decodeWhole(bytes);
  auto px = pixelsOf(s);
  if (s) SDL_FreeSurface(s);
  return px;
}

std::vector<std::uint8_t> inSteps(const std::string& bytes) {
  PictureDecoder decoder(bytes);
  while (!decoder.done()) decoder.step(7);
  SDL_Surface* s = decoder.take();
  auto px = pixelsOf(s);
  if (s) SDL_FreeSurface(s);
  return px;
}

std::shared_ptr<const std::string> shared(std::string bytes) { return std::make_shared<const std::string>(std::move(bytes)); }

}  // namespace

TEST(PictureDecoding, ReadingAFewRowsAtATimeGivesThePixelsSdlImageGives) {
  const Kind kinds[] = {kRgba,
                        {"RGB", PNG_COLOR_TYPE_RGB, 8, false, false, true},
                        {"RGB with a colour key", PNG_COLOR_TYPE_RGB, 8, false, true, false},
                        {"palette with alphas", PNG_COLOR_TYPE_PALETTE, 8, false, true, false},
                        {"grey", PNG_COLOR_TYPE_GRAY, 8, false, false, false},
                        {"grey and alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, false, false},
                        {"RGBA, 16 bits", PNG_COLOR_TYPE_RGBA, 16, false, false, false},
                        {"RGBA, interlaced", PNG_COLOR_TYPE_RGBA, 8, true, false, false}};
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    const std::string bytes = encode(kind, 61, 40);
    ASSERT_FALSE(bytes.empty());
    const auto size = PictureDecoder::pngSize(bytes);
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 61);
    EXPECT_EQ(size->height, 40);
    const auto expected = whole(bytes);
    ASSERT_EQ(expected.size(), 61u * 40 * 4);
    EXPECT_EQ(inSteps(bytes), expected);
    PictureDecoder decoder(bytes);
    decoder.step(7);
    EXPECT_EQ(decoder.done(), !kind.inSteps);
    EXPECT_EQ(decoder.rowsDone(), kind.inSteps ? 7 : 40);
  }
  // Damaged bytes: refused or taken as SDL_image refuses or takes them.
  const std::string good = encode(kRgba, 61, 40);
  std::string flipped = good;
  flipped[flipped.size() / 2] ^= 0x5a;
  const std::string damaged[] = {good.substr(0, good.size() / 2), good.substr(0, good.size() - 12), flipped,
                                 good.substr(0, 33) + std::string(200, '\x17')};
  for (const std::string& bytes : damaged) {
    SCOPED_TRACE(bytes.size());
    EXPECT_EQ(inSteps(bytes), whole(bytes));
  }
  EXPECT_TRUE(whole(good.substr(0, good.size() / 2)).empty()) << "cut in its pixels";
  for (const std::string& notPng : {std::string("GIF89a"), good.substr(0, 20), std::string()})
    EXPECT_FALSE(PictureDecoder::pngSize(notPng));
}

// A picture made to be decoded later has its size from its header and no pixels until drawn; the
// frame that draws it first decodes it once and shows what a picture decoded at once shows.
TEST(PictureDecoding, APictureMadeToBeDecodedLaterIsDecodedByTheFrameThatFirstDrawsIt) {
  TestDriver driver;
  auto& stats = TextureStats::getInstance();
  const auto bytes = shared(encode(kRgba, 300, 200));
  const long long heldBefore = stats.surfaceBytes;
  const long decodesBefore = stats.decodes;
  auto later = TextureData::fromEncodedLater(bytes);
  ASSERT_TRUE(later);
  EXPECT_EQ(later->width(), 300);
  EXPECT_EQ(later->height(), 200);
  EXPECT_TRUE(later->hasPixels());
  EXPECT_EQ(stats.surfaceBytes, heldBefore) << "nothing decoded";
  EXPECT_EQ(stats.decodes, decodesBefore);

  driver.stage()->addChild(Image::create(Texture::fromData(TextureData::fromEncoded(bytes))));
  const auto atOnce = frame(driver);
  driver.stage()->removeChildren();
  driver.stage()->addChild(Image::create(Texture::fromData(later)));
  EXPECT_EQ(frame(driver), atOnce);
  EXPECT_EQ(later->decodes(), 1);
  EXPECT_EQ(later->surface(), nullptr) << "the GPU copy holds the pixels";
  EXPECT_TRUE(later->isOpaque(8, 0, 292, 200)) << "its opacity known from that decoding";
  EXPECT_FALSE(later->isOpaque(0, 0, 10, 10));
  EXPECT_EQ(frame(driver), atOnce);
  EXPECT_EQ(later->decodes(), 1) << "not decoded again";
  driver.stage()->removeChildren();

  // Bytes that fail past their header make a transparent picture of that size.
  auto cut = TextureData::fromEncodedLater(shared(encode(kRgba, 300, 200).substr(0, 400)));
  ASSERT_TRUE(cut);
  EXPECT_EQ(cut->width(), 300);
  EXPECT_TRUE(cut->sdlTexture(driver.app().renderer()));
  EXPECT_FALSE(cut->hasPixels());
  EXPECT_EQ(cut->pixel(10, 10), 0u);
}

// Filtered copies asked of two atlases in turn are made with one decoding of each, the big atlas
// over several frames, none in the frame that made the pictures; the copies drawn are those made
// at once from pictures decoded at once; and no decoded pixels are held after.
TEST(PictureWork, CopiesAskedOfTwoAtlasesInTurnDecodeEachOnceAShareAFrameAndLetThePixelsGo) {
  TestDriver driver;
  auto& stats = TextureStats::getInstance();
  auto& work = PictureWork::getInstance();
  const auto bigBytes = shared(encode(kRgba, 1024, 1024));
  const auto smallBytes = shared(encode(kRgba, 300, 200));
  const Rectangle regions[] = {{10, 700, 40, 30}, {0, 0, 64, 64}, {900, 20, 100, 90}};
  auto grey = ColorMatrixFilter::shared(kGrey);

  // The same faces from pictures decoded at once, their grey copies made at once.
  auto faces = [&](const std::shared_ptr<TextureData>& big, const std::shared_ptr<TextureData>& small) {
    std::vector<std::shared_ptr<Texture>> out;
    for (const Rectangle& r : regions) {
      out.push_back(Texture::fromTexture(Texture::fromData(big), r));
      out.push_back(Texture::fromTexture(Texture::fromData(small), Rectangle{r.x / 4, r.y / 6, 30, 20}));
    }
    return out;
  };
  auto show = [&](const std::vector<std::shared_ptr<Texture>>& textures) {
    driver.stage()->removeChildren();
    float x = 0;
    for (const auto& t : textures) {
      auto image = Image::create(t);
      image->setPosition(x, x / 2);
      image->setFilter(grey);
      driver.stage()->addChild(image);
      x += 110;
    }
  };
  const auto heldBefore = stats.surfaceBytes;
  std::vector<std::uint8_t> expected;
  long long copiesBytes = 0;  // the grey copies keep their own pixels
  {
    auto big = TextureData::fromEncoded(bigBytes), small = TextureData::fromEncoded(smallBytes);
    auto atOnce = faces(big, small);
    for (const auto& t : atOnce) grey->prepare(*t);
    show(atOnce);
    expected = frame(driver);
    // Uploaded, the pictures let their decoded pixels go.
    big->sdlTexture(driver.app().renderer());
    small->sdlTexture(driver.app().renderer());
    copiesBytes = stats.surfaceBytes - heldBefore;
    driver.stage()->removeChildren();
  }
  EXPECT_EQ(stats.surfaceBytes, heldBefore);

  auto big = TextureData::fromEncodedLater(bigBytes), small = TextureData::fromEncodedLater(smallBytes);
  SDL_Renderer* renderer = driver.app().renderer();
  work.decode(big, renderer);
  work.decode(small, renderer);
  const auto later = faces(big, small);
  for (const auto& t : later) work.filter(grey, t);
  EXPECT_EQ(work.pending(), 2u) << "one entry per picture";
  std::vector<long long> perFrame;
  for (int i = 0; i < 20 && work.pending() > 0; ++i) {
    const long long before = stats.decodedPixels;
    driver.runFrames(1);
    perFrame.push_back(stats.decodedPixels - before);
  }
  ASSERT_EQ(work.pending(), 0u);
  ASSERT_GE(perFrame.size(), 3u);
  EXPECT_EQ(perFrame.front(), 0) << "the frame after the pictures were made decodes none ahead";
  for (long long n : perFrame) EXPECT_LE(n, PictureWork::kFramePixels);
  EXPECT_EQ(big->decodes(), 1);
  EXPECT_EQ(small->decodes(), 1);
  EXPECT_EQ(big->surface(), nullptr);
  EXPECT_EQ(small->surface(), nullptr);
  EXPECT_EQ(stats.surfaceBytes, heldBefore + copiesBytes) << "no decoded pixels held once the copies are made";
  EXPECT_TRUE(big->uploadedTo(renderer) && small->uploadedTo(renderer));
  for (const auto& t : later) EXPECT_TRUE(grey->prepared(*t));

  const long decodes = stats.decodes;
  show(later);
  EXPECT_EQ(frame(driver), expected);
  EXPECT_EQ(stats.decodes, decodes) << "drawing them decodes nothing";
  driver.stage()->removeChildren();
}

// A frame that draws a picture before its turn decodes it itself (going on with a decode under way)
// and the copies asked of it are made from those pixels; a picture whose GPU copy was let go is
// not uploaded again ahead.
TEST(PictureWork, AFrameThatNeedsAPictureFirstDecodesItOnceAndAReleasedPictureIsNotUploadedAgain) {
  TestDriver driver;
  auto& work = PictureWork::getInstance();
  auto& stats = TextureStats::getInstance();
  SDL_Renderer* renderer = driver.app().renderer();
  const auto heldBefore = stats.surfaceBytes;
  auto grey = ColorMatrixFilter::shared(kGrey);
  auto first = TextureData::fromEncodedLater(shared(encode(kRgba, 2048, 1024)));
  auto second = TextureData::fromEncodedLater(shared(encode(kRgba, 300, 200)));
  auto released = TextureData::fromEncodedLater(shared(encode(kRgba, 64, 64)));
  for (const auto& p : {first, second, released}) work.decode(p, renderer);
  auto firstFace = Texture::fromTexture(Texture::fromData(first), Rectangle{1900, 900, 50, 50});
  auto secondFace = Texture::fromTexture(Texture::fromData(second), Rectangle{20, 20, 50, 50});
  work.filter(grey, firstFace);
  work.filter(grey, secondFace);
  released->releaseGpu();
  driver.runFrames(2);
  ASSERT_TRUE(first->decodingAhead()) << "the first picture is a quarter decoded";

  // Both drawn in the next frame, which decodes a share more of the first before it draws: the
  // drawing finishes the one and decodes the other.
  auto a = Image::create(firstFace);
  a->setFilter(grey);
  driver.stage()->addChild(a);
  driver.stage()->addChild(Image::create(Texture::fromData(second)));
  driver.runFrames(1);
  EXPECT_EQ(first->decodes(), 1);
  EXPECT_EQ(second->decodes(), 1);
  EXPECT_TRUE(grey->prepared(*firstFace));
  driver.runFrames(5);
  EXPECT_EQ(work.pending(), 0u);
  EXPECT_TRUE(grey->prepared(*secondFace)) << "made from the pixels its frame decoded";
  EXPECT_EQ(second->decodes(), 1);
  EXPECT_EQ(released->decodes(), 0);
  EXPECT_FALSE(released->uploadedTo(renderer));
  EXPECT_EQ(stats.surfaceBytes, heldBefore + 2 * 50 * 50 * 4) << "the two grey copies' pixels alone";
  driver.stage()->removeChildren();
}
