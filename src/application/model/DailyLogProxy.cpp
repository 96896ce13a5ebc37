#include "application/model/DailyLogProxy.h"

namespace dorvane {

DailyLogProxy& DailyLogProxy::getInstance() {
  static DailyLogProxy instance;
  return instance;
}

void DailyLogProxy::dispose() { isDaily = false; }

void DailyLogProxy::connectUpdateHooks() {}

}  // namespace dorvane
