/*
 * Turns each line-up action into a controller created for that call and started at once. The class
 * stores no pointer to it, so a controller that has to outlive its start() must be kept alive by
 * something other than this proxy.
 */
#include "application/model/TeamProxy.h"

#include <memory>

#include "application/controller/result/team/TeamRemoveCardController.h"
#include "application/controller/result/team/TeamRemoveEquipController.h"
#include "application/controller/result/team/TeamUpdateCardController.h"
#include "application/controller/result/team/TeamUpdateEquipController.h"
#include "application/controller/result/team/YiJianTeamUpdateCardController.h"
#include "application/controller/result/team/YiJianTeamUpdateEquipController.h"

namespace dorvane {

TeamProxy& TeamProxy::getInstance() {
  static TeamProxy instance;
  return instance;
}

void TeamProxy::teamPlayedServer(const Payload& data) { std::make_shared<TeamUpdateCardController>()->start(data); }

void TeamProxy::teamRemoveCardServer(const Payload& data) {
  std::make_shared<TeamRemoveCardController>()->start(data);
}

void TeamProxy::teamEquipServer(const Payload& data) { std::make_shared<TeamUpdateEquipController>()->start(data); }

void TeamProxy::teamRemoveEquipServer(const Payload& data) {
  std::make_shared<TeamRemoveEquipController>()->start(data);
}

// The payload parameter has no name because nothing from the caller is passed on: this
// controller's start() takes no arguments, unlike the others here.
void TeamProxy::yiJianTeamPlayedServer(const Payload&) { std::make_shared<YiJianTeamUpdateCardController>()->start(); }

void TeamProxy::yiJianTeamEquipServer(const Payload& data) {
  std::make_shared<YiJianTeamUpdateEquipController>()->start(data);
}

}  // namespace dorvane
