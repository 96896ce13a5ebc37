// Pictures from outside (the package, downloaded updates), as the store takes them (bytes that
// begin as a png or jpg does): a decoding on the decoding thread gives what a decoding at once
// gives for the same bytes, and a picture made to be decoded later reads its pixels, or none,
// without fault, its decoding ahead too.

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "engine/display/PictureDecoder.h"
#include "engine/display/TextureData.h"
#include "fuzz/FuzzSupport.h"

namespace {

bool samePixels(const SDL_Surface* a, const SDL_Surface* b) {
  if (!a || !b) return a == b;
  if (a->w != b->w || a->h != b->h) return false;
  for (int y = 0; y < a->h; ++y)
    if (std::memcmp(static_cast<const std::uint8_t*>(a->pixels) + y * a->pitch,
                    static_cast<const std::uint8_t*>(b->pixels) + y * b->pitch, static_cast<std::size_t>(a->w) * 4) != 0)
      return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto bytes = std::make_shared<const std::string>(fuzzing::text(data, size));
  if (!engine::TextureData::looksLikePicture(*bytes)) return 0;
  const auto header = engine::PictureDecoder::pngSize(*bytes);
  // Big pictures cost time, not coverage.
  if (header && static_cast<long long>(header->width) * header->height > 1 << 20) return 0;
  SDL_Surface* whole = engine::PictureDecoder::decodeWhole(*bytes);
  engine::PictureDecoder decoder(bytes);
  engine::PictureDecoder::Result ahead = decoder.take();
  fuzzing::require(samePixels(whole, ahead.surface), "the picture decoded ahead differs from the decoding at once");
  if (whole && header) fuzzing::require(whole->w == header->width && whole->h == header->height, "the header's size is not the picture's");
  if (whole) SDL_FreeSurface(whole);
  if (ahead.surface) SDL_FreeSurface(ahead.surface);
  if (auto later = engine::TextureData::fromEncodedLater(bytes)) {
    (void)later->pixel(later->width() / 2, later->height() / 2);
    later->releaseGpu();
    later->decodeAhead();
    (void)later->copyRegion(0, 0, 8, 8);
  }
  // One let go while its decoding may run.
  if (auto gone = engine::TextureData::fromEncodedLater(bytes)) gone->decodeAhead();
  return 0;
}
