#include "engine/display/ColorMatrixFilter.h"

#include <SDL.h>

#include <algorithm>

#include "engine/display/Texture.h"
#include "engine/display/TextureData.h"

namespace engine {

namespace {
constexpr std::array<float, 20> kIdentity = {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};
constexpr float kLumR = 0.299f, kLumG = 0.587f, kLumB = 0.114f;
}  // namespace

ColorMatrixFilter::ColorMatrixFilter() : matrix_(kIdentity) {}

void ColorMatrixFilter::reset() {
  matrix_ = kIdentity;
  changed();
}

void ColorMatrixFilter::concat(const std::array<float, 20>& n) {
  std::array<float, 20> r{};
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 5; ++col) {
      float v = 0;
      for (int k = 0; k < 4; ++k) v += n[row * 5 + k] * matrix_[k * 5 + col];
      if (col == 4) v += n[row * 5 + 4];
      r[row * 5 + col] = v;
    }
  }
  matrix_ = r;
  changed();
}

void ColorMatrixFilter::adjustSaturation(float s) {
  s += 1;
  float ir = (1 - s) * kLumR, ig = (1 - s) * kLumG, ib = (1 - s) * kLumB;
  concat({ir + s, ig, ib, 0, 0, ir, ig + s, ib, 0, 0, ir, ig, ib + s, 0, 0, 0, 0, 0, 1, 0});
}

void ColorMatrixFilter::adjustBrightness(float b) {
  b *= 255;
  concat({1, 0, 0, 0, b, 0, 1, 0, 0, b, 0, 0, 1, 0, b, 0, 0, 0, 1, 0});
}

void ColorMatrixFilter::tint(std::uint32_t color, float amount) {
  float r = ((color >> 16) & 0xff) / 255.0f, g = ((color >> 8) & 0xff) / 255.0f, b = (color & 0xff) / 255.0f;
  float q = 1 - amount;
  float rA = amount * r, gA = amount * g, bA = amount * b;
  concat({q + rA * kLumR, rA * kLumG, rA * kLumB, 0, 0, gA * kLumR, q + gA * kLumG, gA * kLumB, 0, 0,
          bA * kLumR, bA * kLumG, q + bA * kLumB, 0, 0, 0, 0, 0, 1, 0});
}

void ColorMatrixFilter::drawLeaf(Painter& painter, const Texture* texture, const Matrix& m, float x0, float y0,
                                 float x1, float y1, const QuadColors& colors, float alpha) {
  if (!texture) {
    painter.drawRaw(nullptr, m, x0, y0, x1, y1, 0, 0, 0, 0, colors, alpha, matrix_.data());
    return;
  }
  const auto& root = texture->root();
  if (!root->surface()) {  // render targets have no pixels on our side
    painter.drawRaw(root.get(), m, x0, y0, x1, y1, texture->u0(), texture->v0(), texture->u1(), texture->v1(), colors,
                    alpha);
    return;
  }
  Rectangle whole{0, 0, static_cast<float>(root->width()), static_cast<float>(root->height())};
  auto filtered = cached(root, whole, [&] {
    SDL_Surface* src = root->surface();
    auto out = TextureData::fromPixels(root->width(), root->height(), nullptr);
    SDL_Surface* dst = out->surface();
    const auto& c = matrix_;
    for (int y = 0; y < src->h; ++y) {
      const auto* s = static_cast<const Uint8*>(src->pixels) + y * src->pitch;
      auto* d = static_cast<Uint8*>(dst->pixels) + y * dst->pitch;
      for (int x = 0; x < src->w; ++x, s += 4, d += 4) {
        float r = s[0], g = s[1], b = s[2], a = s[3];
        d[0] = static_cast<Uint8>(std::clamp(c[0] * r + c[1] * g + c[2] * b + c[3] * a + c[4], 0.0f, 255.0f));
        d[1] = static_cast<Uint8>(std::clamp(c[5] * r + c[6] * g + c[7] * b + c[8] * a + c[9], 0.0f, 255.0f));
        d[2] = static_cast<Uint8>(std::clamp(c[10] * r + c[11] * g + c[12] * b + c[13] * a + c[14], 0.0f, 255.0f));
        d[3] = static_cast<Uint8>(std::clamp(c[15] * r + c[16] * g + c[17] * b + c[18] * a + c[19], 0.0f, 255.0f));
      }
    }
    out->markDirty();
    return out;
  });
  painter.drawRaw(filtered.get(), m, x0, y0, x1, y1, texture->u0(), texture->v0(), texture->u1(), texture->v1(),
                  colors, alpha);
}

}  // namespace engine
