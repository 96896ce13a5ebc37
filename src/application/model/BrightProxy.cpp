#include "application/model/BrightProxy.h"

namespace dorvane {

BrightProxy& BrightProxy::getInstance() {
  static BrightProxy instance;
  return instance;
}

}  // namespace dorvane
