/*
 * Holds the recharge products and starts payments for the login channel in use. One pass over the
 * table fills an index of all products, the sorted list on offer and the separate fund product;
 * lookups first take a table the loader kept. A payment goes through the factory registered for
 * its channel, and a result is applied to the player by addRechange.
 */
#include "application/model/RechangeProxy.h"

#include <algorithm>
#include <cstdio>

#include "application/GameConfig.h"
#include "application/controller/UpdateController.h"
#include "application/controller/resources/TableKeeper.h"
#include "application/model/ShopProxy.h"
#include "application/utils/StaticFunctionClass.h"
#include "engine/data/Xml.h"

namespace dorvane {

RechangeProxy& RechangeProxy::getInstance() {
  static RechangeProxy instance;
  return instance;
}

void RechangeProxy::takeKept() {
  if (auto kept = TableKeeper::getInstance().take("payxml")) setRechangeList(kept->xml);
}

void RechangeProxy::setRechangeList(XmlPtr xml) {
  xml_ = std::move(xml);
  index_.clear();
  list_.clear();
  fund_.reset();
  if (!xml_ || !xml_->ok()) return;
  const int offered = offeredSet();
  for (pugi::xml_node row : engine::descendants(xml_->document(), "payShow")) {
    RechangePtr item = RechangeObject::fromRow(row);
    // Indexed before the set is checked, so a product outside the offered set can still be looked
    // up by id; a repeated id keeps the later row.
    index_[item->payId] = item;
    if (item->payId == kFundPayId)
      fund_ = item;
    else if (item->payType == offered)
      list_.push_back(item);
  }
  // The stable sort leaves products with equal vcion in table order.
  std::stable_sort(list_.begin(), list_.end(), [](const RechangePtr& a, const RechangePtr& b) { return a->vcion < b->vcion; });
}

int RechangeProxy::offeredSet() { return GameConfig::getInstance().system == 1 ? kStoreSet : kOwnSet; }

const std::vector<RechangePtr>& RechangeProxy::getRechangeList() {
  takeKept();
  return list_;
}

RechangePtr RechangeProxy::getRechangeItem(int payId) {
  takeKept();
  auto it = index_.find(payId);
  return it == index_.end() ? nullptr : it->second;
}

int RechangeProxy::getRechangeIndex(int payId) {
  takeKept();
  // The fund product is not in the list, so it has a fixed index of its own.
  if (payId == kFundPayId) return kFundIndex;
  for (std::size_t i = 0; i < list_.size(); ++i)
    if (list_[i]->payId == payId) return static_cast<int>(i);
  return -1;
}

RechangePtr RechangeProxy::fundObj() {
  takeKept();
  return fund_;
}

std::map<int, RechangeProxy::OrderFactory>& RechangeProxy::orders() {
  // The channels that take payments; each answers "not available" until its order request is in.
  static std::map<int, OrderFactory> table = [] {
    std::map<int, OrderFactory> t;
    for (int code : {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11}) t[code] = nullptr;
    return t;
  }();
  return table;
}

// Replaces the empty entry of a known channel, or adds a channel that was not in the table.
void RechangeProxy::registerOrder(int code, OrderFactory factory) { orders()[code] = std::move(factory); }

void RechangeProxy::sendPay(const Payload& pay) {
  auto it = orders().find(GameConfig::getInstance().loginType);
  if (it == orders().end()) return;  // a channel without payments
  // A channel with no factory and a factory that returns null both end in the same prompt.
  std::shared_ptr<BaseController> order = it->second ? it->second(pay) : nullptr;
  if (!order) {
    StaticFunctionClass::promptMsg(kNotAvailable);
    return;
  }
  order->start(pay);
}

void RechangeProxy::addRechange(int payId, const json& update) {
  if (!getRechangeItem(payId)) {
    std::fprintf(stderr, "[recharge] a result for a product the table lacks; nothing applied\n");
    return;
  }
  // Dropping the oldest first keeps the history within kKeptResults.
  if (results_.size() >= kKeptResults) results_.pop_front();
  results_.push_back({payId, update});
  ShopProxy::getInstance().isGood = false;
  UpdateController::getInstance().updateUser(update);
}

}  // namespace dorvane
