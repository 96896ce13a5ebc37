#pragma once
// Where batched triangles go: the SDL renderer in a window or headless run, or a counting backend
// that draws nothing (tests and benchmarks of the tree walk).

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/display/BlendMode.h"
#include "engine/display/Geometry.h"

namespace engine {

class TextureData;

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual void beginFrame(int /*width*/, int /*height*/, std::uint32_t /*clearColor*/) {}
  // texture may be null (untextured quads); clip is in stage pixels, null for none.
  virtual void draw(TextureData* texture, const SDL_Vertex* vertices, int numVertices, const int* indices,
                    int numIndices, BlendMode mode, const Rectangle* clip) = 0;
  virtual void endFrame() {}
};

class CountingBackend : public RenderBackend {
 public:
  void draw(TextureData*, const SDL_Vertex*, int numVertices, const int*, int, BlendMode, const Rectangle*) override {
    calls++;
    vertices += numVertices;
  }
  long calls = 0;
  long vertices = 0;
};

class SdlBackend : public RenderBackend {
 public:
  explicit SdlBackend(SDL_Renderer* renderer);
  void beginFrame(int width, int height, std::uint32_t clearColor) override;
  void draw(TextureData* texture, const SDL_Vertex* vertices, int numVertices, const int* indices, int numIndices,
            BlendMode mode, const Rectangle* clip) override;
  void endFrame() override;
  SDL_Renderer* renderer() const { return renderer_; }
  // Untinted quads that are upright rectangles go out as plain copies of their source rectangle
  // (much cheaper than triangles on the software renderer). On by default there.
  void setCopyUprightQuads(bool on) { copyUpright_ = on; }
  // Off: draws nothing, but every texture drawn still gets its GPU copy, so what is resident is
  // what a drawn frame would leave (headless frames that no picture is taken of).
  void setRasterise(bool on) { rasterise_ = on; }

 private:
  SDL_Renderer* renderer_;
  void softwareGeometry(TextureData* texture, const SDL_Vertex* vertices, int numVertices);
  // Draws the quads as triangles.
  void geometry(SDL_Texture* t, TextureData* texture, const SDL_Vertex* vertices, int numVertices);
  // Whether the quad can go out as a copy; with draw, also copies it.
  bool copyQuad(SDL_Texture* t, TextureData* texture, const SDL_Vertex* q, bool draw);
  bool software_ = false;
  bool copyUpright_ = false;
  bool rasterise_ = true;
  std::vector<SDL_Vertex> soft_;
  std::vector<int> softIndices_;
};

}  // namespace engine
