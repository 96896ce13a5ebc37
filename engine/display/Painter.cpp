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
  vertices_.clear();
  indices_.clear();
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
  if (indices_.empty()) return;
  backend_->draw(batchTexture_, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                 static_cast<int>(indices_.size()), batchBlend_, batchHasClip_ ? &batchClipRect_ : nullptr);
  stats_.drawCalls++;
  vertices_.clear();
  indices_.clear();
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

void Painter::drawRaw(TextureData* root, const Matrix& m, float x0, float y0, float x1, float y1, float u0, float v0,
                      float u1, float v1, const QuadColors& colors, float alpha, const float* cm) {
  if (alpha <= 0.0f) return;
  const bool hasClip = !clips_.empty();
  if (hasClip && clips_.back().empty()) return;
  BlendMode mode = blend_ == BlendMode::Auto ? BlendMode::Normal : blend_;
  if (!indices_.empty() &&
      (root != batchTexture_ || mode != batchBlend_ || hasClip != batchHasClip_ ||
       (hasClip && !(clips_.back() == batchClipRect_))))
    flush();
  batchTexture_ = root;
  batchBlend_ = mode;
  batchHasClip_ = hasClip;
  if (hasClip) batchClipRect_ = clips_.back();

  const int base = static_cast<int>(vertices_.size());
  const float xs[4] = {x0, x1, x0, x1};
  const float ys[4] = {y0, y0, y1, y1};
  const float us[4] = {u0, u1, u0, u1};
  const float vs[4] = {v0, v0, v1, v1};
  for (int i = 0; i < 4; ++i) {
    SDL_Vertex v;
    v.position.x = m.a * xs[i] + m.c * ys[i] + m.tx;
    v.position.y = m.b * xs[i] + m.d * ys[i] + m.ty;
    float r = ((colors.c[i] >> 16) & 0xff) / 255.0f, g = ((colors.c[i] >> 8) & 0xff) / 255.0f,
          b = (colors.c[i] & 0xff) / 255.0f, a = alpha;
    if (cm) {
      float nr = cm[0] * r + cm[1] * g + cm[2] * b + cm[3] * a + cm[4] / 255.0f;
      float ng = cm[5] * r + cm[6] * g + cm[7] * b + cm[8] * a + cm[9] / 255.0f;
      float nb = cm[10] * r + cm[11] * g + cm[12] * b + cm[13] * a + cm[14] / 255.0f;
      float na = cm[15] * r + cm[16] * g + cm[17] * b + cm[18] * a + cm[19] / 255.0f;
      r = nr, g = ng, b = nb, a = na;
    }
    v.color = SDL_Color{toByte(r), toByte(g), toByte(b), toByte(a)};
    v.tex_coord.x = us[i];
    v.tex_coord.y = vs[i];
    vertices_.push_back(v);
  }
  const int idx[6] = {base, base + 1, base + 2, base + 1, base + 3, base + 2};
  indices_.insert(indices_.end(), idx, idx + 6);
  stats_.quads++;
}

}  // namespace engine
