#include "application/controller/ErrorController.h"

#include <memory>
#include <string>
#include <utility>

#include "application/GameConfig.h"
#include "application/controller/UpdateController.h"
#include "application/event/GameSignals.h"
#include "application/model/AppModelList.h"
#include "application/vo/object/PromptObject.h"

namespace dorvane {

bool ErrorController::show(int eid, std::function<void()> okFun) {
  if (eid <= 0) return false;
  auto& config = GameConfig::getInstance();
  const auto row = config.getErrorObj(eid);
  // An id the table does not know yet (a newer server) still tells the player the request failed.
  if (!row && eid <= kUnlistedFrom) return false;
  callOffLoadingFight();
  auto prompt = std::make_shared<PromptObject>();
  prompt->uitype = 1;
  prompt->type = "ok";
  prompt->content = row ? row->msg : "请求失败（" + std::to_string(eid) + "）";
  if (okFun) {
    prompt->okFun = std::move(okFun);
  } else if (eid == kLogoutId) {
    prompt->okFun = [] {
      AppModelList::getInstance().cdataModel().bowOut();
      GameSignals::scenesViewSignal.dispatch(Payload::named("scenes_login_view"));
    };
  }
  GameSignals::promptSignal.dispatch(prompt);
  return true;
}

void ErrorController::callOffLoadingFight() {
  auto& config = GameConfig::getInstance();
  if (!config.loadFight) return;
  // Back to where the fight was started from, under the box that says why.
  auto back = std::exchange(config.loadFightErrorFun, nullptr);
  config.loadFight = false;
  if (back) back();
  if (auto& hide = UpdateController::getInstance().owners().hideLoadingCloud) hide();
}

}  // namespace dorvane
