#include "engine/display/FontRegistry.h"

#include <SDL_ttf.h>

#include <cstdio>
#include <filesystem>

#include "engine/display/BitmapFont.h"

namespace engine {

FontRegistry& FontRegistry::getInstance() {
  static FontRegistry instance;
  return instance;
}

FontRegistry::~FontRegistry() {
  if (TTF_WasInit()) closeAll();
}

void FontRegistry::registerFont(const std::string& name, const std::string& path) { paths_[name] = path; }

void FontRegistry::setDefaultFont(const std::string& path) { defaultPath_ = path; }

void FontRegistry::registerBitmapFont(const std::string& name, std::shared_ptr<BitmapFont> font) {
  bitmap_[name] = std::move(font);
}

std::shared_ptr<BitmapFont> FontRegistry::bitmapFont(const std::string& name) const {
  auto it = bitmap_.find(name);
  return it == bitmap_.end() ? nullptr : it->second;
}

TTF_Font* FontRegistry::open(const std::string& path, int size, bool bold) {
  if (path.empty()) return nullptr;
  auto key = std::make_tuple(path, size, bold);
  auto it = open_.find(key);
  if (it != open_.end()) return it->second;
  if (!TTF_WasInit() && TTF_Init() != 0) return nullptr;
  TTF_Font* f = TTF_OpenFont(path.c_str(), size);
  if (f && bold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
  if (!f) std::fprintf(stderr, "font: cannot open %s\n", path.c_str());
  open_[key] = f;  // remember failures too, so a missing file is not retried every frame
  return f;
}

TTF_Font* FontRegistry::font(const std::string& name, int size, bool bold) {
  if (size < 1) size = 1;
  if (size > 512) size = 512;
  auto it = paths_.find(name);
  if (it != paths_.end()) {
    if (TTF_Font* f = open(it->second, size, bold)) return f;
  }
  return open(defaultPath_, size, bold);
}

void FontRegistry::closeAll() {
  for (auto& [k, f] : open_)
    if (f) TTF_CloseFont(f);
  open_.clear();
}

}  // namespace engine
