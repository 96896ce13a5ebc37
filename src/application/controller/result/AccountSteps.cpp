/*
 * Steps that write a login's results into configuration and storage, read error ids, and switch
 * screens by dispatching a named payload on the scene signal. The functions keep no state of their
 * own; they work on the global configuration and the player record, so that record has to be
 * filled before applyServerRules() runs.
 */
#include "application/controller/result/AccountSteps.h"

#include "application/GameConfig.h"
#include "application/event/GameSignals.h"
#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "application/model/VitProxy.h"
#include "application/utils/connection/LoginDataFile.h"
#include "application/view/ui/components/notice/NoticeManager.h"
#include "engine/data/Json.h"

namespace dorvane {

void AccountSteps::loggedIn(const std::string& name, const std::string& pwd, const json& data) {
  LoginDataFile::rememberLogin(name, pwd);
  GameConfig::getInstance().accId = engine::readInt(data, "accId", 0);
  GameSignals::scenesViewSignal.dispatch(Payload::named("scenes_area_view"));
}

std::vector<int> AccountSteps::errorIds(const json& error) {
  std::vector<int> ids;
  const json* eid = engine::findKey(error, "eid");
  if (!eid) return ids;
  // An eid of [3, "", 0, 12] gives 3 and 12: empty text is skipped up front, and 0, also the
  // fallback for unreadable text, is dropped.
  auto take = [&ids](const json& v) {
    if (v.is_number() || (v.is_string() && !v.get_ref<const std::string&>().empty())) {
      const int id = engine::asInt(v, 0);
      if (id != 0) ids.push_back(id);
    }
  };
  if (eid->is_array()) {
    for (const auto& v : *eid) take(v);
  } else {
    take(*eid);
  }
  return ids;
}

void AccountSteps::applyServerRules(int serverId) {
  auto& config = GameConfig::getInstance();
  // Must come first: it makes the area's rules current, and the check below reads them.
  config.setSystemSever(serverId);
  const auto& rules = config.initSystemInfo;
  const auto& user = AppModelList::getInstance().cdataModel().userObject;
  if (rules && user && rules->autoFightState == 1 && user->rank() >= rules->autoFightRank) {
    config.isOpenAutoFight = true;
  }
  // The reply's player record started the stamina count before these rules were current, so
  // its wait was measured against another area's stamina interval (or none): count again.
  if (user) {
    VitProxy::getInstance().dispose();
    VitProxy::getInstance().initVit(user->currRemain);
  }
}

void AccountSteps::openNoticeThenHall() {
  NoticeManager::getInstance().openShow(
      [] { GameSignals::scenesViewSignal.dispatch(Payload::named("scenes_main_view")); });
}

}  // namespace dorvane
