/*
 * Looks up each font below the application directory and registers it under its own name, so the
 * two constants are file names as well, as in fonts/nameFont.ttc.
 */
#include "ResourceModule.h"

#include <cstdio>
#include <string>

#include "engine/display/FontRegistry.h"
#include "engine/io/FileSystem.h"

namespace dorvane {

ResourceModule::ResourceModule() {
  auto& fonts = engine::FontRegistry::getInstance();
  auto& fs = engine::FileSystem::getInstance();
  for (const char* name : {nameFont, skillFont}) {
    const std::string rel = std::string("fonts/") + name + ".ttc";
    auto path = fs.existsApp(rel) ? fs.resolveApp(rel) : std::nullopt;
    if (path) {
      fonts.registerFont(name, path->string());
    } else {
      std::fprintf(stderr, "[fonts] %s is missing; %s uses the default font\n", rel.c_str(), name);
      // Without a default font path the name is not registered here.
      if (!fonts.defaultFontPath().empty()) fonts.registerFont(name, fonts.defaultFontPath());
    }
  }
}

}  // namespace dorvane
