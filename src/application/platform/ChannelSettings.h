#pragma once
// The channel build's settings (application ids and keys, merchant, cp, game and server ids, the
// payment notification address), read from config/channel.json of the application directory,
// which the build writes from its DORVANE_CHANNEL_* variables. They are values of the build, never
// shown to the player and never traced. A missing or broken file leaves every setting empty, as
// a build for the stand-in SDKs has them.

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace dorvane {

class ChannelSettings {
 public:
  static ChannelSettings& getInstance();
  ChannelSettings(const ChannelSettings&) = delete;
  ChannelSettings& operator=(const ChannelSettings&) = delete;

  // A setting as text ("" when unset), read from the file on the first call.
  std::string text(std::string_view key);
  // A setting as an integer (0 when unset or not a number).
  int integer(std::string_view key);

  // Takes these settings instead of the file's (an in-process run); `reload()` reads the file
  // again on the next call.
  void use(nlohmann::json settings);
  void reload();

 private:
  ChannelSettings() = default;
  const nlohmann::json& values();

  nlohmann::json values_;
  bool loaded_ = false;
};

}  // namespace dorvane
