#include "engine/runtime/FrameRecorder.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/display/TextureData.h"
#include "engine/display/UprightCopy.h"

namespace engine {

namespace {
// More separate rectangles than this cost more in draw calls than the pixels they spare.
constexpr std::size_t kMaxRects = 24;
// Rectangles this close are drawn as one.
constexpr int kJoin = 8;

bool touches(const SDL_Rect& a, const SDL_Rect& b, int gap) {
  return a.x - gap < b.x + b.w && b.x - gap < a.x + a.w && a.y - gap < b.y + b.h && b.y - gap < a.y + a.h;
}

bool inside(const SDL_Rect& inner, const SDL_Rect& outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

SDL_Rect unite(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect r;
  SDL_UnionRect(&a, &b, &r);
  return r;
}

// Joins rectangles that overlap or nearly touch, until none do; more than most become their bounds.
void merge(std::vector<SDL_Rect>& rects, std::size_t most = kMaxRects) {
  bool joined = true;
  while (joined) {
    joined = false;
    for (std::size_t i = 0; i < rects.size() && !joined; ++i)
      for (std::size_t j = i + 1; j < rects.size(); ++j)
        if (touches(rects[i], rects[j], kJoin)) {
          rects[i] = unite(rects[i], rects[j]);
          rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
          joined = true;
          break;
        }
  }
  if (rects.size() > most) {
    SDL_Rect all = rects.front();
    for (const auto& r : rects) all = unite(all, r);
    rects.assign(1, all);
  }
}
// The software backend draws an untinted upright quad of whole texels as a copy of its source
// rectangle; a copy whose source and destination differ in size is scaled.
bool scaledCopy(const TextureData* texture, const SDL_Vertex* q) {
  if (!texture) return false;
  const SDL_Vertex &tl = q[0], &tr = q[1], &bl = q[2], &br = q[3];
  if (tl.position.y != tr.position.y || bl.position.y != br.position.y || tl.position.x != bl.position.x ||
      tr.position.x != br.position.x)
    return false;
  if (tl.tex_coord.y != tr.tex_coord.y || bl.tex_coord.y != br.tex_coord.y || tl.tex_coord.x != bl.tex_coord.x ||
      tr.tex_coord.x != br.tex_coord.x)
    return false;
  // Taken as scaled whenever the sizes are not exactly one texel to one pixel.
  const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
  const float sw = (tr.tex_coord.x - tl.tex_coord.x) * w, sh = (bl.tex_coord.y - tl.tex_coord.y) * h;
  return std::fabs((tr.position.x - tl.position.x) - sw) > 1e-3f || std::fabs((bl.position.y - tl.position.y) - sh) > 1e-3f;
}

// Hands draws on to the SDL backend cut to one rectangle: the quad's own clip, as that backend
// sets it, meets the rectangle.
class InsideBackend : public RenderBackend {
 public:
  InsideBackend(RenderBackend& inner, const SDL_Rect& rect) : inner_(inner), rect_(rect) {}
  void draw(TextureData* texture, const SDL_Vertex* vertices, int numVertices, const int* indices, int numIndices,
            BlendMode mode, const Rectangle* clip) override {
    SDL_Rect r = rect_;
    if (clip) {
      const SDL_Rect own{static_cast<int>(std::floor(clip->x)), static_cast<int>(std::floor(clip->y)),
                         static_cast<int>(std::ceil(clip->width)), static_cast<int>(std::ceil(clip->height))};
      if (own.w <= 0 || own.h <= 0 || !SDL_IntersectRect(&own, &rect_, &r)) return;
    }
    const Rectangle cut{static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w),
                        static_cast<float>(r.h)};
    inner_.draw(texture, vertices, numVertices, indices, numIndices, mode, &cut);
  }

 private:
  RenderBackend& inner_;
  SDL_Rect rect_;
};
}  // namespace

// How the software path copies the quad: SDL's software renderer cuts a copy's destination
// corner and size to whole pixels (towards zero), and draws the same pixels for the same whole
// rectangles.
FrameRecorder::Drawn FrameRecorder::drawnForm(const TextureData* texture, const SDL_Vertex* q) {
  FrameRecorder::Drawn d{};
  SDL_FRect dst;
  constexpr float kFar = 1e6f;
  if (!uprightCopy(texture, q, d.src, dst) || !(std::fabs(dst.x) < kFar) || !(std::fabs(dst.y) < kFar) ||
      !(dst.w < kFar) || !(dst.h < kFar))
    return FrameRecorder::Drawn{};
  d.x = static_cast<int>(dst.x), d.y = static_cast<int>(dst.y);
  d.w = static_cast<int>(dst.w), d.h = static_cast<int>(dst.h);
  d.exact = (dst.x == std::floor(dst.x) ? 1 : 0) | (dst.y == std::floor(dst.y) ? 2 : 0) |
            (dst.w == static_cast<float>(d.src.w) ? 4 : 0) | (dst.h == static_cast<float>(d.src.h) ? 8 : 0);
  d.alpha = q[0].color.a;
  return d;
}

void FrameRecorder::beginFrame(int width, int height, std::uint32_t clearColor) {
  width_ = width;
  height_ = height;
  clear_ = clearColor;
  pixelChanges_ = TextureStats::getInstance().pixelChanges;
  irregular_ = false;
  calls_.clear();
  vertices_.clear();
  indices_.clear();
  quadCall_.clear();
  quadBounds_.clear();
  drawn_.clear();
}

void FrameRecorder::draw(TextureData* texture, const SDL_Vertex* vertices, int numVertices, const int* indices,
                         int numIndices, BlendMode mode, const Rectangle* clip) {
  Call c{texture,          texture ? texture->id() : 0,
         static_cast<int>(vertices_.size()), numVertices,
         static_cast<int>(indices_.size()),  numIndices,
         mode,             clip != nullptr,
         clip ? *clip : Rectangle{}};
  calls_.push_back(c);
  vertices_.insert(vertices_.end(), vertices, vertices + numVertices);
  indices_.insert(indices_.end(), indices, indices + numIndices);
  if (numVertices % 4 != 0 || numIndices != numVertices / 4 * 6) {
    irregular_ = true;
    return;
  }
  for (int q = 0; q < numIndices / 6 && !irregular_; ++q) {
    const int* p = indices + q * 6;
    const int b = q * 4;
    irregular_ = p[0] != b || p[1] != b + 1 || p[2] != b + 2 || p[3] != b + 1 || p[4] != b + 3 || p[5] != b + 2;
  }
  // The pixels a quad can touch: its corners' bounds, a pixel wider for rounding, cut by the clip
  // as the backend sets it, and by the stage.
  SDL_Rect limit{0, 0, width_, height_};
  if (clip) {
    const SDL_Rect r{static_cast<int>(std::floor(clip->x)), static_cast<int>(std::floor(clip->y)),
                     static_cast<int>(std::ceil(clip->width)), static_cast<int>(std::ceil(clip->height))};
    if (!SDL_IntersectRect(&limit, &r, &limit)) limit = SDL_Rect{0, 0, 0, 0};
  }
  const int call = static_cast<int>(calls_.size()) - 1;
  for (int q = 0; q < numVertices; q += 4) {
    const SDL_Vertex* v = vertices + q;
    float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
    for (int k = 1; k < 4; ++k) {
      x0 = std::min(x0, v[k].position.x), x1 = std::max(x1, v[k].position.x);
      y0 = std::min(y0, v[k].position.y), y1 = std::max(y1, v[k].position.y);
    }
    SDL_Rect b{0, 0, 0, 0};
    if (std::isfinite(x0) && std::isfinite(x1) && std::isfinite(y0) && std::isfinite(y1)) {
      const float lo = -1e6f, hi = 1e6f;
      const int ix0 = static_cast<int>(std::floor(std::clamp(x0, lo, hi))) - 1;
      const int iy0 = static_cast<int>(std::floor(std::clamp(y0, lo, hi))) - 1;
      const int ix1 = static_cast<int>(std::ceil(std::clamp(x1, lo, hi))) + 1;
      const int iy1 = static_cast<int>(std::ceil(std::clamp(y1, lo, hi))) + 1;
      const SDL_Rect r{ix0, iy0, ix1 - ix0, iy1 - iy0};
      if (!SDL_IntersectRect(&r, &limit, &b)) b = SDL_Rect{0, 0, 0, 0};
    }
    quadCall_.push_back(call);
    quadBounds_.push_back(b);
    if (asDrawn_) drawn_.push_back(drawnForm(texture, v));
  }
}

bool FrameRecorder::sameAs(const FrameRecorder& o) const {
  // Pixels changed in place since the other frame (or during this one) make it another picture.
  if (width_ != o.width_ || height_ != o.height_ || clear_ != o.clear_ || pixelChanges_ != o.pixelChanges_ ||
      TextureStats::getInstance().pixelChanges != pixelChanges_ || calls_.size() != o.calls_.size() ||
      vertices_.size() != o.vertices_.size() || indices_.size() != o.indices_.size())
    return false;
  for (std::size_t i = 0; i < calls_.size(); ++i) {
    const Call& a = calls_[i];
    const Call& b = o.calls_[i];
    // Ids, not addresses: a texture freed and another made at the same address is not the same.
    if (a.textureId != b.textureId || a.numVertices != b.numVertices || a.numIndices != b.numIndices ||
        a.mode != b.mode || a.hasClip != b.hasClip || (a.hasClip && !(a.clip == b.clip)))
      return false;
  }
  if (asDrawn_ && o.asDrawn_ && !irregular_ && !o.irregular_) {
    for (int q = 0; q < quads(); ++q)
      if (!sameQuad(q, o, q)) return false;
    return true;
  }
  return std::memcmp(vertices_.data(), o.vertices_.data(), vertices_.size() * sizeof(SDL_Vertex)) == 0 &&
         std::memcmp(indices_.data(), o.indices_.data(), indices_.size() * sizeof(int)) == 0;
}

void FrameRecorder::replay(RenderBackend& backend) const {
  backend.beginFrame(width_, height_, clear_);
  for (const Call& c : calls_)
    backend.draw(c.texture, vertices_.data() + c.firstVertex, c.numVertices, indices_.data() + c.firstIndex,
                 c.numIndices, c.mode, c.hasClip ? &c.clip : nullptr);
  backend.endFrame();
}

bool FrameRecorder::sameQuad(int q, const FrameRecorder& o, int oq) const {
  const Call& a = calls_[static_cast<std::size_t>(quadCall_[static_cast<std::size_t>(q)])];
  const Call& b = o.calls_[static_cast<std::size_t>(o.quadCall_[static_cast<std::size_t>(oq)])];
  if (a.textureId != b.textureId || a.mode != b.mode ||
      a.hasClip != b.hasClip || (a.hasClip && !(a.clip == b.clip)))
    return false;
  if (asDrawn_ && o.asDrawn_) {
    const Drawn& d = drawn_[static_cast<std::size_t>(q)];
    const Drawn& od = o.drawn_[static_cast<std::size_t>(oq)];
    if (d.src.w > 0 && od.src.w > 0) return d == od;
  }
  return std::memcmp(vertices_.data() + q * 4, o.vertices_.data() + oq * 4, 4 * sizeof(SDL_Vertex)) == 0;
}

int FrameRecorder::sharedTail(const FrameRecorder& shown) const {
  if (width_ != shown.width_ || height_ != shown.height_ || clear_ != shown.clear_ || irregular_ ||
      shown.irregular_ || pixelChanges_ != shown.pixelChanges_ ||
      TextureStats::getInstance().pixelChanges != pixelChanges_)
    return 0;
  const int n = quads(), m = shown.quads();
  int tail = 0;
  while (tail < n && tail < m && sameQuad(n - 1 - tail, shown, m - 1 - tail)) ++tail;
  return tail;
}

void FrameRecorder::replayQuads(RenderBackend& backend, int first, int last) const {
  for (const Call& c : calls_) {
    const int q0 = std::max(first, c.firstVertex / 4), q1 = std::min(last, (c.firstVertex + c.numVertices) / 4);
    if (q1 <= q0) continue;
    backend.draw(c.texture, vertices_.data() + q0 * 4, (q1 - q0) * 4, indices_.data() + c.firstIndex, (q1 - q0) * 6,
                 c.mode, c.hasClip ? &c.clip : nullptr);
  }
}

bool FrameRecorder::blendsNormallyFrom(int first, bool unblended) const {
  for (int q = std::max(first, 0); q < quads(); ++q) {
    const BlendMode mode = calls_[static_cast<std::size_t>(quadCall_[static_cast<std::size_t>(q)])].mode;
    if (mode != BlendMode::Normal && mode != BlendMode::Auto && !(unblended && mode == BlendMode::None)) return false;
  }
  return true;
}

int FrameRecorder::fadingQuad(const FrameRecorder& o) const {
  if (width_ != o.width_ || height_ != o.height_ || clear_ != o.clear_ || irregular_ || o.irregular_ ||
      pixelChanges_ != o.pixelChanges_ || TextureStats::getInstance().pixelChanges != pixelChanges_ ||
      calls_.size() != o.calls_.size() || vertices_.size() != o.vertices_.size() ||
      indices_.size() != o.indices_.size() ||
      std::memcmp(indices_.data(), o.indices_.data(), indices_.size() * sizeof(int)) != 0)
    return -1;
  for (std::size_t i = 0; i < calls_.size(); ++i) {
    const Call& a = calls_[i];
    const Call& b = o.calls_[i];
    if (a.textureId != b.textureId || a.numVertices != b.numVertices || a.numIndices != b.numIndices ||
        a.mode != b.mode || a.hasClip != b.hasClip || (a.hasClip && !(a.clip == b.clip)))
      return -1;
  }
  int fading = -1;
  for (int q = 0; q < quads(); ++q) {
    const SDL_Vertex* v = vertices_.data() + static_cast<std::size_t>(q) * 4;
    const SDL_Vertex* w = o.vertices_.data() + static_cast<std::size_t>(q) * 4;
    if (std::memcmp(v, w, 4 * sizeof(SDL_Vertex)) == 0) continue;
    if (fading >= 0) return -1;
    for (int k = 0; k < 4; ++k) {
      SDL_Vertex a = v[k], b = w[k];
      if (a.color.a != v[0].color.a || b.color.a != w[0].color.a) return -1;
      a.color.a = b.color.a = 0;
      if (std::memcmp(&a, &b, sizeof(SDL_Vertex)) != 0) return -1;
    }
    fading = q;
  }
  if (fading < 0) return -1;
  const BlendMode mode = calls_[static_cast<std::size_t>(quadCall_[static_cast<std::size_t>(fading)])].mode;
  return mode == BlendMode::Normal || mode == BlendMode::Auto ? fading : -1;
}

void FrameRecorder::setQuadAlpha(int q, Uint8 alpha) {
  for (int k = 0; k < 4; ++k) vertices_[static_cast<std::size_t>(q) * 4 + static_cast<std::size_t>(k)].color.a = alpha;
}

bool FrameRecorder::damageAgainst(const FrameRecorder& shown, bool wholeScaledCopies,
                                  std::vector<SDL_Rect>& out) const {
  out.clear();
  if (width_ != shown.width_ || height_ != shown.height_ || clear_ != shown.clear_ || irregular_ ||
      shown.irregular_ || pixelChanges_ != shown.pixelChanges_ ||
      TextureStats::getInstance().pixelChanges != pixelChanges_)
    return false;
  // A pixel looks the same in both frames when the same quads cover it in the same order. Quads
  // the frames share at their start and end, and quads at the same place in between when both
  // have as many, are kept; every other quad damages its bounds in the frame that draws it.
  const int n = static_cast<int>(quadCall_.size()), m = static_cast<int>(shown.quadCall_.size());
  int head = 0;
  while (head < n && head < m && sameQuad(head, shown, head)) ++head;
  int tail = 0;
  while (tail < n - head && tail < m - head && sameQuad(n - 1 - tail, shown, m - 1 - tail)) ++tail;
  std::vector<SDL_Rect> rects;
  auto add = [&rects](const SDL_Rect& r) {
    if (r.w > 0 && r.h > 0) rects.push_back(r);
  };
  if (n == m) {
    for (int q = head; q < n - tail; ++q)
      if (!sameQuad(q, shown, q)) {
        add(quadBounds_[static_cast<std::size_t>(q)]);
        add(shown.quadBounds_[static_cast<std::size_t>(q)]);
      }
  } else {
    for (int q = head; q < n - tail; ++q) add(quadBounds_[static_cast<std::size_t>(q)]);
    for (int q = head; q < m - tail; ++q) add(shown.quadBounds_[static_cast<std::size_t>(q)]);
  }
  if (rects.size() > 4 * kMaxRects) {
    SDL_Rect all = rects.front();
    for (const auto& r : rects) all = unite(all, r);
    rects.assign(1, all);
  }
  merge(rects);
  if (wholeScaledCopies && !takeInScaledCopies(rects, kMaxRects)) return false;
  long long area = 0;
  for (const auto& r : rects) area += static_cast<long long>(r.w) * r.h;
  if (area * 4 > static_cast<long long>(width_) * height_ * 3) return false;
  out = std::move(rects);
  return true;
}

bool FrameRecorder::takeInScaledCopies(std::vector<SDL_Rect>& rects, std::size_t most) const {
  if (rects.empty()) return true;
  merge(rects, most);
  // A scaled copy cut by a rectangle would be sampled afresh from the cut: the rectangle takes it
  // in whole. Each pass only grows rectangles, so a few passes settle it.
  const int n = quads();
  for (int pass = 0; pass < 8 && !rects.empty(); ++pass) {
    bool grown = false;
    for (int q = 0; q < n; ++q) {
      const SDL_Rect& b = quadBounds_[static_cast<std::size_t>(q)];
      if (b.w <= 0) continue;
      bool cut = false;
      for (const auto& r : rects) cut = cut || (SDL_HasIntersection(&b, &r) && !inside(b, r));
      if (!cut) continue;
      const Call& c = calls_[static_cast<std::size_t>(quadCall_[static_cast<std::size_t>(q)])];
      if (!scaledCopy(c.texture, vertices_.data() + q * 4)) continue;
      for (auto& r : rects)
        if (SDL_HasIntersection(&b, &r)) r = unite(r, b);
      grown = true;
    }
    if (!grown) return true;
    merge(rects, most);
  }
  return false;
}

bool FrameRecorder::firstCoversOpaque(const SDL_Rect& rect) const {
  // Only where quads are known as drawn: there a copy one texel to one pixel covers exactly its
  // whole destination.
  if (!asDrawn_) return false;
  for (int q = 0; q < quads(); ++q) {
    if (!SDL_HasIntersection(&quadBounds_[static_cast<std::size_t>(q)], &rect)) continue;
    const Drawn& d = drawn_[static_cast<std::size_t>(q)];
    const Call& c = calls_[static_cast<std::size_t>(quadCall_[static_cast<std::size_t>(q)])];
    if (d.src.w <= 0 || d.alpha != 255 || d.w != d.src.w || d.h != d.src.h) return false;
    const SDL_Rect drawn{d.x, d.y, d.w, d.h};
    if (!inside(rect, drawn)) return false;
    if (c.hasClip) {
      const SDL_Rect own{static_cast<int>(std::floor(c.clip.x)), static_cast<int>(std::floor(c.clip.y)),
                         static_cast<int>(std::ceil(c.clip.width)), static_cast<int>(std::ceil(c.clip.height))};
      if (!inside(rect, own)) return false;
    }
    // Unblended, or blended from pixels all opaque: what was beneath does not show.
    if (c.mode == BlendMode::None) return true;
    return (c.mode == BlendMode::Normal || c.mode == BlendMode::Auto) && c.texture &&
           (c.texture->gpuOpaque() || c.texture->isOpaque(d.src.x, d.src.y, d.src.w, d.src.h));
  }
  return false;
}

void FrameRecorder::replayInside(SdlBackend& backend, const std::vector<SDL_Rect>& rects) const {
  SDL_Renderer* r = backend.renderer();
  for (const SDL_Rect& rect : rects) {
    InsideBackend inside(backend, rect);
    SDL_RenderSetClipRect(r, &rect);
    if (!firstCoversOpaque(rect)) {
      SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(r, (clear_ >> 16) & 0xff, (clear_ >> 8) & 0xff, clear_ & 0xff, 0xff);
      SDL_RenderFillRect(r, &rect);
    }
    for (const Call& c : calls_) {
      const int q0 = c.firstVertex / 4, q1 = q0 + c.numVertices / 4;
      // Runs of the call's quads that reach into the rectangle go out as one draw each.
      int run = -1;
      for (int q = q0; q <= q1; ++q) {
        const bool in = q < q1 && SDL_HasIntersection(&quadBounds_[static_cast<std::size_t>(q)], &rect);
        if (in && run < 0) run = q;
        if (!in && run >= 0) {
          const int quads = q - run;
          inside.draw(c.texture, vertices_.data() + run * 4, quads * 4, indices_.data() + c.firstIndex, quads * 6,
                       c.mode, c.hasClip ? &c.clip : nullptr);
          run = -1;
        }
      }
    }
  }
  SDL_RenderSetClipRect(r, nullptr);
}

}  // namespace engine
