#pragma once
// A 4 x 5 colour matrix (rows r, g, b, a; the fifth column is an offset in 0..255).

#include <array>
#include <memory>

#include "engine/display/FragmentFilter.h"

namespace engine {

class ColorMatrixFilter : public FragmentFilter {
 public:
  ColorMatrixFilter();
  explicit ColorMatrixFilter(const std::array<float, 20>& matrix) : matrix_(matrix) {}
  // One filter per matrix for the whole process, so that its filtered copies serve every object
  // drawn through that matrix (every greyed face of an atlas region is converted once). Its
  // matrix is never to be changed; a filter of one's own is made with the constructor.
  static std::shared_ptr<ColorMatrixFilter> shared(const std::array<float, 20>& matrix);

  const std::array<float, 20>& matrix() const { return matrix_; }
  void setMatrix(const std::array<float, 20>& m) {
    matrix_ = m;
    changed();
  }
  void reset();
  // -1 removes all colour, 0 leaves it, positive values strengthen it.
  void adjustSaturation(float s);
  void adjustBrightness(float b);  // -1 .. 1
  // Mixes towards the colour by amount (0 .. 1).
  void tint(std::uint32_t color, float amount = 1.0f);

  // Makes the filtered copy of the texture's region now (when it has pixels on our side), so the
  // frame that first draws the texture through this filter does not: a screen does it for what
  // it may filter later while its loading cover is up.
  void prepare(const Texture& texture);
  // Whether the filtered copy of the texture's region is made (prepared or drawn) and alive.
  bool prepared(const Texture& texture) const;

  void drawLeaf(Painter& painter, const Texture* texture, const Matrix& m, float x0, float y0, float x1, float y1,
                const QuadColors& colors, float alpha) override;

 private:
  void concat(const std::array<float, 20>& m);
  // The filtered copy of the texture's region in whole texels (`texels`), made once; null when
  // the region cannot be read.
  std::shared_ptr<TextureData> filtered(const Texture& texture, Rectangle& texels);
  static Rectangle texelsOf(const Texture& texture);
  std::array<float, 20> matrix_;
};

// The grey look of unavailable buttons and rows.
class GreyscaleFilter : public ColorMatrixFilter {
 public:
  GreyscaleFilter() { adjustSaturation(-1.0f); }
};

}  // namespace engine
