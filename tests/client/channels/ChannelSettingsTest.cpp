// The channel build's settings: the build writes config/channel.json from its variables, and an
// adapter made for the build takes its ids and keys from that file; a broken or missing file
// leaves them empty.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "application/platform/baidu/BaiDuPay.h"
#include "tests/client/channels/ChannelTestSupport.h"

namespace dorvane {
namespace {

using json = nlohmann::json;
using namespace dorvane::testing;

// Checks both ends of the settings path: the file the build wrote, and what an adapter passes to
// its extension's init after reading such a file. The fixture writes its own file under a test
// root and reloads ChannelSettings, then creates the adapter anew, because the init arguments are
// seen only when an adapter is created.
TEST(ChannelBuildSettings, TheBuildWritesEverySettingAsText) {
  auto written = engine::parseJson(readFile(builtAppDir() / "config" / "channel.json"));
  ASSERT_TRUE(written && written->is_object()) << "config/channel.json is missing or not an object";
  for (const char* key : {"appId", "appKey", "merchantId", "serverId", "cpId", "gameId", "gameName", "notifyUrl"}) {
    ASSERT_TRUE(written->contains(key)) << key;
    EXPECT_TRUE((*written)[key].is_string()) << key;
  }
  EXPECT_EQ((*written)["appKey"], "") << "no channel key is kept in the repository";
}

class ChannelSettingsFile : public ChannelAdapterTest {
 protected:
  ChannelSettingsFile() : ChannelAdapterTest(BaiDuPay::kCode, BaiDuPay::kExtensionId) {}
  void write(const std::string& text) {
    std::filesystem::create_directories(roots.app.path() / "config");
    // The temporary stream closes at the end of this statement, so the text is completely on disk
    // before reload reads it.
    std::ofstream(roots.app.path() / "config" / "channel.json") << text;
    ChannelSettings::getInstance().reload();
  }
  std::vector<json> initArguments() {
    // Resetting the table drops the existing adapter, and registering again lets a new one be
    // made. The calls are cleared before that, so the first recorded call is the new adapter's
    // init; with no call the result is an empty list.
    ChannelTable::getInstance().reset();
    registerChannelsClasses(RegisterClass::getInstance());
    extension->clearCalls();
    adapter();
    return extension->calls().empty() ? std::vector<json>{} : extension->calls()[0].args;
  }
};

TEST_F(ChannelSettingsFile, TheAdapterTakesItsIdAndKeyFromTheFile) {
  write(json{{"appId", "7001"}, {"appKey", "bd-key-from-the-build"}}.dump());
  EXPECT_EQ(initArguments(), (std::vector<json>{"7001", "bd-key-from-the-build", 1}));
  EXPECT_EQ(ChannelSettings::getInstance().integer("appId"), 7001);

  // One text is cut off and the other is valid JSON but not an object. Both are written after a
  // good file, so the empty strings also show that a reload keeps no earlier values.
  for (const char* broken : {"{\"appId\": ", "[1, 2]"}) {
    write(broken);
    EXPECT_EQ(initArguments(), (std::vector<json>{"", "", 1})) << broken;
  }
  std::filesystem::remove(roots.app.path() / "config" / "channel.json");
  ChannelSettings::getInstance().reload();
  EXPECT_EQ(initArguments(), (std::vector<json>{"", "", 1}));
}

}  // namespace
}  // namespace dorvane
