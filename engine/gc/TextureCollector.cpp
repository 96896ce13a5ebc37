#include "engine/gc/TextureCollector.h"

#include <vector>

#include "engine/display/TextureData.h"

namespace engine {

TextureCollector& TextureCollector::getInstance() {
  static TextureCollector instance;
  return instance;
}

CollectReport TextureCollector::collect(bool releaseGpuCopies) {
  CollectReport report;
  purges_.dispatch(report);
  auto& stats = TextureStats::getInstance();
  if (releaseGpuCopies) {
    // releaseGpu edits the resident set: walk a copy. A release also lets go of the pictures
    // derived from the released one, so each is looked up in the set before it is touched.
    const std::vector<TextureData*> resident(stats.gpuResident.begin(), stats.gpuResident.end());
    for (TextureData* t : resident) {
      if (!stats.gpuResident.count(t) || t->isRenderTarget()) continue;
      report.gpuCopies++;
      report.gpuBytes += static_cast<long long>(t->byteSize());
      t->releaseGpu();
    }
  }
  report.liveTextures = stats.liveTextures;
  report.liveTextureBytes = stats.liveBytes;
  return report;
}

}  // namespace engine
