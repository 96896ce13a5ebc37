/*
 * Draws a blurred, single-coloured copy of a picture's alpha behind the picture, then the picture
 * itself. The halo is built on the CPU once per texture region and fetched through cached()
 * afterwards. Both draws go to Painter::drawRaw(), which does not consult the filters, so the
 * filter is not entered again.
 */
#include "engine/display/GlowFilter.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "engine/display/Texture.h"
#include "engine/display/TextureData.h"

namespace engine {

namespace {
// Box blur of one channel, radius r, in both directions.
void boxBlur(std::vector<float>& a, int w, int h, int r) {
  // Runs a horizontal pass into tmp and a vertical one back into a, which equals a square average
  // at far less cost. Pixels outside count as 0 while the divisor stays 2r + 1, so with r = 1 the
  // row 0, 1, 0 becomes 1/3 three times.
  if (r <= 0) return;
  std::vector<float> tmp(a.size());
  const float inv = 1.0f / (2 * r + 1);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float s = 0;
      for (int k = -r; k <= r; ++k) {
        int xx = x + k;
        if (xx >= 0 && xx < w) s += a[y * w + xx];
      }
      tmp[y * w + x] = s * inv;
    }
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float s = 0;
      for (int k = -r; k <= r; ++k) {
        int yy = y + k;
        if (yy >= 0 && yy < h) s += tmp[yy * w + x];
      }
      a[y * w + x] = s * inv;
    }
}
}  // namespace

void GlowFilter::drawLeaf(Painter& painter, const Texture* texture, const Matrix& m, float x0, float y0, float x1,
                          float y1, const QuadColors& colors, float alpha) {
  if (texture && texture->root()->hasPixels() && blur_ > 0 && texture->region().width > 0 &&
      texture->region().height > 0) {
    const auto& root = texture->root();
    const Rectangle reg = texture->region();
    // The blur reaches blur_ pixels outwards, so this margin leaves the halo room to fade out
    // before the edge.
    const int pad = blur_ * 2;
    auto glow = cached(root, reg, [&] {
      const int rw = static_cast<int>(reg.width), rh = static_cast<int>(reg.height);
      const int w = rw + 2 * pad, h = rh + 2 * pad;
      std::vector<float> a(static_cast<std::size_t>(w) * h, 0.0f);
      // Only the region's own pixels, decoded from the picture's bytes when it dropped them.
      const auto src = root->copyRegion(static_cast<int>(reg.x), static_cast<int>(reg.y), rw, rh);
      for (int y = 0; src && y < rh; ++y)
        for (int x = 0; x < rw; ++x) a[(y + pad) * w + x + pad] = (src->pixel(x, y) & 0xff) / 255.0f;
      boxBlur(a, w, h, blur_);
      std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4);
      for (std::size_t i = 0; i < a.size(); ++i) {
        // The colour is the same in each pixel, even transparent ones; the shape lives in the
        // alpha byte alone.
        px[i * 4] = (color_ >> 16) & 0xff;
        px[i * 4 + 1] = (color_ >> 8) & 0xff;
        px[i * 4 + 2] = color_ & 0xff;
        px[i * 4 + 3] = static_cast<std::uint8_t>(std::clamp(a[i] * strength_ * alpha_, 0.0f, 1.0f) * 255);
      }
      return TextureData::fromPixels(w, h, px.data());
    });
    // Converts the margin from picture pixels to the leaf's units: a region 100 wide drawn 50 wide
    // with pad 8 gets 4 on each side.
    const float px = (x1 - x0) / reg.width * pad, py = (y1 - y0) / reg.height * pad;
    QuadColors white;
    // Painter's batch stores the raw pointer; the hold that cached() gave the root keeps the halo
    // alive after this function returns.
    if (glow) painter.drawRaw(glow.get(), m, x0 - px, y0 - py, x1 + px, y1 + py, 0, 0, 1, 1, white, alpha);
  }
  if (texture)
    painter.drawRaw(texture->root().get(), m, x0, y0, x1, y1, texture->u0(), texture->v0(), texture->u1(),
                    texture->v1(), colors, alpha);
  else
    painter.drawRaw(nullptr, m, x0, y0, x1, y1, 0, 0, 0, 0, colors, alpha);
}

}  // namespace engine
