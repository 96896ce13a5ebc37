/*
 * Recolours textures through a 4 x 5 matrix by converting pixels on the CPU and drawing the
 * converted copy. Each edit of the matrix ends in changed(), and a filter from shared() is one
 * object for every caller with an equal matrix. Drawing and preparing both go through filtered(),
 * which looks up a copy by root texture and whole-texel rectangle and converts the pixels when
 * there is none. Quads without a texture hand the matrix to the painter instead, and textures
 * without readable pixels are drawn unfiltered.
 */
#include "engine/display/ColorMatrixFilter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/display/Texture.h"
#include "engine/display/TextureData.h"

namespace engine {

namespace {
constexpr std::array<float, 20> kIdentity = {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};
constexpr float kLumR = 0.299f, kLumG = 0.587f, kLumB = 0.114f;

// The filters handed out by ColorMatrixFilter::shared, by matrix; kept for the process's life
// (a handful of matrices), their copies living no longer than the pictures they came from.
class SharedFilters {
 public:
  static SharedFilters& getInstance() {
    static SharedFilters instance;
    return instance;
  }
  std::shared_ptr<ColorMatrixFilter> get(const std::array<float, 20>& matrix) {
    // The lookup inserts an empty pointer for a new matrix, so null here means "not made yet".
    // Keys compare float by float: matrices that differ by a rounding error get separate filters.
    auto& f = filters_[matrix];
    if (!f) f = std::make_shared<ColorMatrixFilter>(matrix);
    return f;
  }

 private:
  SharedFilters() = default;
  std::map<std::array<float, 20>, std::shared_ptr<ColorMatrixFilter>> filters_;
};
}  // namespace

std::shared_ptr<ColorMatrixFilter> ColorMatrixFilter::shared(const std::array<float, 20>& matrix) {
  return SharedFilters::getInstance().get(matrix);
}

ColorMatrixFilter::ColorMatrixFilter() : matrix_(kIdentity) {}

void ColorMatrixFilter::reset() {
  matrix_ = kIdentity;
  changed();
}

// Makes n act after the current matrix: the result is n times matrix_, with an implied last row 0
// 0 0 0 1. That row is why n's own offset is added in column 4 only. With an old offset of 10 and
// an n that doubles and adds 5, the new offset is 2 * 10 + 5 = 25.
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
  // Stored only now, because the loops read the old matrix_ until the last cell.
  matrix_ = r;
  changed();
}

void ColorMatrixFilter::adjustSaturation(float s) {
  s += 1;
  float ir = (1 - s) * kLumR, ig = (1 - s) * kLumG, ib = (1 - s) * kLumB;
  // Each colour row sums to 1, so greys keep their value. With -1 passed in, s is 0 and all three
  // rows are the luminance weights: pure red (255, 0, 0) becomes 76 in each channel.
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
  // Blends the pixel with its luminance times the colour; the top byte of color is ignored. White
  // tinted 0xff0000 by 0.5 keeps red at 255 and gets 127.5 in green and blue.
  concat({q + rA * kLumR, rA * kLumG, rA * kLumB, 0, 0, gA * kLumR, q + gA * kLumG, gA * kLumB, 0, 0,
          bA * kLumR, bA * kLumG, q + bA * kLumB, 0, 0, 0, 0, 0, 1, 0});
}

Rectangle ColorMatrixFilter::texelsOf(const Texture& texture) {
  // Only the texture's own region, in whole texels: greying one face of an atlas converts that
  // face, not the atlas.
  const Rectangle& reg = texture.region();
  // Rounds outwards, so partly covered texels are included: x 10.5 and width 20 give texels 10 to
  // 31, a width of 21.
  const int rx = static_cast<int>(std::floor(reg.x)), ry = static_cast<int>(std::floor(reg.y));
  const int rw = static_cast<int>(std::ceil(reg.right())) - rx, rh = static_cast<int>(std::ceil(reg.bottom())) - ry;
  return Rectangle{static_cast<float>(rx), static_cast<float>(ry), static_cast<float>(rw), static_cast<float>(rh)};
}

bool ColorMatrixFilter::prepared(const Texture& texture) const {
  return texture.root() && hasCached(*texture.root(), texelsOf(texture));
}

std::shared_ptr<TextureData> ColorMatrixFilter::filtered(const Texture& texture, Rectangle& texels) {
  const auto& root = texture.root();
  texels = texelsOf(texture);
  const int rx = static_cast<int>(texels.x), ry = static_cast<int>(texels.y);
  const int rw = static_cast<int>(texels.width), rh = static_cast<int>(texels.height);
  return cached(root, texels, [&]() -> std::shared_ptr<TextureData> {
    auto out = root->copyRegion(rx, ry, rw, rh);
    if (!out) return nullptr;
    SDL_Surface* px = out->surface();
    const auto& c = matrix_;
    for (int y = 0; y < px->h; ++y) {
      // Rows are stepped by pitch, since a surface row may be longer than its pixels.
      auto* d = static_cast<Uint8*>(px->pixels) + y * px->pitch;
      for (int x = 0; x < px->w; ++x, d += 4) {
        // All four channels are read before any is written, as each output depends on all of them.
        const float r = d[0], g = d[1], b = d[2], a = d[3];
        // Clamped before the cast, because converting an out-of-range float to Uint8 is undefined;
        // the fraction is cut off.
        d[0] = static_cast<Uint8>(std::clamp(c[0] * r + c[1] * g + c[2] * b + c[3] * a + c[4], 0.0f, 255.0f));
        d[1] = static_cast<Uint8>(std::clamp(c[5] * r + c[6] * g + c[7] * b + c[8] * a + c[9], 0.0f, 255.0f));
        d[2] = static_cast<Uint8>(std::clamp(c[10] * r + c[11] * g + c[12] * b + c[13] * a + c[14], 0.0f, 255.0f));
        d[3] = static_cast<Uint8>(std::clamp(c[15] * r + c[16] * g + c[17] * b + c[18] * a + c[19], 0.0f, 255.0f));
      }
    }
    out->markDirty();
    return out;
  });
}

void ColorMatrixFilter::prepare(const Texture& texture) {
  // filtered() dereferences the root, so a missing one must be stopped here.
  if (!texture.root() || !texture.root()->hasPixels()) return;
  Rectangle texels;
  filtered(texture, texels);
}

void ColorMatrixFilter::drawLeaf(Painter& painter, const Texture* texture, const Matrix& m, float x0, float y0,
                                 float x1, float y1, const QuadColors& colors, float alpha) {
  if (!texture) {
    painter.drawRaw(nullptr, m, x0, y0, x1, y1, 0, 0, 0, 0, colors, alpha, matrix_.data());
    return;
  }
  const auto& root = texture->root();
  auto plain = [&] {
    painter.drawRaw(root.get(), m, x0, y0, x1, y1, texture->u0(), texture->v0(), texture->u1(), texture->v1(), colors,
                    alpha);
  };
  if (!root->hasPixels()) {  // render targets have no pixels on our side
    plain();
    return;
  }
  Rectangle texels;
  auto filtered = this->filtered(*texture, texels);
  const int rw = static_cast<int>(texels.width), rh = static_cast<int>(texels.height);
  // The coordinates below are divided by rw and rh, so a copy of any other size would show the
  // wrong texels.
  if (!filtered || filtered->width() != rw || filtered->height() != rh) {
    plain();
    return;
  }
  // The same texels as before, now addressed within the copy.
  const Rectangle& reg = texture->region();
  const float w = static_cast<float>(rw), h = static_cast<float>(rh);
  // No matrix is passed, as the copy's pixels already carry it. For a region at x 10.5, 20 wide,
  // the copy starts at 10 and is 21 wide: u runs from 0.5 / 21 to 20.5 / 21.
  painter.drawRaw(filtered.get(), m, x0, y0, x1, y1, (reg.x - texels.x) / w, (reg.y - texels.y) / h,
                  (reg.right() - texels.x) / w, (reg.bottom() - texels.y) / h, colors, alpha);
}

}  // namespace engine
