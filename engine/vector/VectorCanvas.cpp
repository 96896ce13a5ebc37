/*
 * Rasterises vector shapes on the CPU into a float RGBA buffer with premultiplied alpha. Each draw
 * call builds contours from points; fills pass them on directly, while strokes are first broken
 * into overlapping convex pieces. Both end in fillContours, which scans edges row by row, gathers
 * coverage in a shared one-row buffer and blends the colour over what is there. Reading pixels
 * back undoes the premultiplication.
 */
#include "engine/vector/VectorCanvas.h"

#include <algorithm>
#include <cmath>

#include "engine/display/Texture.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;
// Sub-scanlines per pixel row; across a row coverage is exact, so 16 levels down give smooth edges.
constexpr int kSubRows = 16;
// Turns sharper than this get a round join; gentler ones (the steps of a flattened arc) leave a
// gap far below a pixel.
constexpr float kJoinAngle = 0.15f;

// One contour side, stored top to bottom; dir keeps the way it was drawn, 1 for down and -1 for
// up, which the winding count needs.
struct Edge {
  float x0, y0, x1, y1;  // y0 < y1
  float slope;           // dx per dy
  int dir;
};

bool finite(Point p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// Segments for an arc of the given radius and angle, so that the chord strays at most a tenth of
// a pixel from the curve.
int arcSegments(float radius, float angle) {
  if (radius <= 0.1f) return 1;
  // A chord spanning angle s strays r * (1 - cos(s / 2)) from the arc; solved for 0.1, a radius of
  // 10 gives a step of about 0.283, so a full circle takes 23 segments.
  const float step = 2.0f * std::acos(std::max(-1.0f, 1.0f - 0.1f / radius));
  const int n = static_cast<int>(std::ceil(std::fabs(angle) / std::max(step, 1e-3f)));
  return std::clamp(n, 1, 1024);
}

// Chords cut inside the curve; pushing the points out by half the chord's sagitta leaves the
// edge on the curve on average instead of a little inside it. The end points of an open arc stay
// where they are, on the straight edges that meet them.
void appendArc(std::vector<Point>& out, float cx, float cy, float rx, float ry, float a0, float a1,
               bool closed = false) {
  const int n = arcSegments(std::max(rx, ry), a1 - a0);
  const float grow = 1.0f + 0.5f * (1.0f - std::cos(0.5f * (a1 - a0) / static_cast<float>(n)));
  for (int i = 0; i <= n; ++i) {
    const float t = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(n);
    // A closed curve has no fixed ends, so all its points are pushed out; otherwise its seam would
    // sit slightly inside the rest.
    const float g = (closed || (i > 0 && i < n)) ? grow : 1.0f;
    out.push_back({cx + rx * g * std::cos(t), cy + ry * g * std::sin(t)});
  }
}

std::vector<Point> circlePoints(float cx, float cy, float rx, float ry) {
  std::vector<Point> c;
  appendArc(c, cx, cy, rx, ry, 0.0f, 2.0f * kPi, true);
  c.pop_back();  // the last point repeats the first
  return c;
}

// Shoelace sum: the sign gives the winding direction, which is all that orient uses.
float signedArea(const std::vector<Point>& c) {
  float a = 0;
  for (std::size_t i = 0, n = c.size(); i < n; ++i) {
    const Point& p = c[i];
    const Point& q = c[(i + 1) % n];
    a += p.x * q.y - q.x * p.y;
  }
  return a * 0.5f;
}

// Stroke pieces are unioned under the non-zero rule, which holds only when they all wind one way.
void orient(std::vector<Point>& c) {
  if (signedArea(c) < 0) std::reverse(c.begin(), c.end());
}

// Adds a span [xa, xb) of one sub-scanline to the row's coverage.
void addSpan(std::vector<float>& cov, float xa, float xb, float weight, int& minX, int& maxX) {
  const float w = static_cast<float>(cov.size());
  // Clamping comes after the crossings are found, so shapes that begin left of the canvas keep a
  // correct winding and just lose the hidden part.
  xa = std::clamp(xa, 0.0f, w);
  xb = std::clamp(xb, 0.0f, w);
  if (xb <= xa) return;
  const int ia = static_cast<int>(xa);
  // A span reaching the right border has xb equal to the width, one past the last pixel; the cap
  // keeps the index inside, and that pixel then gets its full share.
  const int ib = std::min(static_cast<int>(xb), static_cast<int>(cov.size()) - 1);
  minX = std::min(minX, ia);
  maxX = std::max(maxX, ib);
  if (ia == ib) {
    cov[ia] += (xb - xa) * weight;
    return;
  }
  // The end pixels get the fraction covered, the ones between the full weight: a span from 1.25 to
  // 3.5 adds 0.75, 1 and 0.5 of the weight to pixels 1, 2 and 3.
  cov[ia] += (static_cast<float>(ia + 1) - xa) * weight;
  for (int i = ia + 1; i < ib; ++i) cov[i] += weight;
  cov[ib] += (xb - static_cast<float>(ib)) * weight;
}

}  // namespace

VectorCanvas::VectorCanvas(int width, int height)
    : width_(std::clamp(width, 1, kMaxSide)),
      height_(std::clamp(height, 1, kMaxSide)),
      pixels_(static_cast<std::size_t>(width_) * height_ * 4, 0.0f),
      coverage_(static_cast<std::size_t>(width_), 0.0f) {}

void VectorCanvas::setFill(std::uint32_t color, float alpha) {
  fill_ = true;
  fillColor_ = color;
  // A NaN or infinite alpha counts as opaque, because clamp would let NaN through into the pixels.
  fillAlpha_ = std::isfinite(alpha) ? std::clamp(alpha, 0.0f, 1.0f) : 1.0f;
}

void VectorCanvas::clearFill() { fill_ = false; }

void VectorCanvas::setStroke(float width, std::uint32_t color, float alpha) {
  // Zero stands for no stroke, so negative and non-finite widths end up the same as clearStroke.
  strokeWidth_ = std::isfinite(width) && width > 0 ? width : 0.0f;
  strokeColor_ = color;
  strokeAlpha_ = std::isfinite(alpha) ? std::clamp(alpha, 0.0f, 1.0f) : 1.0f;
}

void VectorCanvas::clearStroke() { strokeWidth_ = 0; }

void VectorCanvas::paintShape(const Contour& outline) {
  if (outline.size() < 3) return;
  // The fill goes first, so the inner half of the stroke covers its border.
  if (fill_) fillContours({outline}, fillColor_, fillAlpha_);
  if (hasStroke()) strokeContour(outline, true);
}

void VectorCanvas::drawRect(float x, float y, float w, float h) {
  if (w < 0) x += w, w = -w;
  if (h < 0) y += h, h = -h;
  paintShape({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}});
}

void VectorCanvas::drawRoundRect(float x, float y, float w, float h, float ew, float eh) {
  if (w < 0) x += w, w = -w;
  if (h < 0) y += h, h = -h;
  // The corner sizes are full ellipse diameters, so an ew of 20 gives a radius of 10; a negative
  // eh means the same as ew.
  if (eh < 0) eh = ew;
  const float rx = std::clamp(ew / 2.0f, 0.0f, w / 2.0f);
  const float ry = std::clamp(eh / 2.0f, 0.0f, h / 2.0f);
  // Written as a negation so that NaN radii also fall back to the plain rectangle.
  if (!(rx > 0 && ry > 0)) {
    drawRect(x, y, w, h);
    return;
  }
  Contour c;
  // With y growing downward, -kPi / 2 points up. The corners run top right, bottom right, bottom
  // left, top left, and the straight sides arise from joining one arc's last point to the next
  // one's first.
  appendArc(c, x + w - rx, y + ry, rx, ry, -kPi / 2, 0);
  appendArc(c, x + w - rx, y + h - ry, rx, ry, 0, kPi / 2);
  appendArc(c, x + rx, y + h - ry, rx, ry, kPi / 2, kPi);
  appendArc(c, x + rx, y + ry, rx, ry, kPi, 1.5f * kPi);
  paintShape(c);
}

void VectorCanvas::drawCircle(float cx, float cy, float radius) { drawEllipse(cx, cy, radius, radius); }

void VectorCanvas::drawEllipse(float cx, float cy, float rx, float ry) {
  if (!(rx > 0 && ry > 0)) return;
  paintShape(circlePoints(cx, cy, rx, ry));
}

void VectorCanvas::drawTriangle(float x1, float y1, float x2, float y2, float x3, float y3) {
  paintShape({{x1, y1}, {x2, y2}, {x3, y3}});
}

void VectorCanvas::drawPolygon(const std::vector<Point>& points) { paintShape(points); }

void VectorCanvas::drawLine(float x1, float y1, float x2, float y2) {
  if (hasStroke()) strokeContour({{x1, y1}, {x2, y2}}, false);
}

void VectorCanvas::drawPolyline(const std::vector<Point>& points) {
  if (hasStroke() && !points.empty()) strokeContour(points, false);
}

// The outline as a union of pieces: one rectangle per segment, a disc at each sharp join and, for
// open lines, at both ends (round caps). All pieces are painted as one fill, so where they overlap
// the stroke's alpha is not applied twice.
void VectorCanvas::strokeContour(const Contour& in, bool closed) {
  Contour c;
  for (const Point& p : in)
    if (finite(p) && (c.empty() || p.x != c.back().x || p.y != c.back().y)) c.push_back(p);
  // A closed outline may repeat its first point at the end; kept, it would give a side without
  // length and no direction to measure the join by.
  if (closed && c.size() > 1 && c.front().x == c.back().x && c.front().y == c.back().y) c.pop_back();
  const float hw = strokeWidth_ / 2.0f;
  std::vector<Contour> pieces;
  // A line whose points all coincide still leaves a mark: a dot as wide as the stroke.
  if (c.size() == 1) {
    pieces.push_back(circlePoints(c[0].x, c[0].y, hw, hw));
  }
  const std::size_t n = c.size();
  const std::size_t segments = closed ? n : (n > 0 ? n - 1 : 0);
  for (std::size_t i = 0; i < segments && n > 1; ++i) {
    const Point p = c[i], q = c[(i + 1) % n];
    const float dx = q.x - p.x, dy = q.y - p.y;
    const float len = std::sqrt(dx * dx + dy * dy);
    if (len <= 0) continue;
    // The normal, scaled to half the width: from (0, 0) to (10, 0) with width 4 it is (0, 2), so
    // the rectangle spans y from -2 to 2.
    const float nx = -dy / len * hw, ny = dx / len * hw;
    Contour quad{{p.x + nx, p.y + ny}, {q.x + nx, q.y + ny}, {q.x - nx, q.y - ny}, {p.x - nx, p.y - ny}};
    orient(quad);
    pieces.push_back(std::move(quad));
  }
  for (std::size_t i = 0; i < n && n > 1; ++i) {
    const bool end = !closed && (i == 0 || i == n - 1);
    bool join = end;
    if (!end) {
      const Point a = c[(i + n - 1) % n], b = c[i], d = c[(i + 1) % n];
      const float ux = b.x - a.x, uy = b.y - a.y, vx = d.x - b.x, vy = d.y - b.y;
      // The signed angle between the incoming and outgoing directions, from their cross and dot
      // products: 0 going straight on, about 1.57 at a right angle, pi when doubling back.
      const float turn = std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
      join = std::fabs(turn) > kJoinAngle;
    }
    if (join) {
      Contour disc = circlePoints(c[i].x, c[i].y, hw, hw);
      orient(disc);
      pieces.push_back(std::move(disc));
    }
  }
  fillContours(pieces, strokeColor_, strokeAlpha_);
}

// Fills all contours together under the non-zero rule. The coverage row must be all zero on entry
// and is left so again, since the blend loop clears what the spans touched.
void VectorCanvas::fillContours(const std::vector<Contour>& contours, std::uint32_t color, float alpha) {
  if (alpha <= 0) return;
  std::vector<Edge> edges;
  for (const auto& c : contours) {
    const std::size_t n = c.size();
    if (n < 3) continue;
    for (std::size_t i = 0; i < n; ++i) {
      Point p = c[i], q = c[(i + 1) % n];
      // A horizontal side never crosses a sample line and its slope would divide by zero; the
      // sides next to it carry the winding alone.
      if (!finite(p) || !finite(q) || p.y == q.y) continue;
      int dir = 1;
      if (p.y > q.y) std::swap(p, q), dir = -1;
      edges.push_back({p.x, p.y, q.x, q.y, (q.x - p.x) / (q.y - p.y), dir});
    }
  }
  if (edges.empty()) return;
  // Sorted by top, the edges can be taken up with one forward cursor as the rows go down.
  std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.y0 < b.y0; });
  float maxY = edges.front().y1;
  for (const Edge& e : edges) maxY = std::max(maxY, e.y1);
  const int rowStart = std::max(0, static_cast<int>(std::floor(edges.front().y0)));
  const int rowEnd = std::min(height_ - 1, static_cast<int>(std::ceil(maxY)));

  const float r = ((color >> 16) & 0xff) / 255.0f, g = ((color >> 8) & 0xff) / 255.0f, b = (color & 0xff) / 255.0f;
  const float weight = 1.0f / kSubRows;
  std::vector<const Edge*> active;
  std::vector<std::pair<float, int>> crossings;
  std::size_t next = 0;
  for (int row = rowStart; row <= rowEnd; ++row) {
    const float top = static_cast<float>(row), bottom = top + 1.0f;
    while (next < edges.size() && edges[next].y0 < bottom) active.push_back(&edges[next++]);
    active.erase(std::remove_if(active.begin(), active.end(), [&](const Edge* e) { return e->y1 <= top; }),
                 active.end());
    if (active.empty()) continue;
    int minX = width_, maxX = -1;
    for (int s = 0; s < kSubRows; ++s) {
      // Samples sit in the middle of each sub-row, the first 1/32 of a pixel below the row's top.
      const float sy = top + (static_cast<float>(s) + 0.5f) * weight;
      crossings.clear();
      for (const Edge* e : active)
        if (e->y0 <= sy && sy < e->y1) crossings.emplace_back(e->x0 + (sy - e->y0) * e->slope, e->dir);
      if (crossings.size() < 2) continue;
      // Spans come from walking the crossings left to right. Two rectangles wound alike over 0 to
      // 10 and 5 to 15 count 1, 2, 1, 0 and give one span from 0 to 15; one wound the other way
      // over 3 to 6 inside 0 to 10 counts 1, 0, 1, 0 and leaves a hole.
      std::sort(crossings.begin(), crossings.end());
      int winding = 0;
      float start = 0;
      for (const auto& [x, dir] : crossings) {
        const int before = winding;
        winding += dir;
        if (before == 0 && winding != 0) start = x;
        else if (before != 0 && winding == 0) addSpan(coverage_, start, x, weight, minX, maxX);
      }
    }
    float* px = pixels_.data() + static_cast<std::size_t>(row) * width_ * 4;
    for (int x = minX; x <= maxX; ++x) {
      // Rounding in the summed weights can push a full pixel slightly above 1, which would make
      // keep negative.
      const float cov = std::min(coverage_[x], 1.0f);
      coverage_[x] = 0;
      if (cov <= 0) continue;
      const float a = alpha * cov, keep = 1.0f - a;
      float* d = px + static_cast<std::size_t>(x) * 4;
      // Source-over with premultiplied colour: opaque red at half coverage on an empty pixel
      // stores (0.5, 0, 0, 0.5).
      d[0] = r * a + d[0] * keep;
      d[1] = g * a + d[1] * keep;
      d[2] = b * a + d[2] * keep;
      d[3] = a + d[3] * keep;
    }
  }
}

// Empties the pixels only; the fill and stroke settings stay in force.
void VectorCanvas::clear() { std::fill(pixels_.begin(), pixels_.end(), 0.0f); }

std::uint32_t VectorCanvas::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  const float* p = pixels_.data() + (static_cast<std::size_t>(y) * width_ + x) * 4;
  const float a = std::clamp(p[3], 0.0f, 1.0f);
  auto byte = [](float v) { return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  if (a <= 0) return 0;
  // Packed as 0xRRGGBBAA with the colour divided by alpha again: a stored (0.5, 0, 0, 0.5) reads
  // as 0xFF000080. Outside the canvas and at zero alpha the result is 0, which also avoids
  // dividing by zero.
  return (byte(p[0] / a) << 24) | (byte(p[1] / a) << 16) | (byte(p[2] / a) << 8) | byte(a);
}

std::vector<std::uint8_t> VectorCanvas::rgba() const {
  std::vector<std::uint8_t> out(static_cast<std::size_t>(width_) * height_ * 4);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      const std::uint32_t p = pixel(x, y);
      std::uint8_t* d = out.data() + (static_cast<std::size_t>(y) * width_ + x) * 4;
      // The bytes are written one by one as R, G, B, A, so their order does not depend on the
      // machine's endianness.
      d[0] = static_cast<std::uint8_t>(p >> 24);
      d[1] = static_cast<std::uint8_t>(p >> 16);
      d[2] = static_cast<std::uint8_t>(p >> 8);
      d[3] = static_cast<std::uint8_t>(p);
    }
  return out;
}

std::shared_ptr<Texture> VectorCanvas::toTexture() const {
  const auto bytes = rgba();
  return Texture::fromPixels(width_, height_, bytes.data());
}

}  // namespace engine
