#pragma once
// Screenshots of tests: the temporary file of this process, and a headless screenshot of the
// current frame checked to be a real picture: kept as <name>.png in DORVANE_SCREENSHOTS when that
// is set (for a person to look at), else written to the temporary folder and removed after the
// check.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/testing/TestDriver.h"

namespace dorvane::testing {

// A file of this process in the temporary folder: two copies of a suite running on one machine
// never write or remove each other's pictures.
inline std::filesystem::path tempShot(const std::string& file) {
  return std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "-" + file);
}

inline void checkScreenshot(engine::TestDriver& driver, const std::string& prefix, const std::string& name) {
  namespace fs = std::filesystem;
  driver.runFrames(2);
  const char* keep = std::getenv("DORVANE_SCREENSHOTS");
  const fs::path dir = keep ? fs::path(keep) : fs::temp_directory_path();
  fs::create_directories(dir);
  std::string file = name;
  if (!keep) file = std::string(prefix).append("-").append(std::to_string(::getpid())).append("-").append(name);
  file += ".png";
  const fs::path path = dir / file;
  EXPECT_TRUE(driver.screenshot(path.string())) << name;
  EXPECT_GT(fs::file_size(path), 1000u) << name;
  if (!keep) fs::remove(path);
}

}  // namespace dorvane::testing
