#pragma once
// A start-up against the local test server in-process: a headless driver, application and
// storage folders of their own, the server on a free port, and the configuration values the
// start-up reads and writes set to that server (and put back afterwards).

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "application/GameConfig.h"
#include "engine/data/Json.h"
#include "engine/testing/TestDriver.h"
#include "tests/client/support/ClientTestSupport.h"
#include "tools/testserver/RequestKey.h"
#include "tools/testserver/TestGameServer.h"

namespace dorvane::testing {

class StartupWorld {
 public:
  using json = nlohmann::json;

  // The device is the design size unless a test asks for another.
  explicit StartupWorld(const engine::AppOptions& device = {}) : driver(device) {
    GameConfig& c = GameConfig::getInstance();
    saved_ = {c.apiMainPath, c.apiLoginPath, c.versionUrl, c.noticeUrl, c.mainVersion, c.CLIENT_KEY,
              c.loginType,   c.isDebug,      c.system};
    started = server.start(0);
    // A request the server holds on purpose lets the clock run, so that its time-out can fire.
    driver.setHeldExchanges([this] { return server.heldCount(); });
    c.apiMainPath = server.baseUrl();
    c.apiLoginPath = server.baseUrl();
    c.versionUrl = server.versionListUrl();
    c.noticeUrl = "http://127.0.0.1:18080/notice.html";
    c.mainVersion = "1.0.0";
    c.CLIENT_KEY = std::string(testserver::RequestKey::kDevelopmentKey);
    c.loginType = 0;
    c.isDebug = false;
    c.system = 2;
    c.setHttpInterface({{"version", "version"}});
  }
  ~StartupWorld() {
    GameConfig& c = GameConfig::getInstance();
    c.apiMainPath = saved_.apiMainPath;
    c.apiLoginPath = saved_.apiLoginPath;
    c.versionUrl = saved_.versionUrl;
    c.noticeUrl = saved_.noticeUrl;
    c.mainVersion = saved_.mainVersion;
    c.CLIENT_KEY = saved_.key;
    c.loginType = saved_.loginType;
    c.isDebug = saved_.isDebug;
    c.system = saved_.system;
    c.setHttpInterface(json());
  }
  StartupWorld(const StartupWorld&) = delete;
  StartupWorld& operator=(const StartupWorld&) = delete;

  // A packaged table file.
  void ship(const std::string& rel, const std::string& bytes) { roots.app.write(rel, bytes); }
  // The start-up configuration of the build, pointed at this server.
  json builtConfig() const {
    auto text = readFile(builtAppDir() / "config" / "config.html");
    json config = engine::parseJson(text).value_or(json::object());
    config["httpHost"] = server.baseUrl();
    return config;
  }
  void shipConfig(const json& config) { ship("config/config.html", engine::dumpJson(config, 2)); }
  std::string stored(const std::string& rel) const {
    return engine::FileSystem::getInstance().readStorage(rel).value_or("");
  }

  engine::TestDriver driver;
  FileRoots roots;
  testserver::TestGameServer server{testserver::TestGameServer::sourceDataDir()};
  bool started = false;

 private:
  struct Saved {
    std::string apiMainPath, apiLoginPath, versionUrl, noticeUrl, mainVersion, key;
    int loginType;
    bool isDebug;
    int system;
  } saved_;
};

// A finish-message table whose first row reads `text`.
inline std::string finishTable(const std::string& text) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<finishMessage>\n  <finishMessage finishId=\"0\" zhMessage=\"" +
         text + "\"/>\n</finishMessage>\n";
}

}  // namespace dorvane::testing
