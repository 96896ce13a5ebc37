#include "application/model/FundProxy.h"

namespace dorvane {

FundProxy& FundProxy::getInstance() {
  static FundProxy instance;
  return instance;
}

void FundProxy::dispose() {
  isBuy = false;
  isTrue = false;
}

}  // namespace dorvane
