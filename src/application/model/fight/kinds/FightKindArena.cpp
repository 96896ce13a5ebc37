/*
 * Registers fight kinds 2, 3 and 4 with FightProxy as sets of callbacks that start a request or
 * lead back to a screen. Kind 2 also supplies callbacks for a turn, automatic play and the end of
 * a turn, all sharing one payload builder. Kinds 3 and 4 set only a start and a way back.
 */
#include "application/model/fight/kinds/FightKindArena.h"

#include <memory>

#include "application/controller/result/pvp/FightFreeAutoPvpController.h"
#include "application/controller/result/pvp/FightFreeEndPvpController.h"
#include "application/controller/result/pvp/FightFreePvpController.h"
#include "application/controller/result/pvp/FightInitFreePvpController.h"
#include "application/controller/result/pvp/FightRankPvpController.h"
#include "application/controller/result/pvp/FightShowRankInfoController.h"
#include "application/event/GameSignals.h"
#include "application/model/FightProxy.h"
#include "application/model/FreePKProxy.h"

namespace dorvane {

namespace {

// The empty payload is static so that the returned reference stays valid when the fight carries no
// data.
const Payload& dataOf(const FightTypeObject& fight) {
  static const Payload none;
  return fight.data ? *fight.data : none;
}

// The turn's request data: the cards played, the duel's rival and the battle's continuation.
Payload turnData(const FightTypeObject& fight, const FightProxy::TurnData& turn) {
  // The current rival's uId takes precedence over the id in the fight's start data. With no
  // current rival, a numeric rivalId of 42 is sent as 42, while the text "42" or a missing value
  // is sent as 0.
  Payload data;
  data.with("biaoshiId", nlohmann::json(turn.biaoshiId));
  int rivalId = 0;
  if (auto rival = FreePKProxy::getInstance().getCurrentRival()) rivalId = rival->uId;
  else rivalId = dataOf(fight).value("rivalId").is_number() ? dataOf(fight).value("rivalId").get<int>() : 0;
  data.with("rivalId", rivalId);
  if (turn.getFun) data.withAny("getFun", std::function<void(bool)>(turn.getFun));
  return data;
}

// The lambda keeps the two pointers, not copies of the text, so pass string literals or other
// strings that outlive the registration. The cause is ignored: a failed load takes the same way
// back as a finished fight.
FightProxy::BackFun backTo(const char* scene, const char* eName) {
  return [scene, eName](const FightTypeObject&, const Payload*, FightProxy::BackCause) {
    GameSignals::scenesViewSignal.dispatch(Payload::named(scene).with("data", {{"eName", eName}}));
  };
}

}  // namespace

void FightKindArena::registerKinds() {
  FightProxy& proxy = FightProxy::getInstance();

  FightProxy::Kind duel;
  duel.start = [](const FightTypeObject& f) { std::make_shared<FightInitFreePvpController>()->start(dataOf(f)); };
  duel.turn = [](const FightTypeObject& f, const FightProxy::TurnData& t) {
    std::make_shared<FightFreePvpController>()->start(turnData(f, t));
  };
  duel.autoPlay = [](const FightTypeObject& f, const FightProxy::TurnData& t) {
    std::make_shared<FightFreeAutoPvpController>()->start(turnData(f, t));
  };
  duel.end = [](const FightTypeObject& f, const FightProxy::TurnData& t) {
    std::make_shared<FightFreeEndPvpController>()->start(turnData(f, t));
  };
  duel.back = backTo("scenes_athletics_view", "athletics_free_fight_view");
  proxy.registerKind(2, std::move(duel));

  FightProxy::Kind ranked;
  ranked.start = [](const FightTypeObject& f) { std::make_shared<FightRankPvpController>()->start(dataOf(f)); };
  ranked.back = backTo("scenes_pvp_rank_view", "pvp_rank_mian_view");
  proxy.registerKind(3, std::move(ranked));

  FightProxy::Kind replay;
  replay.start = [](const FightTypeObject& f) {
    std::make_shared<FightShowRankInfoController>()->start(dataOf(f));
  };
  replay.back = backTo("scenes_athletics_view", "athletics_rank_pk_report_view");
  proxy.registerKind(4, std::move(replay));
}

}  // namespace dorvane
