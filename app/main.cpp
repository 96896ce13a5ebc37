// dorvane [--headless] [--size WxH] [--frames N] [--screenshot FILE] [--app-dir DIR] [--storage DIR]

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/TestScene.h"
#include "engine/display/FontRegistry.h"
#include "engine/io/FileSystem.h"
#include "engine/runtime/Application.h"

namespace {

std::filesystem::path defaultAppDir(const char* argv0) {
  if (const char* env = std::getenv("DORVANE_APP_DIR"); env && *env) return env;
  std::error_code ec;
  auto exe = std::filesystem::canonical("/proc/self/exe", ec);
  if (ec) exe = std::filesystem::absolute(argv0, ec);
  return exe.parent_path() / "app";
}

std::filesystem::path defaultStorageDir() {
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::filesystem::path(x) / "dorvane";
  if (const char* h = std::getenv("HOME"); h && *h) return std::filesystem::path(h) / ".local/share/dorvane";
  return std::filesystem::temp_directory_path() / "dorvane";
}

void setUpFonts(const std::filesystem::path& appDir) {
  auto& fonts = engine::FontRegistry::getInstance();
  auto font = appDir / "fonts/default.ttc";
  if (!std::filesystem::exists(font)) font = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
  fonts.setDefaultFont(font.string());
  for (const char* name : {"nameFont", "skillFont"}) {
    auto f = appDir / "fonts" / (std::string(name) + ".ttc");
    fonts.registerFont(name, std::filesystem::exists(f) ? f.string() : font.string());
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = engine::AppOptions::parse(args, error);
  if (!options) {
    std::fprintf(stderr, "dorvane: %s\n%s\n", error.c_str(), engine::AppOptions::usage());
    return 2;
  }
  const auto appDir = options->appDir.empty() ? defaultAppDir(argv[0]) : std::filesystem::path(options->appDir);
  const auto storage =
      options->storageDir.empty() ? defaultStorageDir() : std::filesystem::path(options->storageDir);
  std::error_code ec;
  std::filesystem::create_directories(storage, ec);
  auto& fs = engine::FileSystem::getInstance();
  fs.setAppDir(std::filesystem::absolute(appDir, ec));
  fs.setStorageDir(std::filesystem::absolute(storage, ec));

  engine::Application app(*options);
  if (!app.ok()) {
    std::fprintf(stderr, "dorvane: cannot start: %s\n", app.error().c_str());
    return 1;
  }
  setUpFonts(appDir);
  dorvane_app::TestScene scene(app);
  return app.run();
}
