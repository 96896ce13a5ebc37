#pragma once
// Many quads of one texture kept as one display object, for objects drawn in great numbers.

#include <memory>
#include <vector>

#include "engine/display/DisplayObject.h"
#include "engine/display/Painter.h"

namespace engine {

class Quad;
class Image;
class Texture;

class QuadBatch : public DisplayObject {
 public:
  static std::shared_ptr<QuadBatch> create() { return std::make_shared<QuadBatch>(); }

  // Adds a copy of the quad or image as it stands, placed by its own transform (or by m).
  void addQuad(const Quad& q, float alpha = 1.0f);
  void addImage(const Image& img, float alpha = 1.0f);
  void addQuad(const Quad& q, const Matrix& m, float alpha = 1.0f);
  void reset() { quads_.clear(); }
  int numQuads() const { return static_cast<int>(quads_.size()); }

  Rectangle getBounds(const DisplayObject* targetSpace) const override;
  void render(Painter& painter, const Matrix& toStage, float alpha) override;

 private:
  struct Entry {
    std::shared_ptr<Texture> texture;
    Matrix m;
    Rectangle r;
    QuadColors colors;
    float alpha;
  };
  std::vector<Entry> quads_;
};

}  // namespace engine
