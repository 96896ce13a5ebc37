/*
 * Stores the gifts of a list reply and removes them again as they are claimed or no longer listed.
 * Fetching and claiming go to controllers, with the caller's completion function inside the
 * payload. The removal methods do nothing while there is no list.
 */
#include "application/model/GiftProxy.h"

#include <algorithm>

#include "application/controller/UpdateController.h"
#include "application/controller/result/signin/UserGetAllGiftController.h"
#include "application/controller/result/signin/UserGetGiftListController.h"
#include "application/controller/result/signin/UserGetOneGiftController.h"
#include "engine/data/Json.h"

namespace dorvane {

GiftProxy& GiftProxy::getInstance() {
  static GiftProxy instance;
  return instance;
}

void GiftProxy::setgiftList(const json& rows) {
  if (!rows.is_array()) return;
  // Built aside and moved in whole; an empty array gives an empty list, which differs from having
  // none.
  GiftList list;
  for (const json& row : rows) list.push_back(std::make_shared<GiftObject>(row));
  list_ = std::move(list);
}

void GiftProxy::deleteOneGift(int giftId) {
  if (!list_) return;
  auto it = std::find_if(list_->begin(), list_->end(), [giftId](const GiftPtr& g) { return g->giftId == giftId; });
  if (it != list_->end()) list_->erase(it);
}

// The ids name the gifts to keep, not those to delete. Gifts 3, 5 and 8 with ids [5, 8, 9] leave 5
// and 8, and 9 adds nothing. Ids that are not an array keep none.
void GiftProxy::deleteGift(const json& ids) {
  if (!list_) return;
  std::vector<int> keep;
  if (ids.is_array())
    for (const json& id : ids) keep.push_back(engine::asInt(id, 0));
  list_->erase(std::remove_if(list_->begin(), list_->end(),
                              [&keep](const GiftPtr& g) {
                                return std::find(keep.begin(), keep.end(), g->giftId) == keep.end();
                              }),
               list_->end());
}

void GiftProxy::sendGetGift(bool automatic) {
  auto request = std::make_shared<UserGetGiftListController>();
  // The flag has to be set before start, which sends the request off.
  request->setAutomatic(automatic);
  request->start();
}

void GiftProxy::sendOneGift(int giftId, std::function<void()> completeFun) {
  std::make_shared<UserGetOneGiftController>()->start(
      Payload().with("giftId", giftId).withAny("completeFun", std::move(completeFun)));
}

void GiftProxy::sendAllGift(std::function<void()> completeFun) {
  std::make_shared<UserGetAllGiftController>()->start(Payload().withAny("completeFun", std::move(completeFun)));
}

void GiftProxy::connectUpdateHooks() {
  UpdateController::getInstance().owners().sendGetGift = [this] { sendGetGift(true); };
}

}  // namespace dorvane
