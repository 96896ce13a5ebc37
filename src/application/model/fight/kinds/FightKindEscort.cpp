/*
 * Registers fight kinds 6 and 8 with FightProxy, each with just a start request and a way back.
 * Starting passes the fight's own data to a new controller. Both return to the same scene and
 * differ in the view named under eName.
 */
#include "application/model/fight/kinds/FightKindEscort.h"

#include <memory>

#include "application/controller/result/express/FightRobPvpController.h"
#include "application/controller/result/express/FightShowBiaoInfoController.h"
#include "application/event/GameSignals.h"
#include "application/model/FightProxy.h"

namespace dorvane {

namespace {

const Payload& dataOf(const FightTypeObject& fight) {
  static const Payload none;
  return fight.data ? *fight.data : none;
}

// The lambda stores only the pointer, so eName must outlive the registration, as a string literal
// does. The return ignores the cause of leaving.
FightProxy::BackFun backTo(const char* eName) {
  return [eName](const FightTypeObject&, const Payload*, FightProxy::BackCause) {
    GameSignals::scenesViewSignal.dispatch(
        Payload::named("scenes_athletics_view").with("data", {{"eName", eName}}));
  };
}

}  // namespace

void FightKindEscort::registerKinds() {
  FightProxy& proxy = FightProxy::getInstance();

  // The raid: the server fights it and the battle plays it back.
  FightProxy::Kind raid;
  raid.start = [](const FightTypeObject& f) { std::make_shared<FightRobPvpController>()->start(dataOf(f)); };
  raid.back = backTo("athletics_jiebiao_list_view");
  proxy.registerKind(6, std::move(raid));

  FightProxy::Kind replay;
  replay.start = [](const FightTypeObject& f) {
    std::make_shared<FightShowBiaoInfoController>()->start(dataOf(f));
  };
  replay.back = backTo("athletics_biao_report_view");
  proxy.registerKind(8, std::move(replay));
}

}  // namespace dorvane
