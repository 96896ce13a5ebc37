#include "application/model/BanditsProxy.h"

#include "application/event/GameSignals.h"

namespace dorvane {

BanditsProxy& BanditsProxy::getInstance() {
  static BanditsProxy instance;
  return instance;
}

void BanditsProxy::sendBandits() {
  ++banditsCalls_;
  GameSignals::scenesViewSignal.dispatch(Payload::named("scenes_bandits_view"));
}

void BanditsProxy::getMonster(nlohmann::json& /*bandit*/) {}

}  // namespace dorvane
