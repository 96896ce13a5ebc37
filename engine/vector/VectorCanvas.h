#pragma once
// An off-screen drawing surface for vector shapes: fills and strokes are rasterised in software
// with antialiased edges into a transparent RGBA picture, which toTexture() turns into a texture.
// Each draw call paints its fill first, then its stroke, over what is already there.
//
// Coordinates are in pixels of the canvas; the pixel (px, py) covers [px, px+1) x [py, py+1), so a
// rectangle at (10, 10) of 20 by 20 covers the pixels 10 to 29 exactly. A stroke is centred on the
// outline. Colours are 0xRRGGBB with a separate alpha from 0 to 1.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/display/Geometry.h"

namespace engine {

class Texture;

class VectorCanvas {
 public:
  // Sizes are kept within 1 to kMaxSide pixels.
  VectorCanvas(int width, int height);
  static constexpr int kMaxSide = 4096;

  int width() const { return width_; }
  int height() const { return height_; }

  void setFill(std::uint32_t color, float alpha = 1.0f);
  void clearFill();
  bool hasFill() const { return fill_; }
  // A width of 0 or less, or clearStroke(), draws no outline.
  void setStroke(float width, std::uint32_t color, float alpha = 1.0f);
  void clearStroke();
  bool hasStroke() const { return strokeWidth_ > 0; }

  void drawRect(float x, float y, float w, float h);
  // Corners are quarter ellipses of ellipseWidth by ellipseHeight (height < 0: the same as width),
  // kept within the rectangle.
  void drawRoundRect(float x, float y, float w, float h, float ellipseWidth, float ellipseHeight = -1);
  void drawCircle(float cx, float cy, float radius);
  void drawEllipse(float cx, float cy, float rx, float ry);
  void drawTriangle(float x1, float y1, float x2, float y2, float x3, float y3);
  // A closed polygon; self-intersections fill by the non-zero rule.
  void drawPolygon(const std::vector<Point>& points);
  // Stroke only: open lines are never filled.
  void drawLine(float x1, float y1, float x2, float y2);
  void drawPolyline(const std::vector<Point>& points);

  // Back to fully transparent.
  void clear();
  // 0xRRGGBBAA with straight alpha; 0 outside the canvas.
  std::uint32_t pixel(int x, int y) const;
  // Straight-alpha RGBA bytes, row after row.
  std::vector<std::uint8_t> rgba() const;
  // A new texture of the canvas's size holding what is drawn now.
  std::shared_ptr<Texture> toTexture() const;

 private:
  using Contour = std::vector<Point>;
  void fillContours(const std::vector<Contour>& contours, std::uint32_t color, float alpha);
  void strokeContour(const Contour& c, bool closed);
  void paintShape(const Contour& outline);

  int width_, height_;
  std::vector<float> pixels_;  // premultiplied RGBA, 4 floats a pixel
  bool fill_ = false;
  std::uint32_t fillColor_ = 0;
  float fillAlpha_ = 1.0f;
  float strokeWidth_ = 0;
  std::uint32_t strokeColor_ = 0;
  float strokeAlpha_ = 1.0f;
  std::vector<float> coverage_;  // one row, reused
};

}  // namespace engine
