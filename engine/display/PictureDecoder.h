#pragma once
// Decodes an encoded picture (png, jpg) into an RGBA32 surface with SDL_image. A decoding asked
// ahead runs on a decoding thread, one picture after another in the order asked (those wanted
// soon first, with a second thread of their own), so that a big atlas costs the frames nothing;
// whoever needs the pixels before it is done waits for it, or decodes the bytes itself when no
// thread has started on them. Either way the pixels are those SDL_image gives for the bytes.
//
//   PictureDecoder decoder(bytes);          // queued for the decoding thread
//   if (decoder.done()) ...                 // without waiting
//   PictureDecoder::Result r = decoder.take();  // waits, or decodes here; r.surface null if not a picture

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
  // The whole picture now, on the calling thread; null when the bytes are not a picture.
  static SDL_Surface* decodeWhole(std::string_view bytes);
  // One bit per pixel, set where the alpha is 255, rows of (width + 63) / 64 words.
  static std::vector<std::uint64_t> opaqueBits(const SDL_Surface* surface);

  struct Result {
    // Owned by the taker; null when the bytes were not a picture.
    SDL_Surface* surface = nullptr;
    // opaqueBits of the surface, found where it was decoded.
    std::vector<std::uint64_t> opaque;
    // Decoded on the decoding thread (not by the taker).
    bool ahead = false;
  };

  // The picture and its opacity decoded now, on the calling thread.
  static Result decode(std::string_view bytes);

  // Queues the bytes for the decoding thread, which holds them until it is done with them. A
  // picture wanted soon (a frame will show it) goes before those asked further ahead.
  explicit PictureDecoder(std::shared_ptr<const std::string> bytes, bool soon = false);
  // A decoding under way finishes on its thread, which then frees its pixels; one not started is
  // never started.
  ~PictureDecoder();
  PictureDecoder(const PictureDecoder&) = delete;
  PictureDecoder& operator=(const PictureDecoder&) = delete;

  // Whether the decoding thread has finished; never waits.
  bool done() const;
  // The decoded picture: waits for the decoding under way, or decodes the bytes on the calling
  // thread when the decoding thread has not started on them. Once only.
  Result take();

  // Waits until the decoding thread has nothing queued nor under way: tests, which run on the
  // fixed clock, give it all the time it needs between frames this way.
  static void waitUntilIdle();

 private:
  struct Queue;
  struct Job;
  class Thread;
  std::shared_ptr<Job> job_;
};

}  // namespace engine
