// dorvane [--headless] [--size WxH] [--frames N] [--screenshot FILE] [--app-dir DIR] [--storage DIR]
//         [--debug-console]

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/device/Device.h"
#include "engine/display/FontRegistry.h"
#include "engine/io/Files.h"
#include "engine/io/FileSystem.h"
#include "engine/native/NativeBridge.h"
#include "engine/runtime/Application.h"
#include "engine/web/HttpPageFetcher.h"
#include "engine/web/WebServices.h"
#include "vollun.h"

namespace {

std::filesystem::path defaultAppDir(const char* argv0) {
  // A variable that is set but empty counts as unset, so the directory beside the executable is
  // used.
  if (const char* env = std::getenv("DORVANE_APP_DIR"); env && *env) return env;
  std::error_code ec;
  auto exe = std::filesystem::canonical("/proc/self/exe", ec);
  // Where /proc/self/exe cannot be resolved, the path comes from argv[0], taken against the
  // working directory if it is relative.
  if (ec) exe = std::filesystem::absolute(argv0, ec);
  return exe.parent_path() / "app";
}

// The default font; the entry object registers the game's named fonts.
void setUpFonts(const std::filesystem::path& appDir) {
  auto font = appDir / "fonts/default.ttc";
  if (!std::filesystem::exists(font)) font = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
  engine::FontRegistry::getInstance().setDefaultFont(font.string());
}

// Takes the client's own switch out of the arguments the engine reads.
bool takeFlag(std::vector<std::string>& args, const std::string& flag) {
  // std::remove only moves the kept arguments forward, in their order, and returns the new end. An
  // end that differs from the old one means the flag was there; the erase then drops the tail, so
  // repeated flags all go.
  const auto it = std::remove(args.begin(), args.end(), flag);
  const bool found = it != args.end();
  args.erase(it, args.end());
  return found;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  // Has to run before the parse below, which sees only what is left in args.
  const bool debugConsole = takeFlag(args, "--debug-console");
  if (debugConsole && !dorvane::vollun::debugConsoleBuilt())
    std::fprintf(stderr, "dorvane: this build has no debug console (configure with -DDORVANE_DEBUG_CONSOLE=ON)\n");
  std::string error;
  auto options = engine::AppOptions::parse(args, error);
  // Bad arguments end with status 2 and a failed start with 1; otherwise the status is what run()
  // returns.
  if (!options) {
    std::fprintf(stderr, "dorvane: %s\n%s  [--debug-console]\n", error.c_str(), engine::AppOptions::usage());
    return 2;
  }
  const auto appDir = options->appDir.empty() ? defaultAppDir(argv[0]) : std::filesystem::path(options->appDir);
  const auto storage =
      options->storageDir.empty() ? engine::defaultStorageDir() : std::filesystem::path(options->storageDir);
  std::error_code ec;
  std::filesystem::create_directories(storage, ec);
  auto& fs = engine::FileSystem::getInstance();
  // Made absolute here, so a relative directory stays tied to the working directory at startup.
  fs.setAppDir(std::filesystem::absolute(appDir, ec));
  fs.setStorageDir(std::filesystem::absolute(storage, ec));

  engine::Application app(*options);
  if (!app.ok()) {
    std::fprintf(stderr, "dorvane: cannot start: %s\n", app.error().c_str());
    return 1;
  }
  setUpFonts(appDir);
  // The back key's exit and the channel SDKs' stand-ins need these before the client starts.
  auto quit = engine::Device::getInstance().quitSignal.add([&app] { app.quit(); });
  engine::NativeBridge::getInstance().registerStandIns();
  // The fetcher is held in a local of main, so this reference lasts until after run() has
  // returned.
  auto pages = engine::HttpPageFetcher::create();
  engine::WebServices::getInstance().setFetcher(pages->fetcher());
  auto entry = dorvane::vollun::create(app);
  // Set before the entry joins the overlay and before the first frame of run().
  entry->setDebugConsole(debugConsole);
  app.overlay()->addChild(entry);
  const int rc = app.run();
  engine::Audio::getInstance().close();  // before the application shuts SDL down
  return rc;
}
