/*
 * Hands the wanted requests to controllers and starts the wanted fight through FightProxy. Each
 * send call creates its controller, starts it with the caller's payload and keeps no pointer to
 * it. The two toll helpers are separate from the sending: they turn whatever stage data a request
 * carries into one plain JSON record.
 */
#include "application/model/CounterpartProxy.h"

#include <memory>

#include "application/controller/result/wanted/UserGetWantedController.h"
#include "application/controller/result/wanted/UserGoWantedController.h"
#include "application/controller/result/wanted/UserResetWantedController.h"
#include "application/model/FightProxy.h"
#include "application/model/TollgateProxy.h"
#include "application/vo/object/FightTypeObject.h"
#include "application/vo/object/TollgateObject.h"
#include "engine/data/Json.h"

namespace dorvane {

CounterpartProxy& CounterpartProxy::getInstance() {
  static CounterpartProxy instance;
  return instance;
}

void CounterpartProxy::sendGetManted(const Payload& data) {
  std::make_shared<UserGetWantedController>()->start(data);
}

void CounterpartProxy::sendResetManted(const Payload& data) {
  std::make_shared<UserResetWantedController>()->start(data);
}

void CounterpartProxy::sendMantedFitht(const Payload& data) {
  std::make_shared<UserGoWantedController>()->start(data);
}

// Kind 7 with startType 2 takes the full path in FightProxy: bag check, line-up check, clouds,
// then playFightFun. The caller's payload travels untouched in fight.data.
void CounterpartProxy::sendFightMonster(const Payload& data) {
  FightTypeObject fight;
  fight.name = "通缉";
  fight.type = 7;
  fight.startType = 2;
  fight.data = data;
  FightProxy::getInstance().startOneFight(fight);
}

CounterpartProxy::json CounterpartProxy::tollJson(const TollgateObject& t) {
  return {{"pointId", t.pointId},       {"mapId", t.mapId},
          {"pointType", t.pointType},   {"pointOpen", t.pointOpen},
          {"pointName", t.pointName},   {"pointRank", t.pointRank},
          {"pointDescription", t.pointDescription}, {"pointIcon", t.pointIcon},
          {"pointIconX", t.pointIconX}, {"pointIconY", t.pointIconY},
          {"time", t.time},             {"timeBgA", t.timeBgA},
          {"timeBgB", t.timeBgB},       {"weather", t.weather},
          {"finishObjective", t.finishObjective}, {"monster", t.monster},
          {"pointStat", t.pointStat},   {"nameIcon", t.nameIcon},
          {"awardCard", t.awardCard}};
}

// The sources are tried in order: a TollgateObject, a plain JSON object, then the table row of
// pid. A pid of 0 counts as absent, so the table is not asked. Callers get an empty object rather
// than null when nothing matches.
CounterpartProxy::json CounterpartProxy::tollOf(const Payload& data) {
  if (const TollgateObject* toll = data.get<TollgateObject>("toll")) return tollJson(*toll);
  if (data.value("toll").is_object()) return data.value("toll");
  const int pid = engine::asInt(data.value("pid"), 0);
  if (pid != 0)
    if (auto row = TollgateProxy::getInstance().geTtollgateItem(pid)) return tollJson(*row);
  return json::object();
}

}  // namespace dorvane
