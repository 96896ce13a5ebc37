#include "application/model/OpenServiceProxy.h"

#include "application/GameConfig.h"

namespace dorvane {

OpenServiceProxy& OpenServiceProxy::getInstance() {
  static OpenServiceProxy instance;
  return instance;
}

const OpenServiceProxy::OpenActivity* OpenServiceProxy::getOpenId(int id) const {
  auto it = activities_.find(id);
  return it == activities_.end() ? nullptr : &it->second;
}

void OpenServiceProxy::isOpenLevel(int level) { openLevels.push_back(level); }

void OpenServiceProxy::changeDrinking(int vipLevel) { drinkingLevels.push_back(vipLevel); }

void OpenServiceProxy::dispose() {
  GameConfig::getInstance().initActivity = nlohmann::json::object();
  openLevels.clear();
  drinkingLevels.clear();
  isTrue = false;
  activities_.clear();
}

void OpenServiceProxy::connectUpdateHooks() {}

}  // namespace dorvane
