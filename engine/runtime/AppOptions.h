#pragma once
// Command-line options of the client: dorvane [--headless] [--size WxH] [--window-scale S]
// [--frames N] [--screenshot FILE] [--app-dir DIR] [--storage DIR].

#include <optional>
#include <string>
#include <vector>

namespace engine {

struct AppOptions {
  bool headless = false;
  int width = 768;
  int height = 1024;
  // Window points per stage point; 0 fits the stage to the display's usable area (at most 1).
  double windowScale = 0;
  long frames = -1;  // stop after this many frames; -1 runs until quit
  std::string screenshot;
  std::string appDir;
  std::string storageDir;
  // A fixed 1/60 s step instead of real time (always on when headless).
  bool fixedClock = false;
  // When frames are drawn. Auto: in a window, when they differ from the last one drawn;
  // headless, only when a picture is taken. Every: every frame. Off: never (the tree is not
  // even walked; for measuring what the rest of a frame costs). Window: headless, every frame is
  // drawn as a window draws it (only where it differs from the last) into the headless target,
  // for measuring an idle window without a display.
  enum class Raster { Auto, Every, Off, Window };
  Raster raster = Raster::Auto;

  // Null with the reason in error when the arguments do not parse.
  static std::optional<AppOptions> parse(const std::vector<std::string>& args, std::string& error);
  static const char* usage();
};

}  // namespace engine
