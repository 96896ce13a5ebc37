/*
 * Runs the built client as a separate process and checks its exit code and the screenshot it
 * leaves.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {
int runClient(const std::string& args) {
  const std::string cmd = std::string(DORVANE_EXE) + " " + args + " >/dev/null 2>&1";
  int rc = std::system(cmd.c_str());
  // A status that is not a normal exit becomes -1, which matches none of the codes expected below.
  return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}
}  // namespace

TEST(CommandLine, AHeadlessRunWritesAFullSizeScreenshot) {
  // The process id keeps test processes running side by side out of each other's directory.
  const fs::path dir = fs::temp_directory_path() / ("dorvane_cli_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path shot = dir / "x.png";
  const std::string appDir = std::getenv("DORVANE_APP_DIR") ? std::getenv("DORVANE_APP_DIR") : "app";
  ASSERT_EQ(runClient("--headless --frames 5 --screenshot " + shot.string() + " --app-dir " + appDir +
                      " --storage " + (dir / "storage").string()),
            0);
  SDL_Surface* s = IMG_Load(shot.c_str());
  // Stops here on a failed load, since the size checks dereference the surface.
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->w, 768);
  EXPECT_EQ(s->h, 1024);
  SDL_FreeSurface(s);
  fs::remove_all(dir);
}

TEST(CommandLine, BadOptionsExitWithUsage) {
  EXPECT_EQ(runClient("--size 12"), 2);
  EXPECT_EQ(runClient("--nonsense"), 2);
}
