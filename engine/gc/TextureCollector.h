#pragma once
// The garbage-collection request. Textures are shared: a root texture's pixels and its GPU copy
// go as soon as the last display object, atlas or store lets go of it, so there is no heap to
// sweep. What a collection can give back is what is held although nothing shows it:
//  - entries of caches that registered here (each cache drops what only the cache itself holds,
//    for example the composited picture of a masked container that is off the stage);
//  - GPU copies of textures that keep their pixels on the CPU side. Every such copy is released;
//    a texture that is drawn again is uploaded again at its next draw, so the GPU keeps only what
//    the screens on show use. Render targets keep theirs: their pixels live only on the GPU. So
//    does, once, a copy made ahead of its first draw and not drawn yet (a new scene's pictures,
//    made under its loading cover): it is about to show.
// Call it between frames, at a scene change (the frame after collect re-uploads what is shown).

#include <cstddef>
#include <functional>

#include "engine/signal/Signal.h"

namespace engine {

struct CollectReport {
  int cacheEntries = 0;               // cache entries dropped
  long long cacheBytes = 0;           // their pixel bytes
  int gpuCopies = 0;                  // GPU copies released
  long long gpuBytes = 0;             // their bytes
  long liveTextures = 0;              // root textures alive after the collection
  long long liveTextureBytes = 0;
};

class TextureCollector {
 public:
  static TextureCollector& getInstance();

  // A cache's purge adds what it dropped to the report. Keep the connection as long as the cache
  // lives.
  using Purge = std::function<void(CollectReport&)>;
  Connection addCache(Purge purge) { return purges_.add(std::move(purge)); }
  std::size_t numCaches() const { return purges_.numListeners(); }

  // Purges every cache, then (unless told otherwise) releases the GPU copies of CPU-backed textures.
  CollectReport collect(bool releaseGpuCopies = true);

 private:
  TextureCollector() = default;
  Signal<CollectReport&> purges_;
};

}  // namespace engine
