#include "application/model/VitProxy.h"

namespace dorvane {

VitProxy& VitProxy::getInstance() {
  static VitProxy instance;
  return instance;
}

void VitProxy::initVit(int currRemain) {
  lastRemain_ = currRemain;
  ++initCalls_;
}

}  // namespace dorvane
