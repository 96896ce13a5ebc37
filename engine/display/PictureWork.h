#pragma once
// Picture work done ahead of the frames that need it: the pictures a screen will show soon, made
// to be decoded later, are decoded on the decoding thread (PictureDecoder), a few at a time in the
// order asked, and uploaded; the filtered copies it will draw are made from those pixels while
// they are at hand, grouped by picture, so a picture is decoded once for all its copies and its
// decoded pixels go as soon as they are made. Uploads and copies are made on the main thread, a
// share per frame.
// A frame that needs a picture or a copy before its turn does that part itself (the same pixels),
// waiting for a decoding under way; what is left goes on. The display list's clock runs it each
// frame while work waits.
//
//   auto& work = engine::PictureWork::getInstance();
//   work.decodeShown(*panel, renderer);  // a screen built under its cover, drawn in a few frames
//   work.filter(grey, faceTexture);      // to be drawn grey later

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

struct SDL_Renderer;

namespace engine {

class ColorMatrixFilter;
class DisplayObject;
class PictureWorkTicker;
class Texture;
class TextureData;

class PictureWork {
 public:
  static PictureWork& getInstance();
  PictureWork(const PictureWork&) = delete;
  PictureWork& operator=(const PictureWork&) = delete;

  // Pixels filtered or uploaded per frame at most, besides what the frame's own drawing needs (an
  // upload counts a quarter of its pixels).
  static constexpr long long kFramePixels = 512 * 1024;
  // Pictures decoded ahead of their turn at most: the thread always has the next one, and few
  // decoded pixels wait.
  static constexpr int kDecodesAhead = 2;

  // The picture, made from its bytes, is decoded and uploaded to the renderer ahead.
  void decode(const std::shared_ptr<TextureData>& picture, SDL_Renderer* renderer);
  // The same for a picture a frame is about to show: its decoding goes before the others, started
  // now, so that it runs beside the frame's own work (a frame that draws it before it is done waits
  // for it, or decodes it itself when the thread has not started on it).
  void decodeSoon(const std::shared_ptr<TextureData>& picture, SDL_Renderer* renderer);
  // A picture on its way (its bytes still loading): `find` is asked each frame until it gives the
  // picture, which is then decoded soon, or until `owner` goes. Its decoded pixels stay until
  // `owner` goes, so that copies asked of it then (a tint) are made from them.
  void decodeWhenMade(std::weak_ptr<const void> owner, std::function<std::shared_ptr<TextureData>()> find,
                      SDL_Renderer* renderer);
  // The same for the pictures of every image under `object` (a screen built, not drawn yet).
  void decodeShown(const DisplayObject& object, SDL_Renderer* renderer);
  // The filter's copy of the texture's region is made ahead, with the other work on its picture.
  void filter(const std::shared_ptr<ColorMatrixFilter>& filter, const std::shared_ptr<Texture>& texture);
  // A picture made to be decoded later: the frame that made it is likely to draw it, and decode it
  // then, so it counts against that frame's share.
  void made(const TextureData& picture);
  // One frame's share.
  void step();
  std::size_t pending() const { return entries_.size() + awaited_.size() + found_.size(); }
  // Renderers are going away: nothing more is uploaded to them.
  void forgetRenderers();

 private:
  PictureWork() = default;
  struct Copy {
    std::weak_ptr<ColorMatrixFilter> filter;
    std::weak_ptr<Texture> texture;
  };
  struct Entry {
    std::weak_ptr<TextureData> picture;
    SDL_Renderer* renderer = nullptr;
    std::vector<Copy> copies;
    // A picture let go (its GPU copy released) since it was queued is not uploaded again ahead.
    std::uint64_t releases = 0;
    bool held = false;
  };
  Entry& entryFor(const std::shared_ptr<TextureData>& picture);
  // What the entry still asks of its picture.
  struct Needs {
    bool upload = false;
    bool copies = false;
    bool any() const { return upload || copies; }
  };
  static Needs needsOf(const Entry& entry, const TextureData& picture);
  void startDecodes();
  // Works on the first entry within the budget; false when its picture is still being decoded or
  // copies are left for the next frame.
  bool work(Entry& entry, long long& budget);
  void close(Entry& entry);
  void keepTicking();
  void findAwaited();
  void letGoFound(bool all);
  struct Awaited {
    std::weak_ptr<const void> owner;
    std::function<std::shared_ptr<TextureData>()> find;
    SDL_Renderer* renderer = nullptr;
  };
  std::vector<Awaited> awaited_;
  struct Found {
    std::weak_ptr<const void> owner;
    std::shared_ptr<TextureData> picture;
  };
  // Pictures found for an owner still there, their pixels held.
  std::vector<Found> found_;
  std::deque<Entry> entries_;
  long long fresh_ = 0;
  std::shared_ptr<PictureWorkTicker> ticker_;
};

}  // namespace engine
