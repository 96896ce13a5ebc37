#pragma once
// The bandits list. For now its request opens the bandits scene at once and counts the calls;
// the bandits work sends the list request here and opens the scene from its reply.

#include <nlohmann/json.hpp>

namespace dorvane {

class BanditsProxy {
 public:
  static BanditsProxy& getInstance();
  BanditsProxy(const BanditsProxy&) = delete;
  BanditsProxy& operator=(const BanditsProxy&) = delete;

  // Asks for the bandits list; its answer opens "scenes_bandits_view".
  void sendBandits();
  int banditsCalls() const { return banditsCalls_; }
  // Attaches the monster record of the bandit's "monsterId" to the bandit.
  void getMonster(nlohmann::json& bandit);

 private:
  BanditsProxy() = default;
  int banditsCalls_ = 0;
};

}  // namespace dorvane
