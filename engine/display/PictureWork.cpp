#include "engine/display/PictureWork.h"

#include <algorithm>
#include <utility>

#include "engine/anim/Juggler.h"
#include "engine/display/ColorMatrixFilter.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "engine/display/Texture.h"
#include "engine/display/TextureData.h"

namespace engine {

// Steps the work once per frame on the display list's clock, and drops off it when all is done.
class PictureWorkTicker : public IAnimatable {
 public:
  void advanceTime(double) override { PictureWork::getInstance().step(); }
  bool isFinished() const override { return PictureWork::getInstance().pending() == 0; }
};

namespace {

long long pixelsOf(const TextureData& picture) { return static_cast<long long>(picture.width()) * picture.height(); }

long long pixelsOf(const Texture& texture) {
  return static_cast<long long>(texture.region().width * texture.region().height);
}

}  // namespace

PictureWork& PictureWork::getInstance() {
  static PictureWork instance;
  return instance;
}

void PictureWork::decode(const std::shared_ptr<TextureData>& picture, SDL_Renderer* renderer) {
  if (!picture || !renderer || !picture->hasPixels() || picture->uploadedTo(renderer)) return;
  entryFor(picture).renderer = renderer;
  keepTicking();
}

void PictureWork::decodeSoon(const std::shared_ptr<TextureData>& picture, SDL_Renderer* renderer) {
  if (!picture || !renderer || !picture->hasPixels() || picture->uploadedTo(renderer)) return;
  entryFor(picture).renderer = renderer;
  // First in line, here and on the thread.
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.picture.lock() == picture; });
  if (it != entries_.begin()) {
    Entry e = std::move(*it);
    entries_.erase(it);
    entries_.push_front(std::move(e));
  }
  if (!picture->surface() && !picture->decodingAhead()) picture->decodeAhead(true);
  keepTicking();
}

void PictureWork::decodeWhenMade(std::weak_ptr<const void> owner, std::function<std::shared_ptr<TextureData>()> find,
                                 SDL_Renderer* renderer) {
  if (!find || !renderer || owner.expired()) return;
  awaited_.push_back(Awaited{std::move(owner), std::move(find), renderer});
  keepTicking();
}

void PictureWork::findAwaited() {
  // Moved out first: a picture found is queued, which may ask for more.
  std::vector<Awaited> awaited = std::move(awaited_);
  awaited_.clear();
  for (Awaited& a : awaited) {
    if (a.owner.expired()) continue;
    // A picture made here is not drawn in this frame: it costs the frame's share nothing.
    const long long fresh = fresh_;
    auto picture = a.find();
    fresh_ = fresh;
    if (!picture) {
      awaited_.push_back(std::move(a));
      continue;
    }
    picture->holdPixels();
    found_.push_back(Found{a.owner, picture});
    decodeSoon(picture, a.renderer);
  }
}

void PictureWork::letGoFound(bool all) {
  for (auto it = found_.begin(); it != found_.end();) {
    if (!all && !it->owner.expired()) {
      ++it;
      continue;
    }
    it->picture->letGoPixels();
    it = found_.erase(it);
  }
}

void PictureWork::made(const TextureData& picture) { fresh_ += pixelsOf(picture); }

void PictureWork::decodeShown(const DisplayObject& object, SDL_Renderer* renderer) {
  if (const auto* image = dynamic_cast<const Image*>(&object); image && image->texture())
    decode(image->texture()->root(), renderer);
  if (const auto* box = dynamic_cast<const DisplayObjectContainer*>(&object))
    for (const auto& child : box->children())
      if (child) decodeShown(*child, renderer);
}

void PictureWork::filter(const std::shared_ptr<ColorMatrixFilter>& filter, const std::shared_ptr<Texture>& texture) {
  if (!filter || !texture || !texture->root() || !texture->root()->hasPixels() || filter->prepared(*texture)) return;
  // Pixels at hand (a picture of our own, or one kept decoded) cost only the copy: made now.
  if (texture->root()->surface()) {
    filter->prepare(*texture);
    return;
  }
  Entry& entry = entryFor(texture->root());
  entry.copies.push_back(Copy{filter, texture});
  if (!entry.held) {
    texture->root()->holdPixels();
    entry.held = true;
  }
  keepTicking();
}

PictureWork::Entry& PictureWork::entryFor(const std::shared_ptr<TextureData>& picture) {
  for (Entry& e : entries_)
    if (e.picture.lock() == picture) return e;
  Entry e;
  e.picture = picture;
  e.releases = picture->releases();
  entries_.push_back(std::move(e));
  return entries_.back();
}

void PictureWork::keepTicking() {
  if (!ticker_) ticker_ = std::make_shared<PictureWorkTicker>();
  Juggler::getInstance().add(ticker_);
}

void PictureWork::step() {
  // Pictures made since the last step are likely drawn in their own frame, which decodes them: the
  // share left for work ahead is smaller by them (none, in the frame a screen is built). Decoding
  // ahead costs the frame nothing and goes on.
  long long budget = kFramePixels - std::exchange(fresh_, 0);
  letGoFound(false);
  findAwaited();
  startDecodes();
  // In the order asked; a picture still being decoded lets those after it whose pixels are at
  // hand go on (a picture wanted soon is put first the moment it is asked).
  for (auto it = entries_.begin(); budget > 0 && it != entries_.end();) {
    auto picture = it->picture.lock();
    if (it != entries_.begin() && picture && !picture->surface() && !picture->decodingAhead()) break;
    if (work(*it, budget)) {
      close(*it);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
  startDecodes();
}

PictureWork::Needs PictureWork::needsOf(const Entry& entry, const TextureData& picture) {
  Needs needs;
  // An upload asked for a picture whose owner has let its GPU copy go since is not made again
  // ahead; a frame that draws it still does.
  needs.upload = entry.renderer && picture.releases() == entry.releases && !picture.uploadedTo(entry.renderer);
  for (const Copy& c : entry.copies) {
    auto filter = c.filter.lock();
    auto texture = c.texture.lock();
    needs.copies = needs.copies || (filter && texture && !filter->prepared(*texture));
  }
  return needs;
}

void PictureWork::startDecodes() {
  int ahead = 0;
  for (const Entry& e : entries_) {
    if (ahead == kDecodesAhead) return;
    auto picture = e.picture.lock();
    if (!picture || picture->surface() || !picture->hasPixels() || !needsOf(e, *picture).any()) continue;
    picture->decodeAhead();
    ++ahead;
  }
}

bool PictureWork::work(Entry& entry, long long& budget) {
  auto picture = entry.picture.lock();
  if (!picture) return true;
  const Needs needs = needsOf(entry, *picture);
  if (!needs.any()) {
    // Nothing left to make from a decoding started for this entry: its pixels are not kept.
    picture->cancelDecodeAhead();
    return true;
  }
  if (!picture->surface()) {
    picture->decodeAhead();
    if (!picture->takeDecodedAhead()) return false;
    // Bytes that turned out not to decode leave nothing to make.
    if (!picture->surface()) return true;
  }
  for (const Copy& c : entry.copies) {
    auto filter = c.filter.lock();
    auto texture = c.texture.lock();
    if (!filter || !texture || filter->prepared(*texture)) continue;
    if (budget <= 0) return false;
    filter->prepare(*texture);
    budget -= pixelsOf(*texture);
  }
  if (needs.upload) {
    picture->sdlTexture(entry.renderer);
    // An upload copies the pixels once, a fraction of what a filtered copy costs a pixel.
    budget -= pixelsOf(*picture) / 4;
  }
  return true;
}

void PictureWork::close(Entry& entry) {
  if (!entry.held) return;
  if (auto picture = entry.picture.lock()) picture->letGoPixels();
}

void PictureWork::forgetRenderers() {
  for (Entry& e : entries_) e.renderer = nullptr;
  awaited_.clear();
  letGoFound(true);
}

}  // namespace engine
