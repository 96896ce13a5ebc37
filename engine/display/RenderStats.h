#pragma once

namespace engine {

// One frame's figures, readable by tests and benchmarks.
struct RenderStats {
  long drawCalls = 0;
  long quads = 0;
  long displayObjects = 0;
  // Containers that kept a new copy of what their children draw.
  long retainedBuilds = 0;
  long liveTextures = 0;
  long long liveTextureBytes = 0;
};

}  // namespace engine
