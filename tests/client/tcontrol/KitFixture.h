#pragma once
// Test helpers for the layout kit: atlases made in memory (png bytes and their description, as
// the start-up queue leaves them in a store), a layout given as text, and the kit pointed at a
// store of the test's own for the life of a scope.

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "application/utils/asset/BasisAssetsManager.h"
#include "engine/data/XmlDocument.h"
#include "engine/display/FontRegistry.h"
#include "system/utils/tcontrol/NineSliceBgMediator.h"
#include "system/utils/tcontrol/NumberWordMediator.h"
#include "system/utils/tcontrol/UIMediator.h"
#include "system/utils/tcontrol/data/LayoutData.h"
#include "tests/client/support/ClientTestSupport.h"

namespace dorvane::testing {

struct Region {
  std::string name;
  int w;
  int h;
};

// A png of one colour.
inline std::string pngBytes(int w, int h, std::uint32_t rgb = 0xc83232) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, (rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff, 255));
  std::vector<char> buffer(static_cast<std::size_t>(w) * h * 4 + 4096);
  SDL_RWops* rw = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
  IMG_SavePNG_RW(s, rw, 0);
  const auto size = static_cast<std::size_t>(SDL_RWtell(rw));
  SDL_RWclose(rw);
  SDL_FreeSurface(s);
  return std::string(buffer.data(), size);
}

// Regions side by side in one sheet, with the description the store reads.
inline std::string atlasXml(const std::string& name, const std::vector<Region>& regions, int& sheetW, int& sheetH) {
  std::string xml = "<TextureAtlas imagePath=\"" + name + ".png\">";
  int x = 0;
  sheetH = 1;
  for (const Region& r : regions) {
    xml += "<SubTexture name=\"" + r.name + "\" x=\"" + std::to_string(x) + "\" y=\"0\" width=\"" +
           std::to_string(r.w) + "\" height=\"" + std::to_string(r.h) + "\"/>";
    x += r.w;
    sheetH = std::max(sheetH, r.h);
  }
  sheetW = std::max(1, x);
  return xml + "</TextureAtlas>";
}

// The atlas's bytes in the store, as if the queue had loaded them; its GPU texture is made on
// first request.
inline void addAtlas(BasisAssetsManager& store, const std::string& name, const std::vector<Region>& regions,
                     std::uint32_t rgb = 0xc83232) {
  int w = 0, h = 0;
  std::string xml = atlasXml(name, regions, w, h);
  store.addMTexture(name, std::move(xml), pngBytes(w, h, rgb));
}

inline std::shared_ptr<engine::XmlDocument> xmlOf(const std::string& text) {
  return std::make_shared<engine::XmlDocument>(engine::XmlDocument::parse(text));
}

// The kit reads this store and this layout while the scope lives.
class KitScope {
 public:
  explicit KitScope(BasisAssetsManager& store, const std::string& layout = "") {
    UIMediator::getInstance().setUiTextureList(&store);
    NumberWordMediator::getInstance().loadTextureImage(&store);
    LayoutData::getInstance().getData(layout.empty() ? nullptr : xmlOf(layout));
    const std::string font = (builtAppDir() / "fonts" / "default.ttc").string();
    engine::FontRegistry::getInstance().setDefaultFont(font);
  }
  ~KitScope() {
    UIMediator::getInstance().setUiTextureList(nullptr);
    NumberWordMediator::getInstance().loadTextureImage(nullptr);
    LayoutData::getInstance().getData(nullptr);
  }
  KitScope(const KitScope&) = delete;
  KitScope& operator=(const KitScope&) = delete;
};

// A layout document of the given top-level controls.
inline std::string layoutOf(const std::string& controls) {
  return "<ui version=\"1.0\" name=\"ui_panel\"><scheme name=\"iphone4\" is_retina=\"0\" screen_width=\"320\" "
         "screen_height=\"480\"/>" +
         controls + "</ui>";
}

}  // namespace dorvane::testing
