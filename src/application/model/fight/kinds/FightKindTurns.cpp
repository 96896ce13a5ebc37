/*
 * Builds the payloads that the callbacks from FightKindTurns::make() pass to their controllers.
 */
#include "application/model/fight/kinds/FightKindTurns.h"

#include <functional>

namespace dorvane {

const Payload& FightKindTurns::dataOf(const FightTypeObject& fight) {
  static const Payload none;
  return fight.data ? *fight.data : none;
}

Payload FightKindTurns::turnData(const FightProxy::TurnData& turn) {
  Payload data;
  data.with("biaoshiId", nlohmann::json(turn.biaoshiId));
  data.with("monsterId", turn.monsterId);
  // The getFun entry is added only when the battle supplied a continuation.
  if (turn.getFun) data.withAny("getFun", std::function<void(bool)>(turn.getFun));
  return data;
}

}  // namespace dorvane
