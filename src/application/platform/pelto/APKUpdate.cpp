/*
 * Starts a package update and follows its reports. update() checks the address, clears the stored
 * tables and version record, connects the listener, builds the version text and sends the command
 * through the helper's update interface. Later reports come back to onStatus, which traces them
 * and quits the application on a cancel.
 */
#include "application/platform/pelto/APKUpdate.h"

#include <cstdio>

#include "application/GameConfig.h"
#include "application/platform/pelto/ExtensionSyncEvent.h"
#include "application/platform/pelto/PeltoExtensionHelper.h"
#include "engine/device/Device.h"
#include "engine/io/FileSystem.h"
#include "engine/web/WebUrl.h"

namespace dorvane {

APKUpdate& APKUpdate::getInstance() {
  static APKUpdate instance;
  return instance;
}

bool APKUpdate::isAllowedPackageUrl(const std::string& url) {
  auto parsed = engine::WebUrl::parse(url);
  if (!parsed) return false;
  if (parsed->scheme() == "https") return true;
  // The whole host must match, so a longer name that merely begins with "localhost" is refused.
  // The IPv6 loopback is accepted with or without brackets.
  const std::string& host = parsed->host();
  return host == "127.0.0.1" || host == "localhost" || host == "[::1]" || host == "::1";
}

// Leading zeros in the last part are lost: "1.4.09" gives "1.4.10". An empty last part counts as
// 0, so "1.0." gives "1.0.1".
std::string APKUpdate::nextVersion(const std::string& mainVersion) {
  const auto dot = mainVersion.rfind('.');
  if (dot == std::string::npos) return {};
  const std::string last = mainVersion.substr(dot + 1);
  long long value = 0;
  bool digits = !last.empty();
  for (char c : last) {
    if (c < '0' || c > '9') {
      digits = false;
      break;
    }
    value = value * 10 + (c - '0');
    // One below the largest 32-bit signed number, so the increased value still fits that range.
    // Stopping here also keeps a long run of digits from overflowing `value`; such a part counts
    // as 0.
    if (value > 2147483646LL) {
      digits = false;
      break;
    }
  }
  // A last part that is not a number counts as 0.
  if (!digits) value = 0;
  return mainVersion.substr(0, dot + 1) + std::to_string(value + 1);
}

bool APKUpdate::update(const std::string& url) {
  if (!isAllowedPackageUrl(url)) {
    // Refused before anything is deleted: the installed tables stay usable.
    std::fprintf(stderr, "[update] refused a package address that is not https\n");
    return false;
  }
  GameConfig& config = GameConfig::getInstance();
  removeFile(config.xmlPath);
  removeFile(VERSION_FOLDER);
  // update() can run more than once on this instance; a listener still connected is kept.
  if (!status_.connected()) {
    status_ = PeltoExtensionHelper::getInstance().addEventListener(ExtensionSyncEvent::ANE_SYSC_EVENT,
                                                                    [this](engine::Event& e) {
                                                                      // The cast relies on ExtensionSyncEvent being what
                                                                      // the helper dispatches under this event type.
                                                                      onStatus(static_cast<ExtensionSyncEvent&>(e));
                                                                    });
  }
  const std::string version = nextVersion(config.mainVersion);
  if (version.empty()) {
    std::fprintf(stderr, "[update] the main version %s has no dot; no update is asked for\n",
                 config.mainVersion.c_str());
    return false;
  }
  // Null after the helper's dispose(). For main version "1.0.0" the request names "Dorvane.apk",
  // the folder "vollunUpdate" and "1.0.1" for both versions.
  if (APKUpdateInterface* sdk = PeltoExtensionHelper::getInstance().apkupdateSDK())
    sdk->update(url, std::string(GAME_NAME) + ".apk", GAME_NAME, MESSAGE_TEXT, version, version, DEST_FOLDER,
                DEST_FOLDER, GAME_NAME, LOAD_TEXT);
  return true;
}

void APKUpdate::removeDestFile() { removeFile(DEST_FOLDER); }

void APKUpdate::removeFile(const std::string& path) {
  engine::FileSystem& fs = engine::FileSystem::getInstance();
  // An empty path is skipped, so an xmlPath that is not set deletes nothing.
  if (path.empty() || !fs.existsStorage(path)) return;
  fs.removeStorage(path);
}

void APKUpdate::onStatus(const ExtensionSyncEvent& event) {
  std::fprintf(stderr, "[update] %s %s\n", event.code.c_str(), event.level.c_str());
  if (event.code == "UPDATE_ANE_CANCEL") {
    // The player turned the update down: nothing is saved first.
    engine::Device::getInstance().quit();
  } else if (event.code == "process") {
    // The level is "<bytes>|<percent>": "512|25" is traced as 25.
    const auto bar = event.level.find('|');
    if (bar != std::string::npos) std::fprintf(stderr, "[update] progress %s\n", event.level.substr(bar + 1).c_str());
  }
}

}  // namespace dorvane
