/*
 * Plain value types for placing things on the stage: a point, an axis-aligned rectangle and an
 * affine matrix. Matrices are chained with then(), undone with inverted(), and carry rectangles
 * across spaces as bounding boxes.
 */
#pragma once
// Points, rectangles and 2D affine matrices in the display list's conventions (y grows downwards).

#include <algorithm>
#include <cmath>

namespace engine {

struct Point {
  float x = 0, y = 0;
};

struct Rectangle {
  float x = 0, y = 0, width = 0, height = 0;

  float left() const { return x; }
  float top() const { return y; }
  float right() const { return x + width; }
  float bottom() const { return y + height; }
  bool empty() const { return width <= 0 || height <= 0; }
  // The right and bottom edges are outside, so of two touching rectangles just one contains a
  // point on the shared edge.
  bool contains(float px, float py) const { return px >= x && py >= y && px < x + width && py < y + height; }
  Rectangle intersection(const Rectangle& o) const {
    float l = std::max(x, o.x), t = std::max(y, o.y);
    float r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
    // Rectangles that merely touch give a zero size, which empty() reports.
    if (r <= l || b <= t) return {l, t, 0, 0};
    return {l, t, r - l, b - t};
  }
  Rectangle unite(const Rectangle& o) const {
    float l = std::min(x, o.x), t = std::min(y, o.y);
    float r = std::max(right(), o.right()), b = std::max(bottom(), o.bottom());
    return {l, t, r - l, b - t};
  }
  bool operator==(const Rectangle& o) const {
    return x == o.x && y == o.y && width == o.width && height == o.height;
  }
};

// | a c tx |
// | b d ty |
struct Matrix {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Matrix identity() { return {}; }
  Point transform(float x, float y) const { return {a * x + c * y + tx, b * x + d * y + ty}; }
  Point transform(Point p) const { return transform(p.x, p.y); }
  // this = this followed by m (m applied after this).
  Matrix then(const Matrix& m) const {
    // Moving by 10 and then scaling by 2 gives tx = 10 * 2 = 20, so x = 1 lands on 22.
    return {a * m.a + b * m.c,        a * m.b + b * m.d,        c * m.a + d * m.c,
            c * m.b + d * m.d,        tx * m.a + ty * m.c + m.tx, tx * m.b + ty * m.d + m.ty};
  }
  Matrix inverted() const {
    float det = a * d - b * c;
    // A matrix that flattens the plane has no inverse; returning zero factors avoids the division
    // by det.
    if (det == 0) return {0, 0, 0, 0, -tx, -ty};
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
  Rectangle transformRect(const Rectangle& r) const {
    // Rotation can make any corner the outermost, so all four are tried: {0, 0, 2, 1} turned by a
    // = 0, b = 1, c = -1, d = 0 gives {-1, 0, 1, 2}.
    Point p[4] = {transform(r.x, r.y), transform(r.right(), r.y), transform(r.x, r.bottom()),
                  transform(r.right(), r.bottom())};
    float l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
    for (auto& q : p) {
      l = std::min(l, q.x);
      t = std::min(t, q.y);
      rr = std::max(rr, q.x);
      bb = std::max(bb, q.y);
    }
    return {l, t, rr - l, bb - t};
  }
  bool isIdentity() const { return a == 1 && b == 0 && c == 0 && d == 1 && tx == 0 && ty == 0; }
};

}  // namespace engine
