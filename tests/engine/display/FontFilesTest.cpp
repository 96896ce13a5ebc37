// Font files are read once each, and files with the same bytes (the application's named fonts are
// copies of one font) share one copy in memory and the fonts opened from it.

#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/display/FontRegistry.h"
#include "engine/testing/TestDriver.h"

using namespace engine;

namespace {

namespace fs = std::filesystem;

std::string fontPath() {
  if (const char* app = std::getenv("DORVANE_APP_DIR")) {
    auto p = fs::path(app) / "fonts/default.ttc";
    if (fs::exists(p)) return p.string();
  }
  return "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
}

class FontFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    std::ifstream in(fontPath(), std::ios::binary);
    font_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    ASSERT_GT(font_.size(), 1000u);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  // A copy of the font with `tail` after it: bytes of their own that open as the same font.
  std::string write(const std::string& name, const std::string& tail) {
    const fs::path p = dir_ / name;
    std::ofstream(p, std::ios::binary) << font_ << tail;
    return p.string();
  }
  TestDriver driver;
  std::string font_;
  fs::path dir_ = fs::temp_directory_path() / ("dorvane-fonts-" + std::to_string(::getpid()));
};

TEST_F(FontFiles, CopiesOfOneFontAreReadOnceEachAndKeptOnce) {
  auto& fonts = FontRegistry::getInstance();
  const std::string tail = "copies-" + std::to_string(::getpid());
  fonts.registerFont("copyA", write("a.ttc", tail));
  fonts.registerFont("copyB", write("b.ttc", tail));
  fonts.registerFont("other", write("c.ttc", tail + "-other"));
  const std::size_t keptBefore = fonts.keptBytes();
  const int readBefore = fonts.filesRead();

  TTF_Font* a = fonts.font("copyA", 20, false);
  TTF_Font* b = fonts.font("copyB", 20, false);
  TTF_Font* other = fonts.font("other", 20, false);
  ASSERT_TRUE(a && b && other);
  EXPECT_EQ(a, b) << "one font opened from the one copy";
  EXPECT_NE(a, other);
  EXPECT_EQ(fonts.keptBytes() - keptBefore, (font_.size() + tail.size()) + (font_.size() + tail.size() + 6))
      << "the two copies kept once, the other file apart";
  for (const auto& name : {"copyA", "copyB", "other"}) {
    EXPECT_TRUE(fonts.font(name, 24, true)) << name;
    EXPECT_TRUE(fonts.font(name, 20, false)) << name;
  }
  EXPECT_EQ(fonts.filesRead() - readBefore, 3) << "each file read once, whatever sizes and styles open from it";
  EXPECT_NE(fonts.font("copyA", 24, true), a) << "another size and style is a font of its own";
  EXPECT_EQ(fonts.font("copyB", 24, true), fonts.font("copyA", 24, true));
  EXPECT_EQ(fonts.textWidth(b, "镖局 Dorvane"), fonts.textWidth(other, "镖局 Dorvane"));
}

}  // namespace
