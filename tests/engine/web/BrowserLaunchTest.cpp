// The system browser as the desktop reaches it, with no opener replaced: the address goes to the
// desktop's launcher (xdg-open) when there is one, and without one the caller hears that nothing
// opened. The launcher here is a script of the test's that writes down the address it was given.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <unistd.h>

#include "engine/web/WebServices.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class BrowserLaunch : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("dorvane-browser-" + std::to_string(::getpid()));
    fs::create_directories(dir_ / "with");
    fs::create_directories(dir_ / "without");
    std::ofstream script(dir_ / "with" / "xdg-open");
    script << "#!/bin/sh\necho \"$1\" > '" << (dir_ / "opened.txt").string() << "'\n";
    script.close();
    fs::permissions(dir_ / "with" / "xdg-open", fs::perms::owner_all);
    if (const char* p = std::getenv("PATH")) path_ = p;
    WebServices::getInstance().setBrowserOpener(nullptr);
  }
  void TearDown() override {
    ::setenv("PATH", path_.c_str(), 1);
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  // What the launcher was given, once it has written it (it runs on its own); nothing when none
  // is expected.
  std::string opened(bool expected) const {
    for (int i = 0; i < (expected ? 500 : 1); ++i) {
      std::ifstream in(dir_ / "opened.txt");
      std::stringstream text;
      text << in.rdbuf();
      if (!text.str().empty()) return text.str();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return "";
  }

  fs::path dir_;
  std::string path_;
};

TEST_F(BrowserLaunch, TheAddressGoesToTheDesktopsLauncherAndWithoutOneNothingIsSaidToOpen) {
  const std::string page = "http://127.0.0.1:18080/dorvane/testPay?uid=1&pid=7&sid=871001";
  struct Case {
    const char* what;
    const char* dir;
    bool opens;
  } const cases[] = {{"no launcher on the PATH", "without", false}, {"a launcher on the PATH", "with", true}};
  for (const Case& c : cases) {
    ::setenv("PATH", (dir_ / c.dir).string().c_str(), 1);
    EXPECT_EQ(WebServices::getInstance().openInBrowser(page), c.opens) << c.what;
    EXPECT_EQ(opened(c.opens), c.opens ? page + "\n" : "") << c.what;
  }
}

}  // namespace
}  // namespace engine
