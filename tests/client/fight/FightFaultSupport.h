#pragma once
// What the fight fault tables share: the veteran they play as and a hall request that shows the
// client still answers once a fight has gone wrong.

#include <memory>
#include <utility>

#include <nlohmann/json.hpp>

#include "application/GameConfig.h"
#include "application/controller/BaseController.h"
#include "application/model/AppModelList.h"
#include "application/utils/connection/ConnectionQueue.h"
#include "tests/client/fight/FightTestSupport.h"
#include "tools/testserver/TestGameServer.h"

namespace dorvane::testing {

constexpr int kVeteranAcc = 1003;
constexpr int kVeteranServer = 8001;
constexpr int kVeteranId = 80031;
constexpr int kIngots = 20;

// A hall request as the request classes build one.
class HallProbe : public BaseController {
 public:
  explicit HallProbe(std::shared_ptr<int> done) : done_(std::move(done)) {}
  void start(const Payload&) override {
    beginPlayerSend();
    addKey({"uid", "tid"});
    request("hallProbe", [d = done_](const nlohmann::json&) { ++*d; });
  }

 private:
  std::shared_ptr<int> done_;
};

// The server's answer to the hall request: a little silver, so that a test sees it applied.
inline void addHallProbe(testserver::TestGameServer& server) {
  server.addInterface({"hallProbe", {"uid", "tid"}, "", [](testserver::RequestContext&) {
                         return testserver::Reply::ok({{"user", {{"money2", 500}}}});
                       }});
}

// The client signed in to `server` as the veteran, as after a login.
inline void signInVeteran(testserver::TestGameServer& server) {
  auto& config = GameConfig::getInstance();
  config.apiMainPath = server.baseUrl();
  config.apiLoginPath = server.baseUrl();
  config.isStartGame = true;
  server.withState([&](testserver::GameState& s) { config.tid = s.openSession(kVeteranAcc, kVeteranServer, kVeteranId); });
}

// Nothing in flight and nothing waiting.
inline bool linkIdle() {
  return !GameConfig::getInstance().isRequestServer && ConnectionQueue::getInstance().waitingCount() == 0;
}

// What a fault test leaves behind: no request, no fight, no server, no player.
inline void endFaultTest(testserver::TestGameServer& server) {
  ConnectionQueue::getInstance().cancelAll();
  resetFight();
  server.stop();
  GameConfig::getInstance().isStartGame = false;
  GameConfig::getInstance().isOpenAutoFight = false;
  AppModelList::getInstance().cdataModel().bowOut();
}

}  // namespace dorvane::testing
