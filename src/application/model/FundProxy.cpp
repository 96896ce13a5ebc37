#include "application/model/FundProxy.h"

#include "application/event/GameSignals.h"

namespace dorvane {

FundProxy& FundProxy::getInstance() {
  static FundProxy instance;
  return instance;
}

void FundProxy::sendGetFund() {
  ++getFundCalls_;
  GameSignals::scenesViewSignal.dispatch(Payload::named("scenes_fund_view"));
}

void FundProxy::dispose() {
  isBuy = false;
  isTrue = false;
}

void FundProxy::connectUpdateHooks() {}

}  // namespace dorvane
