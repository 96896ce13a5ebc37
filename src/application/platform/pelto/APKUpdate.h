#pragma once
// The package updater. When the "version" reply names a newer client package, update() clears the
// downloaded tables and the table version record (a new package starts from its own tables) and
// hands the address to the native utility extension, which downloads the package. Otherwise
// removeDestFile() deletes what an earlier update downloaded.
//
// The package is fetched into application storage, never onto shared external storage, and only
// from an https address (plain http only from this machine, for the local test server). On this
// platform the native side downloads and reports; it never runs what it downloaded.

#include <string>

#include "engine/signal/Connection.h"

namespace dorvane {

class ExtensionSyncEvent;

class APKUpdate {
 public:
  static constexpr const char* GAME_NAME = "Dorvane";
  // The download and read folder, in application storage.
  static constexpr const char* DEST_FOLDER = "vollunUpdate";
  static constexpr const char* LOAD_TEXT = "正在下载中...";
  static constexpr const char* MESSAGE_TEXT = "已经下载";
  static constexpr const char* VERSION_FOLDER = "version";

  static APKUpdate& getInstance();
  APKUpdate(const APKUpdate&) = delete;
  APKUpdate& operator=(const APKUpdate&) = delete;

  // False when the package is not asked for because it cannot be fetched safely: an address that
  // is not https (refused before anything is deleted), or a main version without a dot, from which
  // no version text can be built. The caller tells the player.
  bool update(const std::string& url);
  void removeDestFile();
  // Deletes the storage folder with all its content when it exists.
  void removeFile(const std::string& path);

  // The version text sent as current and new version: the main version with its last dot-separated
  // part increased by one ("1.0.0" -> "1.0.1", "2.3.9" -> "2.3.10"); empty without a dot.
  static std::string nextVersion(const std::string& mainVersion);
  // https, or http to a loopback host.
  static bool isAllowedPackageUrl(const std::string& url);

 private:
  APKUpdate() = default;
  void onStatus(const ExtensionSyncEvent& event);

  engine::Connection status_;
};

}  // namespace dorvane
