#pragma once
// The desktop's browser launcher, as the client reaches it with no browser opener replaced: a
// folder with an xdg-open of the test's own (a script that writes down the address it is given)
// and one without, either put on the PATH. The PATH and the folders are restored and removed
// when the object goes.

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <unistd.h>

#include "engine/testing/TestDriver.h"
#include "engine/web/WebServices.h"

namespace dorvane::testing {

class BrowserLauncher {
 public:
  BrowserLauncher() : dir_(std::filesystem::temp_directory_path() / ("dorvane-launcher-" + std::to_string(::getpid()))) {
    namespace fs = std::filesystem;
    fs::create_directories(dir_ / "with");
    fs::create_directories(dir_ / "without");
    {
      std::ofstream script(dir_ / "with" / "xdg-open");
      script << "#!/bin/sh\necho \"$1\" > '" << (dir_ / "opened.txt").string() << "'\n";
    }
    fs::permissions(dir_ / "with" / "xdg-open", fs::perms::owner_all);
    if (const char* p = std::getenv("PATH")) path_ = p;
    engine::WebServices::getInstance().setBrowserOpener(nullptr);
  }
  ~BrowserLauncher() {
    ::setenv("PATH", path_.c_str(), 1);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  BrowserLauncher(const BrowserLauncher&) = delete;
  BrowserLauncher& operator=(const BrowserLauncher&) = delete;

  // A desktop with a launcher, or without one.
  void install(bool present) {
    std::error_code ec;
    std::filesystem::remove(dir_ / "opened.txt", ec);
    ::setenv("PATH", (dir_ / (present ? "with" : "without")).string().c_str(), 1);
  }
  // The address the launcher was given, once it has written it (it runs on its own, so frames
  // go on meanwhile); "" when none came within about two seconds.
  std::string opened(engine::TestDriver& driver) const {
    for (int i = 0; i < 400; ++i) {
      std::ifstream in(dir_ / "opened.txt");
      std::stringstream text;
      text << in.rdbuf();
      std::string url = text.str();
      if (!url.empty() && url.back() == '\n') return url.substr(0, url.size() - 1);
      driver.runFrames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return "";
  }

 private:
  std::filesystem::path dir_;
  std::string path_;
};

}  // namespace dorvane::testing
