#include "engine/display/PictureDecoder.h"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstring>

namespace engine {

namespace {

constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// Beyond this a surface's bytes or pitch would not fit their types, or the memory of any device.
constexpr long long kMaxSide = 32768;
constexpr long long kMaxPixels = 1LL << 28;

std::uint32_t bigEndian(const unsigned char* p) {
  return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

void quietError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void quietWarning(png_structp, png_const_charp) {}

}  // namespace

// libpng's state for a picture read row by row. Errors return through setjmp in the functions
// below, which hold nothing that needs destroying.
struct PictureDecoder::Png {
  png_structp png = nullptr;
  png_infop info = nullptr;
  std::string_view bytes;
  std::size_t at = 0;
  ~Png() {
    if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
  }
  static void read(png_structp png, png_bytep out, png_size_t n) {
    auto* self = static_cast<Png*>(png_get_io_ptr(png));
    if (self->bytes.size() - self->at < n) png_error(png, "the picture is cut short");
    std::memcpy(out, self->bytes.data() + self->at, n);
    self->at += n;
  }
};

namespace {

// Reads the header; true when the picture can be read row by row into RGBA (the art's own kinds:
// 8 bits a channel, RGB or RGBA, not interlaced, no transparent colour key).
bool openRows(png_structp png, png_infop info, int& width, int& height) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_info(png, info);
  png_uint_32 w = 0, h = 0;
  int depth = 0, color = 0, interlace = 0;
  png_get_IHDR(png, info, &w, &h, &depth, &color, &interlace, nullptr, nullptr);
  const bool rgb = color == PNG_COLOR_TYPE_RGB && !png_get_valid(png, info, PNG_INFO_tRNS);
  if (depth != 8 || interlace != PNG_INTERLACE_NONE || !(color == PNG_COLOR_TYPE_RGBA || rgb)) return false;
  if (rgb) png_set_filler(png, 0xff, PNG_FILLER_AFTER);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != static_cast<png_size_t>(w) * 4) return false;
  width = static_cast<int>(w), height = static_cast<int>(h);
  return true;
}

// Reads rows [from, to) into the surface; false on an error in the bytes.
bool readRows(png_structp png, SDL_Surface* into, int from, int to) {
  if (setjmp(png_jmpbuf(png))) return false;
  for (int y = from; y < to; ++y) png_read_row(png, static_cast<png_bytep>(into->pixels) + y * into->pitch, nullptr);
  return true;
}

}  // namespace

std::optional<PictureDecoder::Size> PictureDecoder::pngSize(std::string_view bytes) {
  if (bytes.size() < 24 || std::memcmp(bytes.data(), kSignature, 8) != 0 || bytes.substr(12, 4) != "IHDR")
    return std::nullopt;
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const long long w = bigEndian(p + 16), h = bigEndian(p + 20);
  if (w < 1 || h < 1 || w > kMaxSide || h > kMaxSide || w * h > kMaxPixels) return std::nullopt;
  return Size{static_cast<int>(w), static_cast<int>(h)};
}

SDL_Surface* PictureDecoder::decodeWhole(std::string_view bytes) {
  if (bytes.empty()) return nullptr;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return nullptr;
  SDL_Surface* s = IMG_Load_RW(rw, 1);
  if (!s || s->format->format == SDL_PIXELFORMAT_RGBA32) return s;
  SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(s);
  return c;
}

PictureDecoder::PictureDecoder(std::string_view bytes) : bytes_(bytes) { start(); }

PictureDecoder::~PictureDecoder() {
  if (surface_) SDL_FreeSurface(surface_);
}

void PictureDecoder::start() {
  if (!pngSize(bytes_)) return;  // decoded whole by the first step
  auto png = std::make_unique<Png>();
  png->bytes = bytes_;
  png->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, quietError, quietWarning);
  if (!png->png) return;
  png->info = png_create_info_struct(png->png);
  if (!png->info) return;
  png_set_read_fn(png->png, png.get(), Png::read);
  int w = 0, h = 0;
  if (!openRows(png->png, png->info, w, h)) return;
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (surface_) png_ = std::move(png);
}

void PictureDecoder::fail() {
  png_.reset();
  if (surface_) SDL_FreeSurface(surface_);
  surface_ = nullptr;
  done_ = true;
}

void PictureDecoder::step(int rows) {
  if (done_) return;
  if (!png_) {
    surface_ = decodeWhole(bytes_);
    row_ = surface_ ? surface_->h : 0;
    done_ = true;
    return;
  }
  const int to = std::min(surface_->h, row_ + std::max(1, rows));
  if (!readRows(png_->png, surface_, row_, to)) {
    fail();
    return;
  }
  row_ = to;
  if (row_ < surface_->h) return;
  // What follows the pixels (text, time) is not read: SDL_image stops there too, and takes a
  // picture whose end is damaged.
  png_.reset();
  done_ = true;
}

SDL_Surface* PictureDecoder::take() {
  if (!done_) return nullptr;
  SDL_Surface* s = surface_;
  surface_ = nullptr;
  return s;
}

}  // namespace engine
