#pragma once
// The draws of one frame, kept so that the next frame can be compared with it and drawn only
// when it differs, and replayed to the real backend when it does.

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/display/RenderBackend.h"

namespace engine {

class FrameRecorder : public RenderBackend {
 public:
  void beginFrame(int width, int height, std::uint32_t clearColor) override;
  void draw(TextureData* texture, const SDL_Vertex* vertices, int numVertices, const int* indices, int numIndices,
            BlendMode mode, const Rectangle* clip) override;
  // The same draws, in the same order, of the same textures with the same pixels.
  bool sameAs(const FrameRecorder& other) const;
  void replay(RenderBackend& backend) const;

 private:
  struct Call {
    TextureData* texture;
    std::uint64_t textureId;
    int firstVertex, numVertices, firstIndex, numIndices;
    BlendMode mode;
    bool hasClip;
    Rectangle clip;
  };
  int width_ = 0, height_ = 0;
  std::uint32_t clear_ = 0;
  std::uint64_t pixelChanges_ = 0;
  std::vector<Call> calls_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace engine
