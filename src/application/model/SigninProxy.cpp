#include "application/model/SigninProxy.h"

namespace dorvane {

SigninProxy& SigninProxy::getInstance() {
  static SigninProxy instance;
  return instance;
}

}  // namespace dorvane
