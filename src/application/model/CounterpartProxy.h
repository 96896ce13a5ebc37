#pragma once
// Starts the wanted requests and the wanted fight. It holds no state of its own.
//
//   CounterpartProxy::getInstance().sendGetManted(Payload().with("pid", 810204).withAny("toll", stage));

#include <nlohmann/json.hpp>

#include "application/event/Payload.h"

namespace dorvane {

class CounterpartProxy {
 public:
  using json = nlohmann::json;

  static CounterpartProxy& getInstance();
  CounterpartProxy(const CounterpartProxy&) = delete;
  CounterpartProxy& operator=(const CounterpartProxy&) = delete;

  // {pid: the wanted stage, toll: its TollgateObject (a record, a pointer to one or its plain
  // form; without one the stage table's row of pid)}: the poster of that stage's instance.
  void sendGetManted(const Payload& data);
  // {instanceId, returnFun: void(const json& wanted)}: a new poster record for the instance.
  void sendResetManted(const Payload& data);
  // {instanceId, returnFun: void(const json& step), returnNoFun: void()}: one step of the chase.
  void sendMantedFitht(const Payload& data);
  // {instanceId, groupId, pointId, data: the chase's screen data}: the wanted fight, kind 7.
  void sendFightMonster(const Payload& data);

  // The stage record of a request in plain form: "toll" as given, else the table's row of "pid";
  // an empty object when neither is known.
  static json tollOf(const Payload& data);
  static json tollJson(const class TollgateObject& toll);

 private:
  CounterpartProxy() = default;
};

}  // namespace dorvane
