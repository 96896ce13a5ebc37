#include "application/model/OpenServiceProxy.h"

namespace dorvane {

OpenServiceProxy& OpenServiceProxy::getInstance() {
  static OpenServiceProxy instance;
  return instance;
}

void OpenServiceProxy::isOpenLevel(int level) { openLevels.push_back(level); }

void OpenServiceProxy::changeDrinking(int vipLevel) { drinkingLevels.push_back(vipLevel); }

}  // namespace dorvane
