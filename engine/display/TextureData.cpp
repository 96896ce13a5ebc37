#include "engine/display/TextureData.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/display/PictureDecoder.h"
#include "engine/display/PictureWork.h"

namespace engine {

namespace {

// Decodes to RGBA32, counted; null when the bytes are not a picture.
SDL_Surface* decodeRgba(std::string_view bytes) {
  SDL_Surface* s = PictureDecoder::decodeWhole(bytes);
  auto& stats = TextureStats::getInstance();
  stats.decodes++;
  if (s) stats.decodedPixels += static_cast<long long>(s->w) * s->h;
  return s;
}

// The pictures decoded again for reading their pixels (filters, pixel hit tests). A face greyed
// part by part reads several atlases in turn (its frame, its digits, its icons); with one picture
// kept, each part decoded its atlas anew. So the last few pictures read are kept, the least
// recently read going first, and each goes with its picture's GPU copy.
class PictureScratch {
 public:
  static constexpr std::size_t kKept = 3;

  static PictureScratch& getInstance() {
    static PictureScratch instance;
    return instance;
  }
  bool holds(std::uint64_t id) const {
    return std::any_of(kept_.begin(), kept_.end(), [id](const Kept& k) { return k.id == id; });
  }
  const SDL_Surface* pixelsOf(std::uint64_t id, std::string_view bytes) {
    for (std::size_t i = 0; i < kept_.size(); ++i) {
      if (kept_[i].id != id) continue;
      std::rotate(kept_.begin(), kept_.begin() + static_cast<std::ptrdiff_t>(i),
                  kept_.begin() + static_cast<std::ptrdiff_t>(i) + 1);
      return kept_.front().surface;
    }
    SDL_Surface* surface = decodeRgba(bytes);
    if (!surface) return nullptr;
    if (kept_.size() == kKept) drop(kept_.size() - 1);
    const long long size = static_cast<long long>(surface->w) * surface->h * 4;
    TextureStats::getInstance().surfaceBytes += size;
    kept_.insert(kept_.begin(), Kept{id, surface, size});
    return surface;
  }
  // Pictures let go at exit, after the list itself went, have nothing left in it.
  static void forgetIfKept(std::uint64_t id) {
    if (!gone()) getInstance().forget(id);
  }
  ~PictureScratch() {
    // At exit: the counters may be gone already.
    for (Kept& k : kept_) SDL_FreeSurface(k.surface);
    gone() = true;
  }
  void forget(std::uint64_t id) {
    for (std::size_t i = 0; i < kept_.size(); ++i)
      if (kept_[i].id == id) return drop(i);
  }

 private:
  struct Kept {
    std::uint64_t id;
    SDL_Surface* surface;
    long long bytes;
  };
  PictureScratch() = default;
  static bool& gone() {
    static bool g = false;
    return g;
  }
  void drop(std::size_t i) {
    SDL_FreeSurface(kept_[i].surface);
    TextureStats::getInstance().surfaceBytes -= kept_[i].bytes;
    kept_.erase(kept_.begin() + static_cast<std::ptrdiff_t>(i));
  }
  // Most recently read first.
  std::vector<Kept> kept_;
};

struct SoftwareTarget {
  SDL_Renderer* renderer = nullptr;
  std::uint32_t format = 0;
};

SoftwareTarget& softwareTarget() {
  static SoftwareTarget target;
  return target;
}

// The format a picture's GPU copy is made in on a software renderer drawing into `target`.
std::uint32_t softwareFormat(std::uint32_t target, bool opaque) {
  switch (target) {
    case SDL_PIXELFORMAT_ARGB8888:
    case SDL_PIXELFORMAT_RGB888: return opaque ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888;
    case SDL_PIXELFORMAT_ABGR8888:
    case SDL_PIXELFORMAT_BGR888: return opaque ? SDL_PIXELFORMAT_BGR888 : SDL_PIXELFORMAT_ABGR8888;
    default: return SDL_PIXELFORMAT_RGBA32;
  }
}

// Pixels converted for an upload in another format; kept, as uploads come in bursts.
std::vector<std::uint8_t>& uploadScratch() {
  static std::vector<std::uint8_t> scratch;
  return scratch;
}

}  // namespace

void TextureData::setSoftwareTarget(SDL_Renderer* renderer, std::uint32_t format) {
  softwareTarget() = SoftwareTarget{renderer, renderer ? format : 0};
  if (!renderer) std::vector<std::uint8_t>().swap(uploadScratch());
}

TextureStats& TextureStats::getInstance() {
  static TextureStats instance;
  return instance;
}

void TextureStats::releaseAllGpu() {
  // The renderer is going away: nothing more is uploaded for it ahead.
  PictureWork::getInstance().forgetRenderers();
  // One at a time: a release lets go of the pictures derived from it, which leave the set too.
  while (!gpuResident.empty()) {
    TextureData* t = *gpuResident.begin();
    t->releaseGpu();
    gpuResident.erase(t);
  }
}

TextureData::TextureData(int w, int h, SDL_Surface* s, bool target)
    : width_(w), height_(h), surface_(nullptr), renderTarget_(target), id_(TextureStats::getInstance().nextId++) {
  auto& st = TextureStats::getInstance();
  st.liveTextures++;
  st.liveBytes += static_cast<long long>(byteSize());
  // surface_ starts as null, so the dropSurface call inside holdSurface finds nothing to free. A
  // render target passes null and adds no surface bytes.
  holdSurface(s);
}

TextureData::~TextureData() {
  auto& st = TextureStats::getInstance();
  st.liveTextures--;
  st.liveBytes -= static_cast<long long>(byteSize());
  releaseGpu();
  dropSurface();
  if (decoder_) st.surfaceBytes -= static_cast<long long>(byteSize());
  decoder_.reset();
  if (encoded_) PictureScratch::forgetIfKept(id_);
}

// Takes ownership of s, which must measure width_ by height_: the byte count is added here and
// subtracted in dropSurface from byteSize(), not from the surface.
void TextureData::holdSurface(SDL_Surface* s) {
  dropSurface();
  surface_ = s;
  if (surface_) TextureStats::getInstance().surfaceBytes += static_cast<long long>(byteSize());
}

void TextureData::dropSurface() {
  if (!surface_) return;
  TextureStats::getInstance().surfaceBytes -= static_cast<long long>(byteSize());
  SDL_FreeSurface(surface_);
  surface_ = nullptr;
}

void TextureData::markDirty() {
  // Makes the next sdlTexture call upload a held surface again. A render target has no surface to
  // upload, so for it only the change count matters.
  dirty_ = true;
  TextureStats::getInstance().pixelChanges++;
}

std::shared_ptr<TextureData> TextureData::fromBytes(std::string_view bytes) {
  if (bytes.empty()) return nullptr;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return nullptr;
  SDL_Surface* s = IMG_Load_RW(rw, 1);
  if (!s) return nullptr;
  // The bytes are not kept, unlike in fromEncoded, so the surface stays held as the only source
  // for another upload.
  return fromSurface(s);
}

std::shared_ptr<TextureData> TextureData::fromEncoded(std::shared_ptr<const std::string> bytes) {
  if (!bytes) return nullptr;
  std::shared_ptr<TextureData> t = fromSurface(decodeRgba(*bytes));
  if (!t) return nullptr;
  t->encoded_ = std::move(bytes);
  t->decodes_ = 1;
  t->noteOpacity(PictureDecoder::opaqueBits(t->surface_));
  return t;
}

std::shared_ptr<TextureData> TextureData::fromEncodedLater(std::shared_ptr<const std::string> bytes) {
  if (!bytes) return nullptr;
  const auto size = PictureDecoder::pngSize(*bytes);
  if (!size) return fromEncoded(std::move(bytes));
  std::shared_ptr<TextureData> t(new TextureData(size->width, size->height, nullptr, false));
  t->encoded_ = std::move(bytes);
  PictureWork::getInstance().made(*t);
  return t;
}

bool TextureData::looksLikePicture(std::string_view bytes) {
  if (bytes.empty()) return false;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return false;
  // Each check puts the stream back where it was, so the second one sees the same first bytes.
  const bool yes = IMG_isPNG(rw) || IMG_isJPG(rw);
  SDL_RWclose(rw);
  return yes;
}

std::shared_ptr<TextureData> TextureData::fromSurface(SDL_Surface* surface) {
  if (!surface) return nullptr;
  SDL_Surface* s = surface;
  if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
    s = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    // The caller's surface is used up on this path too, even when the conversion fails, so callers
    // must not free it.
    SDL_FreeSurface(surface);
    if (!s) return nullptr;
  }
  SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
  return std::shared_ptr<TextureData>(new TextureData(s->w, s->h, s, false));
}

std::shared_ptr<TextureData> TextureData::fromPixels(int width, int height, const std::uint8_t* rgba) {
  if (width <= 0 || height <= 0) return nullptr;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  SDL_LockSurface(s);
  for (int y = 0; y < height; ++y) {
    // Rows are copied one by one because the surface's pitch may be larger than width * 4, while
    // the source rows are packed.
    auto* row = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch;
    if (rgba)
      std::memcpy(row, rgba + static_cast<std::size_t>(y) * width * 4, static_cast<std::size_t>(width) * 4);
    else
      std::memset(row, 0, static_cast<std::size_t>(width) * 4);
  }
  SDL_UnlockSurface(s);
  return fromSurface(s);
}

std::shared_ptr<TextureData> TextureData::renderTarget(int width, int height) {
  if (width <= 0 || height <= 0) return nullptr;
  return std::shared_ptr<TextureData>(new TextureData(width, height, nullptr, true));
}

const SDL_Surface* TextureData::scratchPixels() const {
  if (!encoded_ || broken_) return nullptr;
  if (decoder_) {
    // A decode ahead is under way: it goes on to the end instead of decoding the bytes again. The
    // pixels are the same; only the picture's own surface changes.
    const_cast<TextureData*>(this)->decodeNow();
    return surface_;
  }
  auto& scratch = PictureScratch::getInstance();
  const bool fresh = !scratch.holds(id_);
  const SDL_Surface* s = scratch.pixelsOf(id_, *encoded_);
  // Bytes that decode to another size are not this picture's.
  if (!s || s->w != width_ || s->h != height_) return nullptr;
  if (fresh) ++decodes_;
  if (!opacityKnown_) noteOpacity(PictureDecoder::opaqueBits(s));
  return s;
}

void TextureData::countDecode() {
  // The surface being made counts as held from now on; the decode itself once its pixels are
  // taken in.
  TextureStats::getInstance().surfaceBytes += static_cast<long long>(byteSize());
}

void TextureData::decodeAhead(bool soon) {
  if (surface_ || !encoded_ || broken_ || decoder_) return;
  countDecode();
  decoder_ = std::make_unique<PictureDecoder>(encoded_, soon);
}

void TextureData::cancelDecodeAhead() {
  if (!decoder_) return;
  decoder_.reset();
  TextureStats::getInstance().surfaceBytes -= static_cast<long long>(byteSize());
}

bool TextureData::takeDecodedAhead() {
  if (decoder_ && decoder_->done()) decoded(std::exchange(decoder_, nullptr)->take());
  return !decoder_;
}

void TextureData::decodeNow() {
  if (surface_ || !encoded_ || broken_) return;
  if (decoder_) return decoded(std::exchange(decoder_, nullptr)->take());
  countDecode();
  decoded(PictureDecoder::decode(*encoded_));
}

void TextureData::decoded(PictureDecoder::Result r) {
  ++decodes_;
  auto& stats = TextureStats::getInstance();
  stats.decodes++;
  stats.surfaceBytes -= static_cast<long long>(byteSize());
  SDL_Surface* s = r.surface;
  if (s) {
    const long long pixels = static_cast<long long>(s->w) * s->h;
    stats.decodedPixels += pixels;
    if (r.ahead) stats.decodedPixelsAhead += pixels;
  }
  if (!s || s->w != width_ || s->h != height_) {
    // Shown transparent, as a GPU copy with nothing uploaded is; said once.
    if (s) SDL_FreeSurface(s);
    broken_ = true;
    std::fprintf(stderr, "textures: a %d x %d picture cannot be decoded\n", width_, height_);
    return;
  }
  if (!opacityKnown_) noteOpacity(std::move(r.opaque));
  holdSurface(s);
}

void TextureData::letGoPixels() {
  if (holds_ > 0 && --holds_ == 0 && encoded_) dropSurface();
}

std::uint32_t TextureData::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  const SDL_Surface* src = surface_ ? surface_ : scratchPixels();
  if (!src) return 0;
  const auto* p = static_cast<const std::uint8_t*>(src->pixels) + y * src->pitch + x * 4;
  // Red ends up in the top byte: the bytes 255, 128, 0, 255 give 0xFF8000FF.
  return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

std::shared_ptr<TextureData> TextureData::copyRegion(int x, int y, int w, int h) const {
  // Clips to the picture. For a picture 10 wide, x = -5 and w = 20 give x0 = 0 and x1 = 10, so 10
  // columns are copied.
  const int x0 = std::max(0, x), y0 = std::max(0, y);
  const int x1 = std::min(width_, x + w), y1 = std::min(height_, y + h);
  if (x1 <= x0 || y1 <= y0) return nullptr;
  const SDL_Surface* src = surface_ ? surface_ : scratchPixels();
  if (!src) return nullptr;
  const int cw = x1 - x0, ch = y1 - y0;
  SDL_Surface* d = SDL_CreateRGBSurfaceWithFormat(0, cw, ch, 32, SDL_PIXELFORMAT_RGBA32);
  if (!d) return nullptr;
  for (int row = 0; row < ch; ++row)
    std::memcpy(static_cast<std::uint8_t*>(d->pixels) + row * d->pitch,
                static_cast<const std::uint8_t*>(src->pixels) + (y0 + row) * src->pitch + x0 * 4,
                static_cast<std::size_t>(cw) * 4);
  return fromSurface(d);
}

void TextureData::noteOpacity(std::vector<std::uint64_t> bits) const {
  opaqueWords_ = (width_ + 63) / 64;
  opaque_ = std::move(bits);
  opacityKnown_ = opaque_.size() == static_cast<std::size_t>(opaqueWords_) * height_;
}

bool TextureData::isOpaque(int x, int y, int w, int h) const {
  if (!opacityKnown_ || w <= 0 || h <= 0 || x < 0 || y < 0 || x + w > width_ || y + h > height_) return false;
  const int first = x >> 6, last = (x + w - 1) >> 6;
  const std::uint64_t headMask = ~std::uint64_t{0} << (x & 63);
  const int tailBits = (x + w) & 63;
  const std::uint64_t tailMask = tailBits ? (std::uint64_t{1} << tailBits) - 1 : ~std::uint64_t{0};
  for (int row = y; row < y + h; ++row) {
    const std::uint64_t* bits = opaque_.data() + static_cast<std::size_t>(row) * opaqueWords_;
    for (int i = first; i <= last; ++i) {
      std::uint64_t want = ~std::uint64_t{0};
      if (i == first) want &= headMask;
      if (i == last) want &= tailMask;
      if ((bits[i] & want) != want) return false;
    }
  }
  return true;
}

void TextureData::keepDerived(const void* owner, const Rectangle& region, std::shared_ptr<TextureData> derived) {
  for (Derived& d : derived_) {
    // The owner is only compared as an address, never followed. The region must match exactly in
    // all four numbers.
    if (d.owner == owner && d.region.x == region.x && d.region.y == region.y && d.region.width == region.width &&
        d.region.height == region.height) {
      d.picture = std::move(derived);
      return;
    }
  }
  derived_.push_back(Derived{owner, region, std::move(derived)});
}

SDL_Texture* TextureData::sdlTexture(SDL_Renderer* renderer) {
  if (!renderer) return nullptr;
  if (texture_ && owner_ != renderer) releaseGpu();
  if (!texture_) {
    if (renderTarget_) {
      texture_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width_, height_);
      if (texture_) {
        // Start transparent.
        SDL_Texture* old = SDL_GetRenderTarget(renderer);
        SDL_SetRenderTarget(renderer, texture_);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
        SDL_RenderClear(renderer);
        SDL_SetRenderTarget(renderer, old);
      }
    } else {
      gpuFormat_ = SDL_PIXELFORMAT_RGBA32;
      // The format follows the picture's opacity, known once it is decoded: a picture decoded
      // later is decoded now, as the upload below needs its pixels anyway.
      if (softwareTarget().renderer == renderer && !surface_ && encoded_) decodeNow();
      if (softwareTarget().renderer == renderer)
        gpuFormat_ = softwareFormat(softwareTarget().format, isOpaque(0, 0, width_, height_));
      // A copy on the software target can be locked: its pixels are read to blend it faded
      // (SdlBackend).
      const bool onTarget = softwareTarget().renderer == renderer;
      texture_ = SDL_CreateTexture(renderer, gpuFormat_, onTarget ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC,
                                   width_, height_);
      gpuOpaque_ = texture_ && !SDL_ISPIXELFORMAT_ALPHA(gpuFormat_);
    }
    if (!texture_) return nullptr;
    owner_ = renderer;
    dirty_ = true;
    TextureStats::getInstance().gpuResident.insert(this);
  }
  // The GPU copy is made for the first time, or anew (released, or a new renderer): the kept bytes
  // are decoded (again), a decode ahead waited for.
  if (dirty_ && !surface_ && encoded_) decodeNow();
  if (dirty_ && surface_) {
    if (renderTarget_ || gpuFormat_ == SDL_PIXELFORMAT_RGBA32) {
      SDL_UpdateTexture(texture_, nullptr, surface_->pixels, surface_->pitch);
    } else {
      std::vector<std::uint8_t>& scratch = uploadScratch();
      const int pitch = width_ * 4;
      scratch.resize(static_cast<std::size_t>(pitch) * height_);
      if (SDL_ConvertPixels(width_, height_, SDL_PIXELFORMAT_RGBA32, surface_->pixels, surface_->pitch, gpuFormat_,
                            scratch.data(), pitch) == 0)
        SDL_UpdateTexture(texture_, nullptr, scratch.data(), pitch);
    }
  } else if (dirty_ && broken_) {
    // Bytes that did not decode show nothing, on every renderer.
    if (SDL_Surface* clear = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32)) {
      SDL_UpdateTexture(texture_, nullptr, clear->pixels, clear->pitch);
      SDL_FreeSurface(clear);
    }
  }
  dirty_ = false;
  // The GPU copy holds the pixels now; the bytes can give them again.
  if (encoded_ && holds_ == 0) dropSurface();
  return texture_;
}

void TextureData::releaseGpu() {
  ++releases_;
  if (texture_) {
    SDL_DestroyTexture(texture_);
    TextureStats::getInstance().gpuResident.erase(this);
    // A GPU copy made again uploads from the pixels, decoded again for a dropped picture.
    dirty_ = true;
  }
  texture_ = nullptr;
  owner_ = nullptr;
  gpuOpaque_ = false;
  derived_.clear();
  // Pixels decoded again for reading go with the GPU copy: a screen's atlas, read to grey its
  // faces, would otherwise stay decoded after the screen let the picture go, until another
  // picture is read.
  if (encoded_) PictureScratch::forgetIfKept(id_);
}

}  // namespace engine
