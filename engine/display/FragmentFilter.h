#pragma once
// Filters draw the leaves beneath them. SDL has no shaders, so a filter works on a cached, filtered
// copy of the regions it meets, rebuilt only when the filter changes. The picture a copy was made
// from holds it (TextureData::keepDerived), so the copy goes with that picture or its release;
// the filter only looks it up, and one filter shared by many objects serves them all.

#include <cstdint>
#include <map>
#include <memory>
#include <tuple>

#include "engine/display/Geometry.h"
#include "engine/display/Painter.h"
#include "engine/display/TextureData.h"

namespace engine {

class Texture;
class TextureData;

class FragmentFilter {
 public:
  virtual ~FragmentFilter() = default;
  virtual void drawLeaf(Painter& painter, const Texture* texture, const Matrix& m, float x0, float y0, float x1,
                        float y1, const QuadColors& colors, float alpha) = 0;
  // Grows whenever the filter's settings change.
  std::uint64_t version() const { return version_; }
  // The filtered copies this filter made that are still alive.
  std::size_t cachedPictures() const {
    std::size_t n = 0;
    for (const auto& [k, e] : cache_) n += e.result.expired() ? 0 : 1;
    return n;
  }

 protected:
  void changed() {
    version_++;
    cache_.clear();
  }
  // Whether the filtered copy of the region is made and alive.
  bool hasCached(const TextureData& root, const Rectangle& region) const {
    auto it = cache_.find(Key{root.id(), region.x, region.y, region.width, region.height});
    return it != cache_.end() && !it->second.result.expired();
  }
  // The filtered copy of one region of a root (the whole root when region is its full size),
  // made by make() on first use.
  template <typename Make>
  std::shared_ptr<TextureData> cached(const std::shared_ptr<TextureData>& root, const Rectangle& region, Make make) {
    Key k{root->id(), region.x, region.y, region.width, region.height};
    auto it = cache_.find(k);
    if (it != cache_.end()) {
      if (auto kept = it->second.result.lock()) return kept;
      cache_.erase(it);
    }
    pruneDead();
    std::shared_ptr<TextureData> result = make();
    if (!result) return nullptr;
    root->keepDerived(this, region, result);
    cache_[k] = Entry{result};
    return result;
  }

 private:
  using Key = std::tuple<std::uint64_t, float, float, float, float>;
  struct Entry {
    std::weak_ptr<TextureData> result;
  };
  void pruneDead() {
    for (auto it = cache_.begin(); it != cache_.end();)
      it = it->second.result.expired() ? cache_.erase(it) : std::next(it);
  }
  std::map<Key, Entry> cache_;
  std::uint64_t version_ = 0;
};

}  // namespace engine
