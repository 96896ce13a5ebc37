/*
 * Collects quads into one vertex batch and hands it to the backend when the texture, blend mode or
 * clip changes, so neighbours alike in all three share a draw call. While record_ is set, quads go
 * into a RetainedVertices instead, in the recording container's space. drawRetained later places
 * that copy with a matrix and an alpha, redoing the placement only when its inputs changed.
 * Vertices come four to a quad throughout, which the index pattern, the alphas and the slots rely
 * on.
 */
#include "engine/display/Painter.h"

#include <algorithm>
#include <cstring>

#include "engine/display/FragmentFilter.h"
#include "engine/display/Texture.h"
#include "engine/display/TextureData.h"

namespace engine {

namespace {
// Adding half before the cut rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128. The clamp
// comes first because a tint can push a channel outside 0 to 1.
inline Uint8 toByte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

void Painter::beginFrame() {
  used_ = 0;
  clips_.clear();
  filters_.clear();
  batchTexture_ = nullptr;
  blend_ = BlendMode::Normal;
  stats_ = RenderStats{};
}

void Painter::finishFrame() {
  // The last batch is still open here, as no later quad came to close it.
  flush();
  auto& ts = TextureStats::getInstance();
  stats_.liveTextures = ts.liveTextures;
  stats_.liveTextureBytes = ts.liveBytes;
}

void Painter::pushClip(const Rectangle& r) {
  spoil();  // a clip is in stage space: what it cuts moves with the container
  // Nested clips only narrow: x from 0 to 100, then 50 to 150, leaves 50 to 100. No flush is
  // needed, since drawRaw compares the clip with the batch's own at the next quad.
  Rectangle c = clips_.empty() ? r : clips_.back().intersection(r);
  clips_.push_back(c);
}

void Painter::popClip() {
  if (!clips_.empty()) clips_.pop_back();
}

void Painter::flush() {
  if (used_ == 0 || !backend_) return;
  // Draws with the batch's own texture, blend and clip, not the current ones, which may have
  // changed since the quads were collected. Eight vertices are two quads, so 8 / 4 * 6 = 12
  // indices.
  backend_->draw(batchTexture_, vertices_.data(), used_, indices_.data(), used_ / 4 * 6, batchBlend_,
                 batchHasClip_ ? &batchClipRect_ : nullptr);
  stats_.drawCalls++;
  used_ = 0;
}

void Painter::reserveQuad() { reserveVertices(4); }

void Painter::reserveVertices(int n) {
  if (static_cast<std::size_t>(used_) + static_cast<std::size_t>(n) <= vertices_.size()) return;
  // Capacity at least doubles, starting from 256 quads (1024 vertices, 1536 indices). The resize
  // may move the storage, so pointers into vertices_ must be taken after this call.
  std::size_t quads = std::max<std::size_t>(256, vertices_.size() / 4 * 2);
  while (quads * 4 < static_cast<std::size_t>(used_) + static_cast<std::size_t>(n)) quads *= 2;
  vertices_.resize(quads * 4);
  std::size_t have = indices_.size() / 6;
  indices_.resize(quads * 6);
  // Indices count from the start of a batch, so those already written stay right and only new
  // quads are filled in. Quad 1 gets 4, 5, 6 and 5, 7, 6: two triangles sharing the edge between
  // corners 1 and 2.
  for (std::size_t q = have; q < quads; ++q) {
    const int b = static_cast<int>(q * 4);
    int* p = &indices_[q * 6];
    p[0] = b, p[1] = b + 1, p[2] = b + 2, p[3] = b + 1, p[4] = b + 3, p[5] = b + 2;
  }
}

void Painter::drawFiltered(const Texture* texture, const Matrix& m, float x0, float y0, float x1, float y1,
                           const QuadColors& colors, float alpha) {
  // Only the top entry counts, and a null there means the leaf is drawn plainly. The stack must
  // not be empty when this is called.
  if (FragmentFilter* f = filters_.back()) {
    f->drawLeaf(*this, texture, m, x0, y0, x1, y1, colors, alpha);
  } else if (texture) {
    drawRaw(texture->root().get(), m, x0, y0, x1, y1, texture->u0(), texture->v0(), texture->u1(), texture->v1(),
            colors, alpha);
  } else {
    drawRaw(nullptr, m, x0, y0, x1, y1, 0, 0, 0, 0, colors, alpha);
  }
}

void Painter::writeTinted(SDL_Vertex* out, const Matrix& m, float x0, float y0, float x1, float y1, float u0,
                          float v0, float u1, float v1, const QuadColors& colors, float alpha, const float* cm) {
  const float xs[4] = {x0, x1, x0, x1};
  const float ys[4] = {y0, y0, y1, y1};
  const float us[4] = {u0, u1, u0, u1};
  const float vs[4] = {v0, v0, v1, v1};
  for (int i = 0; i < 4; ++i) {
    SDL_Vertex& v = out[i];
    v.position.x = m.a * xs[i] + m.c * ys[i] + m.tx;
    v.position.y = m.b * xs[i] + m.d * ys[i] + m.ty;
    const std::uint32_t col = colors.c[i];
    float r = ((col >> 16) & 0xff) / 255.0f, g = ((col >> 8) & 0xff) / 255.0f, b = (col & 0xff) / 255.0f, al = alpha;
    // cm holds four rows of five: factors for red, green, blue and alpha, then an offset in byte
    // units. An offset of 51 adds 51 / 255 = 0.2 to the channel.
    float nr = cm[0] * r + cm[1] * g + cm[2] * b + cm[3] * al + cm[4] / 255.0f;
    float ng = cm[5] * r + cm[6] * g + cm[7] * b + cm[8] * al + cm[9] / 255.0f;
    float nb = cm[10] * r + cm[11] * g + cm[12] * b + cm[13] * al + cm[14] / 255.0f;
    float na = cm[15] * r + cm[16] * g + cm[17] * b + cm[18] * al + cm[19] / 255.0f;
    v.color = SDL_Color{toByte(nr), toByte(ng), toByte(nb), toByte(na)};
    v.tex_coord.x = us[i];
    v.tex_coord.y = vs[i];
  }
}

void Painter::drawRaw(TextureData* root, const Matrix& matrix, float x0, float y0, float x1, float y1, float u0,
                      float v0, float u1, float v1, const QuadColors& colors, float alpha, const float* cm) {
  if (alpha <= 0.0f) return;
  if (record_) {
    // A recorded quad has no place for a colour matrix, so a tinted one spoils the recording
    // instead of being kept without its tint.
    if (cm) spoil();
    else recordQuad(root, matrix, x0, y0, x1, y1, u0, v0, u1, v1, colors, alpha);
    return;
  }
  const bool hasClip = !clips_.empty();
  if (hasClip && clips_.back().empty()) return;
  BlendMode mode = blend_ == BlendMode::Auto ? BlendMode::Normal : blend_;
  // Textures A, A, B, A make three batches, because quads are never reordered. With nothing
  // collected the batch fields are leftovers and are not compared. Flushing must come before they
  // are overwritten below.
  if (used_ != 0 && (root != batchTexture_ || mode != batchBlend_ || hasClip != batchHasClip_ ||
                     (hasClip && !(clips_.back() == batchClipRect_))))
    flush();
  batchTexture_ = root;
  batchBlend_ = mode;
  batchHasClip_ = hasClip;
  if (hasClip) batchClipRect_ = clips_.back();
  reserveQuad();

  SDL_Vertex* out = vertices_.data() + used_;
  if (cm) {
    writeTinted(out, matrix, x0, y0, x1, y1, u0, v0, u1, v1, colors, alpha, cm);
  } else {
    // The common case, kept tight: one corner transformed, the others reached by the two edges.
    const Matrix m = matrix;
    const float w = x1 - x0, h = y1 - y0;
    const float px = m.a * x0 + m.c * y0 + m.tx, py = m.b * x0 + m.d * y0 + m.ty;
    const float ex = m.a * w, ey = m.b * w, fx = m.c * h, fy = m.d * h;
    const Uint8 a8 = toByte(alpha);
    auto color = [a8](std::uint32_t c) {
      // The casts keep the low byte of each shift, so 0xFF8000 becomes 255, 128, 0, and bits above
      // the red are dropped.
      return SDL_Color{static_cast<Uint8>(c >> 16), static_cast<Uint8>(c >> 8), static_cast<Uint8>(c), a8};
    };
    out[0] = SDL_Vertex{{px, py}, color(colors.c[0]), {u0, v0}};
    out[1] = SDL_Vertex{{px + ex, py + ey}, color(colors.c[1]), {u1, v0}};
    out[2] = SDL_Vertex{{px + fx, py + fy}, color(colors.c[2]), {u0, v1}};
    out[3] = SDL_Vertex{{px + ex + fx, py + ey + fy}, color(colors.c[3]), {u1, v1}};
  }
  used_ += 4;
  stats_.quads++;
}

void Painter::recordQuad(TextureData* root, const Matrix& m, float x0, float y0, float x1, float y1, float u0,
                         float v0, float u1, float v1, const QuadColors& colors, float alpha) {
  RetainedVertices& out = *record_;
  const int first = static_cast<int>(out.vertices.size());
  // The blend mode is recorded as it stands, Auto included, so that it can be settled by the mode
  // in force when the copy is drawn.
  if (out.runs.empty() || out.runs.back().texture != root || out.runs.back().mode != blend_)
    out.runs.push_back({root, blend_, first, 0});
  out.runs.back().count += 4;
  const float w = x1 - x0, h = y1 - y0;
  const float px = m.a * x0 + m.c * y0 + m.tx, py = m.b * x0 + m.d * y0 + m.ty;
  const float ex = m.a * w, ey = m.b * w, fx = m.c * h, fy = m.d * h;
  const Uint8 a8 = toByte(alpha);
  auto color = [a8](std::uint32_t c) {
    return SDL_Color{static_cast<Uint8>(c >> 16), static_cast<Uint8>(c >> 8), static_cast<Uint8>(c), a8};
  };
  out.vertices.push_back(SDL_Vertex{{px, py}, color(colors.c[0]), {u0, v0}});
  out.vertices.push_back(SDL_Vertex{{px + ex, py + ey}, color(colors.c[1]), {u1, v0}});
  out.vertices.push_back(SDL_Vertex{{px + fx, py + fy}, color(colors.c[2]), {u0, v1}});
  out.vertices.push_back(SDL_Vertex{{px + ex + fx, py + ey + fy}, color(colors.c[3]), {u1, v1}});
  // One alpha per quad, found later as vertex index / 4. It stays a float, so a later
  // multiplication does not start from a rounded byte.
  out.alphas.push_back(alpha);
  stats_.quads++;
}

bool Painter::keepSlot(const Image& image, const Texture* shown, int first) {
  // A slot needs exactly one quad recorded since first: with first at 8 there must now be 12
  // vertices. An image that drew nothing, or several quads, gets none.
  if (!record_ || record_->spoiled || static_cast<int>(record_->vertices.size()) != first + 4) return false;
  record_->slots.push_back({&image, first, shown});
  return true;
}

void Painter::drawRetained(const RetainedVertices& kept, const Matrix& m, float alpha) {
  if (alpha <= 0.0f || kept.vertices.empty() || kept.runs.empty()) return;
  if (record_) {
    // Kept inside a recording: placed into the recording container's space, slots and all.
    RetainedVertices& out = *record_;
    const int base = static_cast<int>(out.vertices.size());
    // Slots shift by the vertices already recorded: with 40 there, a slot at 8 moves to 48. This
    // holds because the runs below are appended in their order.
    for (const auto& s : kept.slots) out.slots.push_back({s.image, base + s.first, s.shown});
    for (const auto& run : kept.runs) {
      const BlendMode mode = run.mode == BlendMode::Auto ? blend_ : run.mode;
      const int first = static_cast<int>(out.vertices.size());
      if (out.runs.empty() || out.runs.back().texture != run.texture || out.runs.back().mode != mode)
        out.runs.push_back({run.texture, mode, first, 0});
      out.runs.back().count += run.count;
      for (int i = run.first; i < run.first + run.count; ++i) {
        SDL_Vertex v = kept.vertices[static_cast<std::size_t>(i)];
        const float x = v.position.x, y = v.position.y;
        v.position.x = m.a * x + m.c * y + m.tx;
        v.position.y = m.b * x + m.d * y + m.ty;
        const float a = kept.alphas[static_cast<std::size_t>(i / 4)] * alpha;
        v.color.a = toByte(a);
        out.vertices.push_back(v);
        if (i % 4 == 0) out.alphas.push_back(a);
      }
      stats_.quads += run.count / 4;
    }
    return;
  }
  const bool hasClip = !clips_.empty();
  if (hasClip && clips_.back().empty()) return;
  const Matrix& p = kept.placedBy;
  // The comparison is exact, so a container that stays still reuses its placed vertices, and the
  // smallest change of matrix or alpha places them again.
  if (!kept.placedValid || kept.placedAlpha != alpha || p.a != m.a || p.b != m.b || p.c != m.c || p.d != m.d ||
      p.tx != m.tx || p.ty != m.ty)
    place(kept, m, alpha);
  const BlendMode inForce = blend_ == BlendMode::Auto ? BlendMode::Normal : blend_;
  // Runs marked Auto take the mode in force, so the list is rebuilt when that mode differs, and
  // also after each placement.
  if (!kept.sentValid || kept.sentFor != inForce) prepareSent(kept, inForce);
  const int n = static_cast<int>(kept.vertices.size());
  // append copies without checking for room, so space for all n is made here once.
  reserveVertices(n);  // also the index pattern for the longest run
  const RenderBackend::Run* runs = kept.sent.data();
  const int last = static_cast<int>(kept.sent.size()) - 1;
  auto append = [this](const RenderBackend::Run& run) {
    std::memcpy(vertices_.data() + used_, run.vertices, static_cast<std::size_t>(run.numVertices) * sizeof(SDL_Vertex));
    used_ += run.numVertices;
  };
  // Only the first run can join what is collected; the last stays open for what follows; those
  // between are draws of their own, handed over where they lie.
  stats_.quads += n / 4;
  const RenderBackend::Run& first = runs[0];
  int from = 0;
  if (used_ != 0 && first.texture == batchTexture_ && first.mode == batchBlend_ && hasClip == batchHasClip_ &&
      (!hasClip || clips_.back() == batchClipRect_)) {
    append(first);
    if (last == 0) return;
    from = 1;
  }
  // Earlier quads must reach the backend before the runs sent directly, or the painting order
  // would break. With runs A, B, C and an open batch matching A: A joins it, the flush draws both,
  // B is sent alone and C becomes the open batch.
  flush();
  if (last > from) sendRuns(runs + from, last - from, hasClip);
  const RenderBackend::Run& open = runs[last];
  batchTexture_ = open.texture;
  batchBlend_ = open.mode;
  batchHasClip_ = hasClip;
  if (hasClip) batchClipRect_ = clips_.back();
  append(open);
}

void Painter::sendRuns(const RenderBackend::Run* runs, int count, bool hasClip) {
  backend_->drawRuns(runs, count, indices_.data(), hasClip ? &clips_.back() : nullptr);
  stats_.drawCalls += count;
}

void Painter::prepareSent(const RetainedVertices& kept, BlendMode inForce) {
  kept.sent.resize(kept.runs.size());
  const SDL_Vertex* placed = kept.placed.data();
  for (std::size_t r = 0; r < kept.runs.size(); ++r) {
    const RetainedVertices::Run& run = kept.runs[r];
    // These runs point into placed, so they last only until it is resized; place must come first.
    kept.sent[r] = RenderBackend::Run{run.texture, placed + run.first, run.count,
                                      run.mode == BlendMode::Auto ? inForce : run.mode};
  }
  kept.sentFor = inForce;
  kept.sentValid = true;
}

void Painter::place(const RetainedVertices& kept, const Matrix& m, float alpha) {
  const std::size_t n = kept.vertices.size();
  kept.placed.resize(n);
  SDL_Vertex* out = kept.placed.data();
  const SDL_Vertex* in = kept.vertices.data();
  const Matrix t = m;
  for (std::size_t i = 0; i < n; ++i) {
    SDL_Vertex v = in[i];
    const float x = v.position.x, y = v.position.y;
    v.position.x = t.a * x + t.c * y + t.tx;
    v.position.y = t.b * x + t.d * y + t.ty;
    out[i] = v;
  }
  // Slotted clips may have patched the placed vertices alone: their coordinates come from the
  // textures the slots show.
  for (const auto& s : kept.slots) {
    // A slot without a texture keeps the coordinates it was recorded with.
    const Texture* t = s.shown;
    if (!t) continue;
    const SDL_FPoint uv[4] = {{t->u0(), t->v0()}, {t->u1(), t->v0()}, {t->u0(), t->v1()}, {t->u1(), t->v1()}};
    for (int k = 0; k < 4; ++k) out[static_cast<std::size_t>(s.first) + static_cast<std::size_t>(k)].tex_coord = uv[k];
  }
  // At full alpha the recorded colour bytes already carry each quad's own alpha. Otherwise it is
  // worked out from the float: 0.8 drawn at 0.5 gives 0.4, or byte 102.
  if (alpha < 1.0f) {
    for (std::size_t q = 0; q < n / 4; ++q) {
      const Uint8 a8 = toByte(kept.alphas[q] * alpha);
      for (std::size_t k = 0; k < 4; ++k) out[q * 4 + k].color.a = a8;
    }
  }
  kept.placedBy = m;
  kept.placedAlpha = alpha;
  kept.placedValid = true;
  kept.sentValid = false;  // placed may have moved
}

}  // namespace engine
