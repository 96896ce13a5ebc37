#include "application/model/EmailProxy.h"

namespace dorvane {

EmailProxy& EmailProxy::getInstance() {
  static EmailProxy instance;
  return instance;
}

void EmailProxy::dispose() {
  isEmail = false;
  page = 1;
  isTrue = true;
  isLoad = false;
}

void EmailProxy::connectUpdateHooks() {}

}  // namespace dorvane
