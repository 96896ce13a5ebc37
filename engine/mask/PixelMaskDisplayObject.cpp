/*
 * Shows its children through a mask by baking both into one picture. rebuild draws children and
 * mask into two textures of equal size, reads them back, combines their alphas on the CPU and
 * keeps the result in cache_. render draws that picture again until dirty_, animated_ or a changed
 * area calls for a new one, and hitTest looks at the mask pixels of the last bake. With no
 * renderer, the mask's bounds serve as a clip rectangle instead. The collector callback and
 * dispose give memory back through releaseCache, which sets dirty_ so that a later render bakes
 * afresh.
 */
#include "engine/mask/PixelMaskDisplayObject.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/display/Painter.h"
#include "engine/display/TextureData.h"
#include "engine/gc/TextureCollector.h"

namespace engine {

namespace {

// Limit in pixels on each side of the baked picture; pictureArea cuts a larger area at its right
// and bottom.
constexpr int kMaxSide = 4096;

// Reads a render texture back as RGBA bytes. SDL's blending leaves premultiplied colour in a
// target that started transparent.
bool readBack(RenderTexture& rt, std::vector<std::uint8_t>& out) {
  SDL_Renderer* r = RenderTexture::renderer();
  if (!r) return false;
  const auto& root = rt.texture()->root();
  SDL_Texture* t = root->sdlTexture(r);
  if (!t) return false;
  out.resize(static_cast<std::size_t>(root->width()) * root->height() * 4);
  // SDL reads pixels from the current render target, so the texture is made the target for the
  // read. The old target is put back even when the read fails, or later drawing would land in this
  // texture.
  SDL_Texture* old = SDL_GetRenderTarget(r);
  SDL_SetRenderTarget(r, t);
  const bool ok =
      SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, out.data(), root->width() * 4) == 0;
  SDL_SetRenderTarget(r, old);
  return ok;
}

// A render texture of exactly w by h, kept when the size has not changed.
RenderTexture& targetOf(std::unique_ptr<RenderTexture>& rt, int w, int h) {
  if (!rt || rt->texture()->root()->width() != w || rt->texture()->root()->height() != h)
    rt = std::make_unique<RenderTexture>(w, h);
  return *rt;
}

}  // namespace

PixelMaskDisplayObject::PixelMaskDisplayObject() {
  // ADDED and REMOVED bubble, so these hear changes anywhere below.
  added_ = addEventListener(Event::ADDED, [this](Event&) { dirty_ = true; });
  removed_ = addEventListener(Event::REMOVED, [this](Event&) { dirty_ = true; });
  collector_ = TextureCollector::getInstance().addCache([this](CollectReport& report) {
    // On stage the picture would be needed again at the next draw, so only an object off the stage
    // gives it up.
    if (isOnStage()) return;
    const std::size_t bytes = releaseCache();
    if (bytes == 0) return;
    report.cacheEntries++;
    report.cacheBytes += static_cast<long long>(bytes);
  });
}

PixelMaskDisplayObject::~PixelMaskDisplayObject() = default;

// The mask is placed by its own matrix in this object's coordinates. Null is allowed and makes
// render draw the children unmasked.
void PixelMaskDisplayObject::setMask(DisplayObjectPtr mask) {
  mask_ = std::move(mask);
  dirty_ = true;
}

void PixelMaskDisplayObject::setInverted(bool inverted) {
  if (inverted != inverted_) inverted_ = inverted, dirty_ = true;
}

// While set, each masked render with a renderer bakes again. It serves changes that neither the
// ADDED and REMOVED events nor the picture area reveal.
void PixelMaskDisplayObject::setAnimated(bool animated) {
  animated_ = animated;
  dirty_ = true;
}

std::size_t PixelMaskDisplayObject::releaseCache() {
  std::size_t bytes = 0;
  if (contentTarget_) bytes += contentTarget_->texture()->root()->byteSize();
  if (maskTarget_) bytes += maskTarget_->texture()->root()->byteSize();
  // The picture is freed only if nobody else kept it.
  if (cache_ && cache_.use_count() == 1 && cache_->root().use_count() == 1) bytes += cache_->root()->byteSize();
  // The sizes are summed above because they cannot be read after these resets. Emptying
  // maskPixels_ also sends hitTest back to the mask's bounds until the next bake.
  cache_.reset();
  contentTarget_.reset();
  maskTarget_.reset();
  contentPixels_ = {};
  maskPixels_ = {};
  dirty_ = true;
  return bytes;
}

Rectangle PixelMaskDisplayObject::maskBounds() const {
  if (!mask_) return {};
  return mask_->transformationMatrix().transformRect(mask_->getBounds(mask_.get()));
}

Rectangle PixelMaskDisplayObject::pictureArea() const {
  if (numChildren() == 0) return {};
  // The base version is named because this class's own getBounds already cuts by the mask. An
  // inverted mask can leave content visible outside its bounds, so the full bounds of the children
  // are kept for it.
  Rectangle a = DisplayObjectContainer::getBounds(this);
  if (!inverted_) a = a.intersection(maskBounds());
  if (a.empty()) return {};
  // Rounded outwards to whole pixels so that partly covered edges are kept: a span from 10.3 to
  // 20.6 starts at 10 and is 21 - 10 = 11 wide.
  const float x0 = std::floor(a.x), y0 = std::floor(a.y);
  const float w = std::min(std::ceil(a.right()) - x0, static_cast<float>(kMaxSide));
  const float h = std::min(std::ceil(a.bottom()) - y0, static_cast<float>(kMaxSide));
  return {x0, y0, w, h};
}

Rectangle PixelMaskDisplayObject::getBounds(const DisplayObject* target) const {
  if (!mask_ || inverted_) return DisplayObjectContainer::getBounds(target);
  Rectangle own = DisplayObjectContainer::getBounds(this).intersection(maskBounds());
  return getTransformationMatrix(target).transformRect(own);
}

DisplayObject* PixelMaskDisplayObject::hitTest(Point local) {
  if (!visible() || !touchable()) return nullptr;
  if (mask_) {
    const Rectangle& a = cacheArea_;
    // Before the first bake and after releaseCache there are no pixels, so the mask's bounds
    // decide: a plain mask rejects points outside them, an inverted one those inside.
    if (!maskPixels_.empty() && cache_) {
      // The mask's own pixels as last drawn decide, not its bounds.
      int alpha = 0;
      if (a.contains(local.x, local.y)) {
        const int px = static_cast<int>(local.x - a.x), py = static_cast<int>(local.y - a.y);
        // Rows of RGBA, alpha last. With the area at (10, 20) and 100 wide, the point (12.5, 21.2)
        // is pixel (2, 1), so its alpha is at (1 * 100 + 2) * 4 + 3 = 411.
        alpha = maskPixels_[(static_cast<std::size_t>(py) * static_cast<int>(a.width) + px) * 4 + 3];
      } else if (!inverted_) {
        return nullptr;
      }
      // Any visibility counts as a hit. Outside the area alpha stays 0, which an inverted mask
      // turns into 255.
      if ((inverted_ ? 255 - alpha : alpha) == 0) return nullptr;
    } else if (maskBounds().contains(local.x, local.y) == inverted_) {
      return nullptr;
    }
  }
  return DisplayObjectContainer::hitTest(local);
}

void PixelMaskDisplayObject::render(Painter& painter, const Matrix& toStage, float alpha) {
  // rebuild draws this same object into the content texture with contentPass_ set; without this
  // branch that draw would start another bake and recurse.
  if (contentPass_ || !mask_) {
    renderChildren(painter, toStage, alpha);
    return;
  }
  if (!RenderTexture::renderer()) {
    renderClipped(painter, toStage, alpha);
    return;
  }
  const Rectangle area = pictureArea();
  if (area.empty()) return;
  if (dirty_ || animated_ || !cache_ || !(area == cacheArea_)) {
    // What this painter holds must reach its target before the render target changes.
    painter.flush();
    if (!rebuild(area)) {
      // dirty_ stays set after a failed bake, so nothing is shown this time and the next render
      // tries again.
      cache_.reset();
      return;
    }
    dirty_ = false;
    cacheArea_ = area;
  }
  QuadColors white;
  // The picture is baked in local coordinates at full alpha. Position and fading are applied here,
  // so changing them alone needs no new bake.
  painter.drawQuad(cache_.get(), toStage, area.x, area.y, area.right(), area.bottom(), white, alpha);
}

void PixelMaskDisplayObject::renderClipped(Painter& painter, const Matrix& toStage, float alpha) {
  // A clip rectangle cannot cut a hole, so without a renderer an inverted mask has no effect.
  if (inverted_) {
    renderChildren(painter, toStage, alpha);
    return;
  }
  painter.pushClip(toStage.transformRect(maskBounds()));
  if (!painter.clipEmpty()) renderChildren(painter, toStage, alpha);
  painter.popClip();
}

bool PixelMaskDisplayObject::rebuild(const Rectangle& area) {
  const int w = static_cast<int>(area.width), h = static_cast<int>(area.height);
  // Moves the area's top left corner to pixel (0, 0) of both textures, so one index addresses the
  // same spot in content and mask.
  const Matrix shift{1, 0, 0, 1, -area.x, -area.y};

  RenderTexture& content = targetOf(contentTarget_, w, h);
  content.clear(0, 0);
  contentPass_ = true;
  content.draw(*this, shift, 1.0f);
  contentPass_ = false;

  RenderTexture& maskRt = targetOf(maskTarget_, w, h);
  maskRt.clear(0, 0);
  maskRt.draw(*mask_, mask_->transformationMatrix().then(shift), mask_->alpha());

  if (!readBack(content, contentPixels_) || !readBack(maskRt, maskPixels_)) return false;

  // Straight alpha for the picture; its colour is the content's, its alpha the content's times
  // the mask's (or the mask's complement).
  auto& px = contentPixels_;
  for (std::size_t i = 0; i < px.size(); i += 4) {
    const int ca = px[i + 3];
    const int ma = maskPixels_[i + 3];
    const int keep = inverted_ ? 255 - ma : ma;
    // Rounded product of two 0 to 255 alphas: content 200 with keep 128 gives (25600 + 127) / 255
    // = 100.
    const int a = (ca * keep + 127) / 255;
    if (a == 0 || ca == 0) {
      px[i] = px[i + 1] = px[i + 2] = px[i + 3] = 0;
      continue;
    }
    // Divides by the content's alpha, not the new one, since that is what the colour was
    // multiplied by: 100 at alpha 200 becomes (25500 + 100) / 200 = 128. The cap holds values that
    // rounding pushed above their alpha.
    for (int k = 0; k < 3; ++k) px[i + k] = static_cast<std::uint8_t>(std::min(255, (px[i + k] * 255 + ca / 2) / ca));
    px[i + 3] = static_cast<std::uint8_t>(a);
  }

  rebuilds_++;
  if (cache_ && cache_->root()->width() == w && cache_->root()->height() == h && cache_->root()->surface()) {
    // A picture of the same size is overwritten in place, so the Texture object stays the same.
    // Rows are copied one by one because the surface's pitch may be larger than w * 4.
    SDL_Surface* s = cache_->root()->surface();
    for (int y = 0; y < h; ++y)
      std::copy_n(px.data() + static_cast<std::size_t>(y) * w * 4, static_cast<std::size_t>(w) * 4,
                  static_cast<std::uint8_t*>(s->pixels) + static_cast<std::size_t>(y) * s->pitch);
    cache_->root()->markDirty();
    return true;
  }
  cache_ = Texture::fromPixels(w, h, px.data());
  return cache_ != nullptr;
}

void PixelMaskDisplayObject::dispose() {
  // The mask is held in its own member, so it is disposed here apart from the container's own
  // dispose. Disconnecting afterwards ends the collector's calls into this object.
  if (mask_) mask_->dispose();
  releaseCache();
  collector_.disconnect();
  DisplayObjectContainer::dispose();
}

}  // namespace engine
