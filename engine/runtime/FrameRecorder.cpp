#include "engine/runtime/FrameRecorder.h"

#include <cstring>

#include "engine/display/TextureData.h"

namespace engine {

void FrameRecorder::beginFrame(int width, int height, std::uint32_t clearColor) {
  width_ = width;
  height_ = height;
  clear_ = clearColor;
  pixelChanges_ = TextureStats::getInstance().pixelChanges;
  calls_.clear();
  vertices_.clear();
  indices_.clear();
}

void FrameRecorder::draw(TextureData* texture, const SDL_Vertex* vertices, int numVertices, const int* indices,
                         int numIndices, BlendMode mode, const Rectangle* clip) {
  Call c{texture, texture ? texture->id() : 0, static_cast<int>(vertices_.size()), numVertices,
         static_cast<int>(indices_.size()), numIndices, mode, clip != nullptr, clip ? *clip : Rectangle{}};
  calls_.push_back(c);
  vertices_.insert(vertices_.end(), vertices, vertices + numVertices);
  indices_.insert(indices_.end(), indices, indices + numIndices);
}

bool FrameRecorder::sameAs(const FrameRecorder& o) const {
  // Pixels changed in place since the other frame (or during this one) make it another picture.
  if (width_ != o.width_ || height_ != o.height_ || clear_ != o.clear_ || pixelChanges_ != o.pixelChanges_ ||
      TextureStats::getInstance().pixelChanges != pixelChanges_ || calls_.size() != o.calls_.size() ||
      vertices_.size() != o.vertices_.size() || indices_.size() != o.indices_.size())
    return false;
  for (std::size_t i = 0; i < calls_.size(); ++i) {
    const Call& a = calls_[i];
    const Call& b = o.calls_[i];
    // Ids, not addresses: a texture freed and another made at the same address is not the same.
    if (a.textureId != b.textureId || a.numVertices != b.numVertices || a.numIndices != b.numIndices ||
        a.mode != b.mode || a.hasClip != b.hasClip || (a.hasClip && !(a.clip == b.clip)))
      return false;
  }
  return std::memcmp(vertices_.data(), o.vertices_.data(), vertices_.size() * sizeof(SDL_Vertex)) == 0 &&
         std::memcmp(indices_.data(), o.indices_.data(), indices_.size() * sizeof(int)) == 0;
}

void FrameRecorder::replay(RenderBackend& backend) const {
  backend.beginFrame(width_, height_, clear_);
  for (const Call& c : calls_)
    backend.draw(c.texture, vertices_.data() + c.firstVertex, c.numVertices, indices_.data() + c.firstIndex,
                 c.numIndices, c.mode, c.hasClip ? &c.clip : nullptr);
  backend.endFrame();
}

}  // namespace engine
