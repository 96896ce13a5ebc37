#pragma once
// Shared by the toolkit's tests: a headless driver with the CJK font, and plain coloured skins.

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/display/FontRegistry.h"
#include "engine/display/Quad.h"
#include "engine/testing/TestDriver.h"
#include "engine/ui/Button.h"

namespace uitest {

inline std::string fontPath() {
  if (const char* app = std::getenv("DORVANE_APP_DIR")) {
    auto p = std::filesystem::path(app) / "fonts/default.ttc";
    if (std::filesystem::exists(p)) return p.string();
  }
  return "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
}

// A driver with a 400 x 600 stage and the default font set.
inline std::unique_ptr<engine::TestDriver> makeDriver() {
  engine::AppOptions o;
  o.width = 400;
  o.height = 600;
  auto d = std::make_unique<engine::TestDriver>(o);
  engine::FontRegistry::getInstance().setDefaultFont(fontPath());
  return d;
}

inline std::shared_ptr<engine::Quad> skin(float w, float h, std::uint32_t color, const char* name = "") {
  auto q = engine::Quad::create(w, h, color);
  q->setName(name);
  return q;
}

inline std::shared_ptr<engine::Button> button(float w, float h, const char* name) {
  auto b = engine::Button::create();
  b->setName(name);
  b->setUpSkin(skin(w, h, 0x808080, "up"));
  return b;
}

}  // namespace uitest
