// Pictures decoded ahead of need: a decoding asked ahead runs on the decoding thread and gives the
// pixels a decoding at once gives; a picture made to be decoded later is only sized until a frame
// needs it; the work ahead decodes each picture once for all the filtered copies asked of it, off
// the frames, and lets the decoded pixels go once the copies and the GPU copy are made; a picture
// let go while its decoding runs leaves nothing behind.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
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
using picturetest::encode;
using picturetest::frame;
using picturetest::kGrey;
using picturetest::pattern;

namespace {

// The surface's pixels row after row, without the pitch.
std::vector<std::uint8_t> pixelsOf(const SDL_Surface* s) {
  if (!s) return {};
  std::vector<std::uint8_t> out(static_cast<std::size_t>(s->w) * s->h * 4);
  for (int y = 0; y < s->h; ++y)
    std::memcpy(out.data() + static_cast<std::size_t>(y) * s->w * 4, static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch,
                static_cast<std::size_t>(s->w) * 4);
  return out;
}

// The picture as SDL_image and SDL's own conversion make it; null when it is not one.
SDL_Surface* sdlImage(const std::string& bytes) {
  SDL_Surface* s = IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
  if (!s) return nullptr;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(s);
  return rgba;
}

// Waits for the decoding thread to finish what it was given, then asks.
bool eventually(const std::function<bool()>& done) {
  PictureDecoder::waitUntilIdle();
  return done();
}

// Runs frames until the work ahead is done, the decoding thread finishing its work between them.
void runUntilWorkDone(TestDriver& driver) {
  auto& work = PictureWork::getInstance();
  for (int i = 0; i < 2000 && work.pending() > 0; ++i) {
    PictureDecoder::waitUntilIdle();
    driver.runFrames(1);
  }
}

// The pattern without its see-through corner, as an RGB png.
std::shared_ptr<const std::string> encodeOpaque(int w, int h) {
  const auto px = pattern(w, h);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      std::memcpy(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch + x * 3, px.data() + (static_cast<std::size_t>(y) * w + x) * 4, 3);
  return picturetest::encodeSurface(s);
}

}  // namespace

// The frames do nothing meanwhile: the decoding thread decodes on its own, and its pixels and
// opacity are those SDL_image and SDL's conversion give, for every kind of bytes the store takes.
TEST(PictureDecoding, ADecodingAskedAheadFinishesOnItsOwnThreadWithThePixelsOfADecodingAtOnce) {
  const auto rgba = encode(61, 40);
  std::string flipped = *rgba;
  flipped[flipped.size() / 2] ^= 0x5a;
  const struct {
    const char* name;
    std::shared_ptr<const std::string> bytes;
  } cases[] = {{"RGBA", rgba},
               {"RGB", encodeOpaque(61, 40)},
               {"cut in its pixels", std::make_shared<const std::string>(rgba->substr(0, rgba->size() / 2))},
               {"a byte changed", std::make_shared<const std::string>(flipped)},
               {"not a picture", std::make_shared<const std::string>("GIF89a")}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SDL_Surface* atOnce = sdlImage(*c.bytes);
    PictureDecoder decoder(c.bytes);
    ASSERT_TRUE(eventually([&] { return decoder.done(); }));
    PictureDecoder::Result ahead = decoder.take();
    EXPECT_TRUE(ahead.ahead);
    EXPECT_EQ(pixelsOf(ahead.surface), pixelsOf(atOnce));
    if (atOnce) {
      EXPECT_EQ(ahead.opaque, PictureDecoder::opaqueBits(atOnce));
    }
    EXPECT_EQ(decoder.take().surface, nullptr) << "taken once";
    if (atOnce) SDL_FreeSurface(atOnce);
    if (ahead.surface) SDL_FreeSurface(ahead.surface);
  }
  EXPECT_EQ(PictureDecoder::decodeWhole(rgba->substr(0, rgba->size() / 2)), nullptr);
  const auto size = PictureDecoder::pngSize(*rgba);
  ASSERT_TRUE(size);
  EXPECT_EQ(size->width, 61);
  EXPECT_EQ(size->height, 40);
  for (const std::string& notPng : {std::string("GIF89a"), rgba->substr(0, 20), std::string()})
    EXPECT_FALSE(PictureDecoder::pngSize(notPng));
}

// A picture made to be decoded later has its size from its header and no pixels until drawn; the
// frame that draws it first decodes it once and shows what a picture decoded at once shows.
TEST(PictureDecoding, APictureMadeToBeDecodedLaterIsDecodedByTheFrameThatFirstDrawsIt) {
  TestDriver driver;
  auto& stats = TextureStats::getInstance();
  const auto bytes = encode(300, 200);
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
  auto cut = TextureData::fromEncodedLater(std::make_shared<const std::string>(encode(300, 200)->substr(0, 400)));
  ASSERT_TRUE(cut);
  EXPECT_EQ(cut->width(), 300);
  EXPECT_TRUE(cut->sdlTexture(driver.app().renderer()));
  EXPECT_FALSE(cut->hasPixels());
  EXPECT_EQ(cut->pixel(10, 10), 0u);
}

// Filtered copies asked of two atlases in turn are made with one decoding of each, on the decoding
// thread (no frame decodes any of it); the copies drawn are those made at once from pictures
// decoded at once; and no decoded pixels are held after.
TEST(PictureWork, CopiesAskedOfTwoAtlasesInTurnDecodeEachOnceOffTheFramesAndLetThePixelsGo) {
  TestDriver driver;
  auto& stats = TextureStats::getInstance();
  auto& work = PictureWork::getInstance();
  const auto bigBytes = encode(1024, 1024);
  const auto smallBytes = encode(300, 200);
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
  const long long decodedBefore = stats.decodedPixels, aheadBefore = stats.decodedPixelsAhead;
  runUntilWorkDone(driver);
  ASSERT_EQ(work.pending(), 0u);
  EXPECT_EQ(stats.decodedPixels - decodedBefore, 1024 * 1024 + 300 * 200);
  EXPECT_EQ(stats.decodedPixelsAhead - aheadBefore, 1024 * 1024 + 300 * 200) << "all on the decoding thread";
  EXPECT_EQ(big->decodes(), 1);
  EXPECT_EQ(small->decodes(), 1);
  EXPECT_EQ(big->surface(), nullptr);
  EXPECT_EQ(small->surface(), nullptr);
  EXPECT_EQ(stats.surfaceBytes, heldBefore + copiesBytes) << "no decoded pixels held once the copies are made";
  EXPECT_TRUE(big->uploadedTo(renderer) && small->uploadedTo(renderer));
  EXPECT_TRUE(big->isOpaque(8, 0, 1016, 1024) && !big->isOpaque(0, 0, 8, 8)) << "opacity noted from that decoding";
  for (const auto& t : later) EXPECT_TRUE(grey->prepared(*t));

  const long decodes = stats.decodes;
  show(later);
  EXPECT_EQ(frame(driver), expected);
  EXPECT_EQ(stats.decodes, decodes) << "drawing them decodes nothing";
  driver.stage()->removeChildren();
}

// A frame that draws pictures before their turn waits for a decoding under way or decodes one not
// started itself, once, and the copies asked of them are made from those pixels; a picture whose
// GPU copy was let go is not decoded or uploaded ahead.
TEST(PictureWork, AFrameThatNeedsAPictureFirstDecodesItOnceAndAReleasedPictureIsNotUploadedAgain) {
  TestDriver driver;
  auto& work = PictureWork::getInstance();
  auto& stats = TextureStats::getInstance();
  SDL_Renderer* renderer = driver.app().renderer();
  const auto heldBefore = stats.surfaceBytes;
  auto grey = ColorMatrixFilter::shared(kGrey);
  std::vector<std::shared_ptr<TextureData>> pictures;
  for (int i = 0; i < 4; ++i) pictures.push_back(TextureData::fromEncodedLater(encode(1024 + 8 * i, 512)));
  auto released = TextureData::fromEncodedLater(encode(64, 64));
  for (const auto& p : pictures) work.decode(p, renderer);
  work.decode(released, renderer);
  released->releaseGpu();
  std::vector<std::shared_ptr<Texture>> faces;
  for (const auto& p : pictures) {
    faces.push_back(Texture::fromTexture(Texture::fromData(p), Rectangle{900, 400, 50, 50}));
    work.filter(grey, faces.back());
  }
  std::vector<std::uint8_t> expected;
  {
    auto atOnce = TextureData::fromEncoded(encode(1024 + 8, 512));
    auto face = Texture::fromTexture(Texture::fromData(atOnce), Rectangle{900, 400, 50, 50});
    auto image = Image::create(face);
    image->setFilter(grey);
    driver.stage()->addChild(image);
    driver.stage()->addChild(Image::create(Texture::fromData(TextureData::fromEncoded(encode(1024 + 8 * 3, 512)))));
    // This frame starts the first two decodings ahead.
    expected = frame(driver);
    driver.stage()->removeChildren();
  }

  // Drawn before their turn: a face of the second picture, whose decoding the drawing waits for
  // (or takes, done), and the whole last one, not started, which the drawing decodes itself.
  auto second = Image::create(faces[1]);
  second->setFilter(grey);
  driver.stage()->addChild(second);
  driver.stage()->addChild(Image::create(Texture::fromData(pictures[3])));
  EXPECT_EQ(frame(driver), expected);
  EXPECT_TRUE(grey->prepared(*faces[1]));
  runUntilWorkDone(driver);
  ASSERT_EQ(work.pending(), 0u);
  for (const auto& p : pictures) EXPECT_EQ(p->decodes(), 1);
  for (const auto& f : faces) EXPECT_TRUE(grey->prepared(*f));
  EXPECT_EQ(released->decodes(), 0);
  EXPECT_FALSE(released->uploadedTo(renderer));
  EXPECT_EQ(stats.surfaceBytes, heldBefore + 4 * 50 * 50 * 4) << "the grey copies' pixels alone";
  driver.stage()->removeChildren();
}

// Pictures let go while the decoding thread works on them, or before it starts on them, go with
// their bytes: the thread's own hold of the bytes keeps them until it is done, and the pixels it
// makes for a picture that has gone are freed with nothing counted.
TEST(PictureWork, APictureLetGoWhileItsDecodingRunsLeavesNothingBehind) {
  TestDriver driver;
  auto& work = PictureWork::getInstance();
  auto& stats = TextureStats::getInstance();
  const long long heldBefore = stats.surfaceBytes;
  const long decodesBefore = stats.decodes;
  {
    std::vector<std::shared_ptr<TextureData>> pictures;
    for (int i = 0; i < 3; ++i) {
      pictures.push_back(TextureData::fromEncodedLater(encode(1536, 1024 + i)));
      work.decode(pictures.back(), driver.app().renderer());
    }
    driver.runFrames(1);
    EXPECT_TRUE(pictures[0]->decodingAhead() || pictures[0]->surface());
    EXPECT_GT(stats.surfaceBytes, heldBefore) << "the surfaces being made count as held";
  }
  EXPECT_EQ(stats.surfaceBytes, heldBefore);
  driver.runFrames(2);
  EXPECT_EQ(work.pending(), 0u);
  // The thread takes pictures in the order asked: once a picture asked now is done, it has
  // finished with those that went.
  PictureDecoder after(encode(8, 8));
  ASSERT_TRUE(eventually([&] { return after.done(); }));
  EXPECT_EQ(stats.surfaceBytes, heldBefore);
  EXPECT_EQ(stats.decodes, decodesBefore) << "nothing taken in";
}

// A picture asked for before it exists (its bytes still loading) is decoded on the thread and
// uploaded in the frames after it is made, none of it on the main thread; a picture wanted soon is
// started at once, before those asked further ahead. Nothing is asked once its owner goes.
TEST(PictureWork, APictureOnItsWayIsDecodedOnTheThreadOnceMadeAndOneWantedSoonGoesFirst) {
  TestDriver driver;
  auto& work = PictureWork::getInstance();
  auto& stats = TextureStats::getInstance();
  SDL_Renderer* renderer = driver.app().renderer();
  auto here = [&] { return stats.decodedPixels - stats.decodedPixelsAhead; };

  std::shared_ptr<TextureData> arrived;
  auto owner = std::make_shared<int>(0);
  int asked = 0;
  work.decodeWhenMade(owner, [&] { return ++asked, arrived; }, renderer);
  driver.runFrames(3);
  EXPECT_EQ(asked, 3);
  EXPECT_EQ(work.pending(), 1u);
  arrived = TextureData::fromEncodedLater(encode(1200, 1000));
  const long long hereBefore = here(), aheadBefore = stats.decodedPixelsAhead;
  for (int i = 0; i < 100 && !arrived->uploadedTo(renderer); ++i) {
    PictureDecoder::waitUntilIdle();
    driver.runFrames(1);
  }
  EXPECT_EQ(asked, 4) << "not asked once found";
  EXPECT_TRUE(arrived->uploadedTo(renderer));
  EXPECT_NE(arrived->surface(), nullptr) << "its pixels stay while its owner waits";
  owner.reset();
  driver.runFrames(1);
  EXPECT_EQ(arrived->surface(), nullptr) << "and go with it";
  EXPECT_EQ(work.pending(), 0u);
  EXPECT_EQ(arrived->decodes(), 1);
  EXPECT_EQ(here(), hereBefore);
  EXPECT_EQ(stats.decodedPixelsAhead - aheadBefore, 1200 * 1000);

  // Pictures asked ahead keep the thread busy; one wanted soon is queued now, first.
  std::vector<std::shared_ptr<TextureData>> ahead;
  for (int i = 0; i < 3; ++i) {
    ahead.push_back(TextureData::fromEncodedLater(encode(1536, 1024 + i)));
    work.decode(ahead.back(), renderer);
  }
  driver.runFrames(1);
  auto soon = TextureData::fromEncodedLater(encode(640, 480));
  work.decodeSoon(soon, renderer);
  EXPECT_TRUE(soon->decodingAhead()) << "started without waiting for a frame";
  EXPECT_FALSE(ahead[2]->decodingAhead()) << "the third picture asked ahead waits for its turn";
  runUntilWorkDone(driver);
  EXPECT_TRUE(soon->uploadedTo(renderer));
  EXPECT_EQ(here(), hereBefore) << "all of it decoded on the thread";

  auto gone = std::make_shared<int>(0);
  int askedOfGone = 0;
  work.decodeWhenMade(gone, [&] { return ++askedOfGone, std::shared_ptr<TextureData>(); }, renderer);
  driver.runFrames(1);
  gone.reset();
  driver.runFrames(2);
  EXPECT_EQ(askedOfGone, 1);
  EXPECT_EQ(work.pending(), 0u);
}
