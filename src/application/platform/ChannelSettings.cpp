/*
 * Loads the channel settings lazily and keeps them in memory for the text and integer lookups.
 * Both lookups go through values(), which reads the file only while loaded_ is false.
 */
#include "application/platform/ChannelSettings.h"

#include <cstdio>

#include "engine/data/Json.h"
#include "engine/io/FileSystem.h"

namespace dorvane {

ChannelSettings& ChannelSettings::getInstance() {
  static ChannelSettings instance;
  return instance;
}

const nlohmann::json& ChannelSettings::values() {
  if (loaded_) return values_;
  // Set before the read, so a missing or broken file is tried once and not again until reload().
  loaded_ = true;
  values_ = nlohmann::json::object();
  auto text = engine::FileSystem::getInstance().readApp("config/channel.json");
  if (!text) return values_;
  auto settings = engine::parseJson(*text);
  if (settings && settings->is_object())
    values_ = std::move(*settings);
  else
    std::fprintf(stderr, "[channel] config/channel.json is not a JSON object; the channel settings stay empty\n");
  return values_;
}

std::string ChannelSettings::text(std::string_view key) { return engine::readString(values(), key); }

int ChannelSettings::integer(std::string_view key) { return engine::readInt(values(), key, 0); }

void ChannelSettings::use(nlohmann::json settings) {
  // Anything but an object becomes an empty object, so lookups find a JSON object here too.
  values_ = settings.is_object() ? std::move(settings) : nlohmann::json::object();
  loaded_ = true;
}

void ChannelSettings::reload() { loaded_ = false; }

}  // namespace dorvane
