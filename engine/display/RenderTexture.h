#pragma once
// A texture that display objects are drawn into. Drawing needs the renderer of the running
// application; without one (a counting backend) draws are skipped.

#include <memory>

#include "engine/display/Geometry.h"
#include "engine/display/Texture.h"

struct SDL_Renderer;

namespace engine {

class DisplayObject;

class RenderTexture {
 public:
  RenderTexture(int width, int height);
  // The renderer draws go to; the application sets it at start and clears it at the end.
  static void setRenderer(SDL_Renderer* r);
  static SDL_Renderer* renderer();

  const std::shared_ptr<Texture>& texture() const { return texture_; }
  // Draws the object with its own transform, or with m in place of it.
  void draw(DisplayObject& object);
  void draw(DisplayObject& object, const Matrix& m, float alpha = 1.0f);
  void clear(std::uint32_t color = 0, float alpha = 0.0f);

 private:
  std::shared_ptr<Texture> texture_;
};

}  // namespace engine
