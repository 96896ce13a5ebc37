#include "application/model/UserUpgradeProxy.h"

namespace dorvane {

UserUpgradeProxy& UserUpgradeProxy::getInstance() {
  static UserUpgradeProxy instance;
  return instance;
}

}  // namespace dorvane
