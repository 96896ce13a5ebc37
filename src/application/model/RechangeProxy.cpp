#include "application/model/RechangeProxy.h"

#include "application/controller/UpdateController.h"
#include "application/model/ShopProxy.h"

namespace dorvane {

RechangeProxy& RechangeProxy::getInstance() {
  static RechangeProxy instance;
  return instance;
}

void RechangeProxy::addRechange(int payId, const json& update) {
  if (results_.size() >= kKeptResults) results_.pop_front();
  results_.push_back({payId, update});
  ShopProxy::getInstance().isGood = false;
  UpdateController::getInstance().updateUser(update);
}

}  // namespace dorvane
