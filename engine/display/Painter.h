#pragma once
// Collects the quads of one tree walk into batches: consecutive quads with the same root texture,
// blend mode and clip go to the backend as one draw.

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/display/BlendMode.h"
#include "engine/display/Geometry.h"
#include "engine/display/RenderBackend.h"
#include "engine/display/RenderStats.h"
#include "engine/display/Texture.h"

namespace engine {

class TextureData;
class Texture;
class FragmentFilter;
class Image;

struct QuadColors {
  std::uint32_t c[4] = {0xffffff, 0xffffff, 0xffffff, 0xffffff};  // 0xRRGGBB, top-left, top-right, bottom-left, bottom-right
};

// What a subtree draws, kept in the space of its container: runs of quads of one texture and
// blend mode (Auto: the mode in force where it is drawn), and each quad's alpha.
struct RetainedVertices {
  struct Run {
    TextureData* texture;
    BlendMode mode;
    int first, count;  // vertices
  };
  std::vector<SDL_Vertex> vertices;
  std::vector<float> alphas;  // one per quad
  std::vector<Run> runs;
  // The quads of images that change their texture by themselves (playing clips), at vertex
  // first, with the texture they were drawn with: patched in place when it changes.
  struct Slot {
    const Image* image;
    int first;
    const Texture* shown;
  };
  std::vector<Slot> slots;
  // Something in the subtree cannot be kept (a clip, a filter, an object drawn anew each frame).
  bool spoiled = false;
  // The vertices as last placed on the stage, by placedBy and placedAlpha: a container that did
  // not move draws them again as they are.
  mutable std::vector<SDL_Vertex> placed;
  mutable Matrix placedBy;
  mutable float placedAlpha = 0;
  mutable bool placedValid = false;
  // The runs as handed to the backend, pointing into placed, their Auto runs in the mode sentFor:
  // a steady frame hands them over as they are.
  mutable std::vector<RenderBackend::Run> sent;
  mutable BlendMode sentFor = BlendMode::Normal;
  mutable bool sentValid = false;
};

class Painter {
 public:
  explicit Painter(RenderBackend& backend) : backend_(&backend) {}
  // A painter that records into out instead of drawing (the walk of a subtree to be kept).
  explicit Painter(RetainedVertices& out) : backend_(nullptr), record_(&out) { out.placedValid = false; }
  void setBackend(RenderBackend& backend) { backend_ = &backend; }
  RenderBackend& backend() { return *backend_; }

  void beginFrame();
  void finishFrame();
  const RenderStats& stats() const { return stats_; }
  void countObject() { stats_.displayObjects++; }

  // Draws a quad with the corners (x0,y0)-(x1,y1) in the space of matrix, through the innermost
  // filter if one is active. texture may be null for a plain coloured quad.
  void drawQuad(const Texture* texture, const Matrix& m, float x0, float y0, float x1, float y1,
                const QuadColors& colors, float alpha) {
    if (!filters_.empty()) {
      drawFiltered(texture, m, x0, y0, x1, y1, colors, alpha);
      return;
    }
    if (texture)
      drawRaw(texture->root().get(), m, x0, y0, x1, y1, texture->u0(), texture->v0(), texture->u1(), texture->v1(),
              colors, alpha);
    else
      drawRaw(nullptr, m, x0, y0, x1, y1, 0, 0, 0, 0, colors, alpha);
  }
  // Same without filters, with explicit texture coordinates on a root.
  void drawRaw(TextureData* root, const Matrix& m, float x0, float y0, float x1, float y1, float u0, float v0,
               float u1, float v1, const QuadColors& colors, float alpha, const float* colorMatrix = nullptr);

  // Draws kept vertices placed by m, their alphas multiplied by alpha; batched like any quads.
  void drawRetained(const RetainedVertices& kept, const Matrix& m, float alpha);
  bool recording() const { return record_ != nullptr; }
  // Recording: the vertices recorded so far.
  int recordedVertices() const { return record_ ? static_cast<int>(record_->vertices.size()) : 0; }
  // Recording: image drew one quad from vertex first on; keeps a slot for it. False when it drew
  // anything else.
  bool keepSlot(const Image& image, const Texture* shown, int first);
  // Kept vertices can be used (no filter needs each quad) and, when recording, are still wanted.
  bool canRetain() const { return filters_.empty() && !(record_ && record_->spoiled); }
  // The recording cannot be kept.
  void spoil() {
    if (record_) record_->spoiled = true;
  }
  void countRetainedBuilds(long n) { stats_.retainedBuilds += n; }

  BlendMode blendMode() const { return blend_; }
  void setBlendMode(BlendMode m) { blend_ = m; }
  // Clip in stage pixels; intersected with the clip already in force.
  void pushClip(const Rectangle& stageRect);
  void popClip();
  bool clipEmpty() const { return !clips_.empty() && clips_.back().empty(); }
  void pushFilter(FragmentFilter* f) {
    spoil();
    filters_.push_back(f);
  }
  void popFilter() { filters_.pop_back(); }
  // Sends what is collected; called when the state changes and at the end of the frame.
  void flush();

 private:
  RenderBackend* backend_;
  RetainedVertices* record_ = nullptr;
  void recordQuad(TextureData* root, const Matrix& m, float x0, float y0, float x1, float y1, float u0, float v0,
                  float u1, float v1, const QuadColors& colors, float alpha);
  void reserveVertices(int n);
  void drawFiltered(const Texture* texture, const Matrix& m, float x0, float y0, float x1, float y1,
                    const QuadColors& colors, float alpha);
  void reserveQuad();
  // Fills kept.placed with the kept vertices placed by m, their alphas multiplied by alpha.
  static void place(const RetainedVertices& kept, const Matrix& m, float alpha);
  // A quad's vertices through a colour matrix (untextured quads under a colour filter).
  static void writeTinted(SDL_Vertex* out, const Matrix& m, float x0, float y0, float x1, float y1, float u0,
                          float v0, float u1, float v1, const QuadColors& colors, float alpha, const float* cm);
  // The vertex array keeps its size between frames; used_ counts the vertices of the batch.
  std::vector<SDL_Vertex> vertices_;
  int used_ = 0;
  // Six indices per quad in one fixed pattern, built once and grown when needed.
  std::vector<int> indices_;
  void sendRuns(const RenderBackend::Run* runs, int count, bool hasClip);
  // Fills kept.sent for the blend mode in force.
  static void prepareSent(const RetainedVertices& kept, BlendMode inForce);
  std::vector<Rectangle> clips_;
  std::vector<FragmentFilter*> filters_;
  TextureData* batchTexture_ = nullptr;
  BlendMode batchBlend_ = BlendMode::Normal;
  Rectangle batchClipRect_;
  bool batchHasClip_ = false;
  BlendMode blend_ = BlendMode::Normal;
  RenderStats stats_;
};

}  // namespace engine
