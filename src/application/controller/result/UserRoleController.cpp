/*
 * Turns the role form into a creation request and, on success, takes the player from the role
 * screens into the game. The ids come from the configuration, gender and name from the caller, and
 * the error callback waits in the object until a refusal arrives.
 */
#include "application/controller/result/UserRoleController.h"

#include <cstdio>
#include <string>

#include "application/GameConfig.h"
#include "application/event/GameSignals.h"
#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "engine/data/Json.h"

namespace dorvane {

void UserRoleController::start(const Payload& data) {
  const auto& config = GameConfig::getInstance();
  errorFun_ = data.fn<void(const std::vector<int>&)>("errorFun");
  beginSend();
  sendObject["accId"] = config.accId;
  sendObject["serverId"] = config.areaid;
  // As given: an absent field stays out of the body and a null goes as null, as the key says.
  copyField(data, "gender");
  copyField(data, "name");
  addKey({"accId", "serverId", "gender", "name"});
  const bool sent = request(
      kInterface,
      [](const json&) {
        // The player record's own server id decides the rules; the configured area serves only
        // when there is no record.
        const auto& user = AppModelList::getInstance().cdataModel().userObject;
        AccountSteps::applyServerRules(user ? user->serverId : GameConfig::getInstance().areaid);
        GameSignals::areaViewSignal.dispatch(Payload::named("role_scenes_close"));
        AccountSteps::openNoticeThenHall();
      },
      [this](const json& error) {
        // A null error carries no ids, so the form's callback is skipped.
        if (errorFun_ && !error.is_null()) errorFun_(AccountSteps::errorIds(error));
      });
  if (!sent) std::fprintf(stderr, "[login] no path for \"%s\"; nothing was sent\n", kInterface);
}

}  // namespace dorvane
