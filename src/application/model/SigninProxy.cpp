#include "application/model/SigninProxy.h"

namespace dorvane {

SigninProxy& SigninProxy::getInstance() {
  static SigninProxy instance;
  return instance;
}

void SigninProxy::connectUpdateHooks() {}

}  // namespace dorvane
