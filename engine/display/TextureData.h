#pragma once
// The pixels of one root texture: a CPU-side RGBA surface and the GPU copy made on first draw.
// Render targets have only the GPU side. A picture made from encoded bytes keeps those bytes and
// drops its decoded surface once the GPU copy holds the pixels; it decodes again only when asked
// for pixels (a filter, a pixel hit test) or when the GPU copy has to be made anew. One made to be
// decoded later has only its size until then: the first need decodes it, unless PictureWork has
// had it decoded ahead on the decoding thread (a need before that is done waits for it).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/display/Geometry.h"
#include "engine/display/PictureDecoder.h"

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace engine {

class TextureData {
 public:
  // Null when the bytes are not a picture SDL_image can decode (png, jpg).
  static std::shared_ptr<TextureData> fromBytes(std::string_view bytes);
  // Decoded now from the bytes, which it keeps (shared, never copied) to decode again later.
  // Null when they are not a picture.
  static std::shared_ptr<TextureData> fromEncoded(std::shared_ptr<const std::string> bytes);
  // Sized from a png's header and decoded when its pixels are first needed (drawn, read,
  // filtered) or ahead; other bytes (a jpg) are decoded now, as fromEncoded does. Null when they
  // are not a picture; bytes that fail to decode later give a transparent picture of that size.
  static std::shared_ptr<TextureData> fromEncodedLater(std::shared_ptr<const std::string> bytes);
  // Whether the bytes begin as a png or jpg picture does (the header only; nothing is decoded).
  static bool looksLikePicture(std::string_view bytes);
  // Takes ownership of the surface; it is converted to RGBA32 when needed.
  static std::shared_ptr<TextureData> fromSurface(SDL_Surface* surface);
  // Straight-alpha RGBA bytes, 4 per pixel, row after row (nullptr gives transparent pixels).
  static std::shared_ptr<TextureData> fromPixels(int width, int height, const std::uint8_t* rgba);
  // A GPU-only texture that can be drawn into.
  static std::shared_ptr<TextureData> renderTarget(int width, int height);

  ~TextureData();
  TextureData(const TextureData&) = delete;
  TextureData& operator=(const TextureData&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  std::uint64_t id() const { return id_; }
  bool isRenderTarget() const { return renderTarget_; }
  // The RGBA32 surface held now: null for render targets and for a picture whose decoded pixels
  // were dropped (see hasPixels). Call markDirty() after changing its pixels.
  SDL_Surface* surface() const { return surface_; }
  // Whether the pixels can be read on our side: a surface held, or bytes to decode them from.
  bool hasPixels() const { return surface_ || (encoded_ && !broken_); }
  void markDirty();
  // Reads one pixel as 0xRRGGBBAA; 0 outside the picture or for render targets.
  std::uint32_t pixel(int x, int y) const;
  // The pixels of the rectangle x, y, w, h (clipped to the picture) as a picture of its own; null
  // without pixels or for an empty rectangle. A dropped picture is decoded for it and dropped again.
  std::shared_ptr<TextureData> copyRegion(int x, int y, int w, int h) const;
  // A picture made from this one (a filtered copy of a region) lives no longer than this one, and
  // goes when this one's GPU copy is released: whoever made it holds it weakly. One per owner and
  // region: a new one replaces the last.
  void keepDerived(const void* owner, const Rectangle& region, std::shared_ptr<TextureData> derived);
  std::size_t derivedCount() const { return derived_.size(); }
  // Whether every pixel of the rectangle is fully opaque, for a picture made from encoded bytes
  // (known from its decoding, also once its pixels were dropped); false for any other texture, or
  // a rectangle not wholly inside. An opaque copy needs no blending: it draws the same without.
  bool isOpaque(int x, int y, int w, int h) const;
  // The GPU copy for this renderer, created or refreshed on demand; null if the upload fails.
  SDL_Texture* sdlTexture(SDL_Renderer* renderer);
  // A software renderer that draws into a surface of this pixel format: its pictures are made in
  // the surface's own channel order, and opaque ones without an alpha channel, so that SDL copies
  // and blends them on its fast paths (a picture of another order, or one with an alpha channel
  // drawn at an alpha below 1, takes its slow per-pixel path). Other renderers' pictures are
  // RGBA. One renderer at a time; null forgets it.
  static void setSoftwareTarget(SDL_Renderer* renderer, std::uint32_t format);
  // Whether the GPU copy has no alpha channel (an opaque picture on the software target).
  bool gpuOpaque() const { return gpuOpaque_; }
  // Drops the GPU copy (the renderer is going away, or the picture's owner let it go), and the
  // pictures derived from this one.
  void releaseGpu();
  std::size_t byteSize() const { return static_cast<std::size_t>(width_) * height_ * 4; }

  // Decoding ahead of need: the bytes are queued for the decoding thread (PictureDecoder); the
  // surface being made counts as held from now on, and the decode once its pixels are taken in.
  // Nothing for a picture whose pixels are held, or that has no bytes to decode, or whose
  // decoding is under way. One wanted soon goes before the decodings asked further ahead.
  void decodeAhead(bool soon = false);
  bool decodingAhead() const { return decoder_ != nullptr; }
  // A decoding ahead no longer wanted: one not started is not, and the pixels of one under way go
  // when it ends.
  void cancelDecodeAhead();
  // Takes in the pixels of a decoding ahead that the thread has finished, without waiting; true
  // once there is no decoding ahead left (surface() then holds the pixels, unless the bytes did
  // not decode).
  bool takeDecodedAhead();
  // While held, the decoded pixels stay when the GPU copy is made (copies are still to be made
  // from them); the last letGo drops the decoded pixels of a picture that has its bytes.
  void holdPixels() { ++holds_; }
  void letGoPixels();
  // Whether the GPU copy for this renderer holds the pixels now.
  bool uploadedTo(const SDL_Renderer* renderer) const { return texture_ && owner_ == renderer && !dirty_; }
  // How often the bytes were decoded (whole, for reading, or ahead, once taken in), and the GPU
  // copy released.
  int decodes() const { return decodes_; }
  std::uint64_t releases() const { return releases_; }

 private:
  TextureData(int w, int h, SDL_Surface* s, bool target);
  void holdSurface(SDL_Surface* s);
  void dropSurface();
  // The decoded pixels of a picture that dropped them, in the process-wide scratch (or its own,
  // when a decode ahead was under way); null when they do not decode.
  const SDL_Surface* scratchPixels() const;
  // Decodes the bytes into the picture's own surface now: waits for a decoding ahead under way, or
  // decodes here.
  void decodeNow();
  void countDecode();
  void decoded(PictureDecoder::Result result);
  std::unique_ptr<PictureDecoder> decoder_;
  int holds_ = 0;
  mutable int decodes_ = 0;
  bool broken_ = false;
  std::uint64_t releases_ = 0;
  struct Derived {
    const void* owner;
    Rectangle region;
    std::shared_ptr<TextureData> picture;
  };
  int width_;
  int height_;
  SDL_Surface* surface_;
  std::shared_ptr<const std::string> encoded_;
  std::vector<Derived> derived_;
  // One bit per pixel, set where the alpha is 255, rows of opaqueWords_ words (encoded pictures),
  // noted at the first decode of any kind (PictureDecoder::opaqueBits).
  void noteOpacity(std::vector<std::uint64_t> bits) const;
  mutable std::vector<std::uint64_t> opaque_;
  mutable int opaqueWords_ = 0;
  mutable bool opacityKnown_ = false;
  SDL_Texture* texture_ = nullptr;
  SDL_Renderer* owner_ = nullptr;
  // The pixel format of the GPU copy.
  std::uint32_t gpuFormat_ = 0;
  bool gpuOpaque_ = false;
  bool renderTarget_;
  bool dirty_ = true;
  std::uint64_t id_;
};

// Counts of live root textures, read by tests and benchmarks.
class TextureStats {
 public:
  static TextureStats& getInstance();
  long liveTextures = 0;
  long long liveBytes = 0;
  // Bytes of the decoded pixels held on our side (the CPU surfaces, those being decoded too), GPU
  // copies apart.
  long long surfaceBytes = 0;
  // Encoded pictures decoded (each decode of the same bytes counts) and their pixels, counted when
  // the pixels are taken in; of those, the pixels decoded on the decoding thread.
  long decodes = 0;
  long long decodedPixels = 0;
  long long decodedPixelsAhead = 0;
  std::uint64_t nextId = 1;
  // Counts changes made to pixels in place (a surface changed, a render target drawn into), so
  // that a frame of the same draws over the same textures can be known to look the same.
  std::uint64_t pixelChanges = 0;
  // Textures holding a GPU copy; all are released before a renderer is destroyed.
  std::unordered_set<TextureData*> gpuResident;
  void releaseAllGpu();

 private:
  TextureStats() = default;
};

}  // namespace engine
