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
  // One run of quads of one texture and blend mode.
  struct Run {
    TextureData* texture;
    const SDL_Vertex* vertices;
    int numVertices;
    BlendMode mode;
  };
  // The runs of a kept container, drawn in order with one clip; indices hold the quads' pattern
  // for the longest run. One call for them all: a frame of kept containers hands over many short
  // runs.
  virtual void drawRuns(const Run* runs, int count, const int* indices, const Rectangle* clip) {
    for (int i = 0; i < count; ++i)
      draw(runs[i].texture, runs[i].vertices, runs[i].numVertices, indices, runs[i].numVertices / 4 * 6, runs[i].mode,
           clip);
  }
  virtual void endFrame() {}
};

class CountingBackend : public RenderBackend {
 public:
  void draw(TextureData*, const SDL_Vertex*, int numVertices, const int*, int, BlendMode, const Rectangle*) override {
    calls++;
    vertices += numVertices;
  }
  void drawRuns(const Run* runs, int count, const int*, const Rectangle*) override {
    calls += count;
    // Two sums side by side: one chain of additions would wait on each run in turn.
    long a = 0, b = 0;
    int i = 0;
    for (; i + 1 < count; i += 2) {
      a += runs[i].numVertices;
      b += runs[i + 1].numVertices;
    }
    if (i < count) a += runs[i].numVertices;
    vertices += a + b;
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
  // On: quads blended normally go into a target with their colour multiplied by their alpha, so
  // that the target can be laid over another picture as it is (GPU renderers).
  void setPremultiplied(bool on) { premultiplied_ = on; }
  // The surface a software renderer draws into while no render target is set: a picture copied
  // faded is blended there by the backend itself, as SDL blends it on its slowest path (which a
  // picture with an alpha channel takes), at about the cost of a copy; SDL's fast blend of a
  // picture without alpha would round up to two levels off. Null: SDL blends it.
  void setTargetSurface(SDL_Surface* surface) { target_ = surface; }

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
  bool premultiplied_ = false;
  SDL_Surface* target_ = nullptr;
  // Blends the texture's src rectangle at alpha onto the target surface at dst, one texel to one
  // pixel, clipped; false when it cannot (SDL draws it).
  bool blendFadedCopy(SDL_Texture* t, const SDL_Rect& src, const SDL_FRect& dst, Uint8 alpha, const SDL_Rect* clip);
  // Copies at full alpha, one texel to one pixel, the rows opaque across what the clip shows
  // without blending and the others blended; false when the copy is scaled.
  bool copyInBands(SDL_Texture* t, TextureData* texture, const SDL_Rect& src, const SDL_FRect& dst);
  bool hasClip_ = false;
  SDL_Rect clip_{0, 0, 0, 0};
  SDL_BlendMode blendMode(BlendMode m) const;
  std::vector<SDL_Vertex> soft_;
  std::vector<int> softIndices_;
};

}  // namespace engine
