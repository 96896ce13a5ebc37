/*
 * Checks the chosen server locally, sends the selection and splits the outcome between entered and
 * refused. The check in start keeps an unlisted or closed server from reaching the network.
 * returnFun_ is a member because entered runs later, from the reply handler, and needs it then.
 * Both outcomes work with the serverId captured at the start, not with a current selection read
 * afterwards.
 */
#include "application/controller/result/UserAreaController.h"

#include <cstdio>

#include "application/GameConfig.h"
#include "application/controller/ErrorController.h"
#include "application/controller/result/AccountSteps.h"
#include "application/event/GameSignals.h"
#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "application/model/ServerProxy.h"
#include "application/platform/ChannelTable.h"
#include "application/utils/StaticFunctionClass.h"
#include "application/utils/connection/LoginDataFile.h"
#include "engine/data/Json.h"

namespace dorvane {

namespace {

constexpr int kMaintenance = 2;
constexpr int kUcChannel = 11;

}  // namespace

bool UserAreaController::canEnter(int serverId) {
  const auto server = ServerProxy::getInstance().getServerItem(serverId);
  // An unlisted server gives a null item, so the pointer is tested before stat is read.
  return server && server->stat != kMaintenance;
}

void UserAreaController::start(const Payload& data) {
  const int serverId = engine::asInt(data.value("serverId"), 0);
  if (!canEnter(serverId)) {
    std::fprintf(stderr, "[login] server %d is not listed or under maintenance; nothing was sent\n", serverId);
    return;
  }
  returnFun_ = data.fn<void()>("returnFun");
  beginSend();
  sendObject["accId"] = engine::asInt(data.value("accId"), 0);
  sendObject["serverId"] = serverId;
  addKey({"accId", "serverId"});
  const bool sent = request(
      kInterface, [this, serverId](const json&) { entered(serverId); },
      [this, serverId](const json& error) { refused(serverId, error); });
  if (!sent) std::fprintf(stderr, "[login] no path for \"%s\"; nothing was sent\n", kInterface);
}

void UserAreaController::entered(int serverId) {
  // The order matters: the server's rules are applied and the recent list updated before
  // returnFun_ closes the list and the next page opens.
  AccountSteps::applyServerRules(serverId);
  LoginDataFile::addRecentServer(serverId);
  if (returnFun_) returnFun_();
  AccountSteps::openNoticeThenHall();
  // From here on it is channel reporting, which other login types skip.
  if (GameConfig::getInstance().loginType != kUcChannel) return;
  const auto& user = AppModelList::getInstance().cdataModel().userObject;
  const auto server = ServerProxy::getInstance().getServerItem(serverId);
  auto* adapter = ChannelTable::getInstance().adapter();
  if (user && adapter) {
    // The server is looked up afresh; if it is no longer listed, its name goes as an empty text.
    adapter->submitExtendData(user->uId, user->uName, user->level(), serverId, server ? server->sName : std::string());
  }
}

void UserAreaController::refused(int serverId, const json& error) {
  // A transport failure before the game started: nothing was refused.
  if (error.is_null()) return;
  const auto ids = AccountSteps::errorIds(error);
  // Just one id counts as the reason. A lone 100006 gives eid 100006, while no id or several give
  // 0, which ends at showLogin below.
  const int eid = ids.size() == 1 ? ids.front() : 0;
  // Tested before the general case because 100006 is also above 1000 and would otherwise be shown
  // as an error text.
  if (eid == kNoRoleError) {
    LoginDataFile::addRecentServer(serverId);
    GameSignals::areaViewSignal.dispatch(Payload::named("role_scenes_list_view"));
    return;
  }
  // Left silent, the list would just stay as it was with no reason given.
  if (eid > 1000) ErrorController::show(eid);
  else StaticFunctionClass::showLogin();
}

}  // namespace dorvane
