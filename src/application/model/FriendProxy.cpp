/*
 * Holds three separate lists built from reply rows and starts one controller per friend request.
 * Friends and applications pass through fillUnique, which drops repeated uids and sorts;
 * candidates are taken over row by row. The send methods leave the lists alone, so a list changes
 * through the set and delete methods, the references the getters hand out, or logout.
 */
#include "application/model/FriendProxy.h"

#include <algorithm>

#include "application/controller/result/UserAddFriendController.h"
#include "application/controller/result/UserAddOrDeleteFriendController.h"
#include "application/controller/result/UserDeleteFriendController.h"
#include "application/controller/result/UserGetAddFriendListController.h"
#include "application/controller/result/UserGetApplyFriendController.h"
#include "application/controller/result/UserGetFriendController.h"
#include "application/controller/result/UserGetPowerController.h"
#include "application/controller/result/UserGetRankFriendListController.h"
#include "application/controller/result/UserGivePowerrController.h"

namespace dorvane {

FriendProxy& FriendProxy::getInstance() {
  static FriendProxy instance;
  return instance;
}

FriendProxy::FriendProxy() = default;

FriendProxy::FriendPtr FriendProxy::getFriendItem(const json& row, int) { return std::make_shared<FriendObject>(row); }

void FriendProxy::fillUnique(FriendList& list, const json& rows) {
  // The old rows go before the check, so rows that are not an array leave the list empty.
  list.clear();
  if (!rows.is_array()) return;
  for (const json& row : rows) {
    auto item = getFriendItem(row);
    // Repeats are dropped before the sort, so the first row wins even over a newer one. Uid 7 at
    // time 100, uid 7 at 300 and uid 5 at 200 end as uid 5, then uid 7 at 100.
    const bool seen =
        std::any_of(list.begin(), list.end(), [&](const FriendPtr& f) { return f->uid == item->uid; });
    if (!seen) list.push_back(std::move(item));
  }
  // Stable, so entries with equal times keep their reply order.
  std::stable_sort(list.begin(), list.end(), [](const FriendPtr& a, const FriendPtr& b) { return a->time > b->time; });
}

void FriendProxy::setFriendList(const json& rows) { fillUnique(friends_, rows); }
void FriendProxy::setApplyFriendList(const json& rows) { fillUnique(applications_, rows); }

void FriendProxy::setAddFriendList(const json& rows) {
  candidates_.clear();
  if (!rows.is_array()) return;
  for (const json& row : rows) candidates_.push_back(getFriendItem(row));
}

void FriendProxy::removeFirst(FriendList& list, int uid) {
  // An unknown uid changes nothing. Candidates are not checked for repeats, so a second entry with
  // the same uid would stay.
  auto it = std::find_if(list.begin(), list.end(), [uid](const FriendPtr& f) { return f->uid == uid; });
  if (it != list.end()) list.erase(it);
}

void FriendProxy::deleteOneFriend(int uid) { removeFirst(friends_, uid); }
// Works on the applications; deleteOneFriend is the one for the friends.
void FriendProxy::deleteFriend(int uid) { removeFirst(applications_, uid); }
void FriendProxy::deleteAddFriend(int uid) { removeFirst(candidates_, uid); }

void FriendProxy::sendFriend(const Payload& data) { std::make_shared<UserGetFriendController>()->start(data); }
void FriendProxy::sendApplyFriend(const Payload& data) {
  std::make_shared<UserGetApplyFriendController>()->start(data);
}
void FriendProxy::sendAddFriend(const Payload& data) {
  std::make_shared<UserGetAddFriendListController>()->start(data);
}
void FriendProxy::sendRankFriend(const Payload& data) {
  std::make_shared<UserGetRankFriendListController>()->start(data);
}
void FriendProxy::sendAdd(const Payload& data) { std::make_shared<UserAddFriendController>()->start(data); }
void FriendProxy::sendAddOrDelete(const Payload& data) {
  std::make_shared<UserAddOrDeleteFriendController>()->start(data);
}
void FriendProxy::sendDeleteFriend(const Payload& data) { std::make_shared<UserDeleteFriendController>()->start(data); }
void FriendProxy::sendGivePower(const Payload& data) { std::make_shared<UserGivePowerrController>()->start(data); }
void FriendProxy::sendGetPower(const Payload& data) { std::make_shared<UserGetPowerController>()->start(data); }

void FriendProxy::dispose() {
  friends_.clear();
  applications_.clear();
  candidates_.clear();
  friendNum = 0;
  maxPage = 1;
}

}  // namespace dorvane
