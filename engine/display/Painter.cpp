#include "engine/display/Painter.h"

#include <algorithm>

#include "engine/display/FragmentFilter.h"
#include "engine/display/Texture.h"
#include "engine/display/TextureData.h"

namespace engine {

namespace {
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
  flush();
  auto& ts = TextureStats::getInstance();
  stats_.liveTextures = ts.liveTextures;
  stats_.liveTextureBytes = ts.liveBytes;
}

void Painter::pushClip(const Rectangle& r) {
  Rectangle c = clips_.empty() ? r : clips_.back().intersection(r);
  clips_.push_back(c);
}

void Painter::popClip() {
  if (!clips_.empty()) clips_.pop_back();
}

void Painter::flush() {
  if (used_ == 0) return;
  backend_->draw(batchTexture_, vertices_.data(), used_, indices_.data(), used_ / 4 * 6, batchBlend_,
                 batchHasClip_ ? &batchClipRect_ : nullptr);
  stats_.drawCalls++;
  used_ = 0;
}

void Painter::reserveQuad() {
  if (static_cast<std::size_t>(used_) + 4 <= vertices_.size()) return;
  std::size_t quads = std::max<std::size_t>(256, vertices_.size() / 4 * 2);
  vertices_.resize(quads * 4);
  std::size_t have = indices_.size() / 6;
  indices_.resize(quads * 6);
  for (std::size_t q = have; q < quads; ++q) {
    const int b = static_cast<int>(q * 4);
    int* p = &indices_[q * 6];
    p[0] = b, p[1] = b + 1, p[2] = b + 2, p[3] = b + 1, p[4] = b + 3, p[5] = b + 2;
  }
}

void Painter::drawQuad(const Texture* texture, const Matrix& m, float x0, float y0, float x1, float y1,
                       const QuadColors& colors, float alpha) {
  if (!filters_.empty() && filters_.back()) {
    filters_.back()->drawLeaf(*this, texture, m, x0, y0, x1, y1, colors, alpha);
    return;
  }
  if (texture)
    drawRaw(texture->root().get(), m, x0, y0, x1, y1, texture->u0(), texture->v0(), texture->u1(), texture->v1(),
            colors, alpha);
  else
    drawRaw(nullptr, m, x0, y0, x1, y1, 0, 0, 0, 0, colors, alpha);
}

void Painter::drawRaw(TextureData* root, const Matrix& matrix, float x0, float y0, float x1, float y1, float u0,
                      float v0, float u1, float v1, const QuadColors& colors, float alpha, const float* cm) {
  if (alpha <= 0.0f) return;
  const bool hasClip = !clips_.empty();
  if (hasClip && clips_.back().empty()) return;
  BlendMode mode = blend_ == BlendMode::Auto ? BlendMode::Normal : blend_;
  if (used_ != 0 && (root != batchTexture_ || mode != batchBlend_ || hasClip != batchHasClip_ ||
                     (hasClip && !(clips_.back() == batchClipRect_))))
    flush();
  batchTexture_ = root;
  batchBlend_ = mode;
  batchHasClip_ = hasClip;
  if (hasClip) batchClipRect_ = clips_.back();
  reserveQuad();

  // Locals, so the compiler need not reload them after each store into the vertex array.
  const Matrix m = matrix;
  const QuadColors c = colors;
  const float xs[4] = {x0, x1, x0, x1};
  const float ys[4] = {y0, y0, y1, y1};
  const float us[4] = {u0, u1, u0, u1};
  const float vs[4] = {v0, v0, v1, v1};
  SDL_Vertex* out = vertices_.data() + used_;
  const Uint8 a8 = toByte(alpha);
  for (int i = 0; i < 4; ++i) {
    SDL_Vertex& v = out[i];
    v.position.x = m.a * xs[i] + m.c * ys[i] + m.tx;
    v.position.y = m.b * xs[i] + m.d * ys[i] + m.ty;
    const std::uint32_t col = c.c[i];
    if (cm) {
      float r = ((col >> 16) & 0xff) / 255.0f, g = ((col >> 8) & 0xff) / 255.0f, b = (col & 0xff) / 255.0f, al = alpha;
      float nr = cm[0] * r + cm[1] * g + cm[2] * b + cm[3] * al + cm[4] / 255.0f;
      float ng = cm[5] * r + cm[6] * g + cm[7] * b + cm[8] * al + cm[9] / 255.0f;
      float nb = cm[10] * r + cm[11] * g + cm[12] * b + cm[13] * al + cm[14] / 255.0f;
      float na = cm[15] * r + cm[16] * g + cm[17] * b + cm[18] * al + cm[19] / 255.0f;
      v.color = SDL_Color{toByte(nr), toByte(ng), toByte(nb), toByte(na)};
    } else {
      v.color = SDL_Color{static_cast<Uint8>(col >> 16), static_cast<Uint8>(col >> 8), static_cast<Uint8>(col), a8};
    }
    v.tex_coord.x = us[i];
    v.tex_coord.y = vs[i];
  }
  used_ += 4;
  stats_.quads++;
}

}  // namespace engine
