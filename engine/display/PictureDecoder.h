#pragma once
// Decodes an encoded picture (png, jpg) into an RGBA32 surface. An 8-bit RGB or RGBA png that is
// not interlaced (as every picture of the art is) can be decoded a few rows at a time, so that a
// big atlas is spread over several frames; any other picture is decoded whole by its first step.
// Either way the pixels are those SDL_image gives for the same bytes.
//
//   PictureDecoder decoder(bytes);            // reads the header only
//   while (!decoder.done()) decoder.step(64);
//   SDL_Surface* s = decoder.take();          // null if the bytes were not a picture

#include <memory>
#include <optional>
#include <string_view>

struct SDL_Surface;

namespace engine {

class PictureDecoder {
 public:
  struct Size {
    int width;
    int height;
  };
  // The size a png's header gives, without decoding; nothing for other bytes or a size no
  // surface could hold.
  static std::optional<Size> pngSize(std::string_view bytes);
  // The whole picture now; null when the bytes are not a picture.
  static SDL_Surface* decodeWhole(std::string_view bytes);

  // The bytes must outlive the decoder.
  explicit PictureDecoder(std::string_view bytes);
  ~PictureDecoder();
  PictureDecoder(const PictureDecoder&) = delete;
  PictureDecoder& operator=(const PictureDecoder&) = delete;

  // Decodes up to `rows` more rows (at least one): all of a picture that is not decoded in steps.
  void step(int rows);
  bool done() const { return done_; }
  // The rows decoded so far, and the surface they are in (owned by the decoder until taken).
  int rowsDone() const { return row_; }
  const SDL_Surface* surface() const { return surface_; }
  // The decoded picture, once done; null when the bytes were not a picture. Ownership passes to the
  // caller.
  SDL_Surface* take();

 private:
  struct Png;
  void start();
  void fail();
  std::string_view bytes_;
  std::unique_ptr<Png> png_;
  SDL_Surface* surface_ = nullptr;
  int row_ = 0;
  bool done_ = false;
};

}  // namespace engine
