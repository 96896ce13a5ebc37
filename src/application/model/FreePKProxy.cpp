/*
 * Records the opponent picked from the offered list and passes the free duel's requests to newly
 * made controllers, adding the picked opponent's id to the fight request.
 */
#include "application/model/FreePKProxy.h"

#include "application/controller/result/pvp/FightFreePvpController.h"
#include "application/controller/result/pvp/FightInitFreePvpController.h"
#include "application/controller/result/pvp/SelectFreePvpController.h"

namespace dorvane {

FreePKProxy& FreePKProxy::getInstance() {
  static FreePKProxy instance;
  return instance;
}

void FreePKProxy::setCurrentRival(int uid) {
  if (!freePKArr) return;
  for (const auto& r : *freePKArr)
    if (r && r->uId == uid) {
      // The shared pointer keeps this rival alive after freePKArr is replaced or reset.
      current_ = r;
      return;
    }
}

void FreePKProxy::updataFreePKArr() { std::make_shared<SelectFreePvpController>()->start(); }

void FreePKProxy::sendInitFreePVP(const Payload& data) { std::make_shared<FightInitFreePvpController>()->start(data); }

void FreePKProxy::sendFightFreePVP(const Payload* data) {
  if (!data) return;
  // The id goes into a copy, because the caller's payload is const.
  Payload sent = *data;
  if (current_) sent.with("rivalId", current_->uId);
  std::make_shared<FightFreePvpController>()->start(sent);
}

void FreePKProxy::dispose() {
  freePKArr.reset();
  freePKTime = std::numeric_limits<double>::quiet_NaN();
  current_.reset();
}

}  // namespace dorvane
