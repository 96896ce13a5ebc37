#pragma once
// The account suites' fixture: the in-process test server with its fixture accounts and areas,
// the client's link pointed at it, a fresh login file and credential store, and recorders of the
// screen signals the requests dispatch.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "application/GameConfig.h"
#include "application/event/GameSignals.h"
#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "application/model/ServerProxy.h"
#include "application/utils/connection/ConnectionQueue.h"
#include "application/view/ui/components/notice/NoticeManager.h"
#include "engine/credentials/CredentialStore.h"
#include "engine/credentials/MemoryStore.h"
#include "engine/testing/TestDriver.h"
#include "tests/client/net/NetTestSupport.h"
#include "tools/testserver/TestGameServer.h"

namespace dorvane::testing {

inline constexpr std::int64_t kAccountServerTime = 1700000000;
inline constexpr const char* kAccountSigningKey = "fedcba9876543210fedcba9876543210";

// The screen names dispatched on one signal, in order.
struct NameLog {
  explicit NameLog(GameSignals::Named& signal)
      : c(signal.add([this](const Payload& p) { names.push_back(p.name()); })) {}
  std::vector<std::string> names;
  engine::Connection c;
};

class AccountTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetLink();
    engine::CredentialStore::setInstance(std::make_unique<engine::MemoryStore>());
    server.setTime(kAccountServerTime);
    server.setSigningKey(kAccountSigningKey);
    ASSERT_TRUE(server.start(0)) << server.lastError();
    auto& config = GameConfig::getInstance();
    config.apiMainPath = server.baseUrl();
    config.apiLoginPath.clear();
    config.CLIENT_KEY = kAccountSigningKey;
    config.accId = 0;
    config.areaid = 0;
    config.loginType = 0;
    config.isOpenAutoFight = false;
    loadShippedTables();
    nlohmann::json paths = nlohmann::json::object();
    for (const char* name : {"login", "reg", "shortReg", "selServer", "creatUser", "selVit", "buyVit",
                             "ucVerifySession", "channelReg", "xiaomiVerifySession", "baidu91VerifySession",
                             "downVerifySession", "baiduVerifySession", "wanVerifySession", "snailVerifySession"}) {
      paths[name] = name;
    }
    config.setHttpInterface(paths);
  }
  void TearDown() override {
    NoticeManager::getInstance().show(false);
    ConnectionQueue::getInstance().cancelAll();
    server.stop();
    engine::CredentialStore::setInstance(std::make_unique<engine::MemoryStore>());
  }

  bool runUntil(const std::function<bool()>& condition, int maxFrames = 600) {
    return driver.runUntil(condition, maxFrames, 10.0);
  }
  static bool idle() {
    return !GameConfig::getInstance().isRequestServer && ConnectionQueue::getInstance().waitingCount() == 0;
  }
  bool runUntilIdle() { return runUntil(idle); }

  // The fixture's server areas in the server list, as a login reply brings them.
  void listServers() { ServerProxy::getInstance().setServerList(server.fixture("servers")["servers"]); }

  // The last body the server received for the interface.
  nlohmann::json lastBody(const std::string& name) const {
    auto list = server.requestsFor(name);
    return list.empty() ? nlohmann::json() : list.back().body;
  }

  engine::TestDriver driver;
  FileRoots roots;
  testserver::TestGameServer server{testserver::TestGameServer::sourceDataDir()};
  // A request the server holds on purpose lets the clock run, so that its time-out can fire.
  bool heldRun = (driver.setHeldExchanges([this] { return server.heldCount(); }), true);
  PromptLog prompts;
  NameLog scenes{GameSignals::scenesViewSignal};
  NameLog areas{GameSignals::areaViewSignal};
};

}  // namespace dorvane::testing
