#pragma once
// The friend feature's state: the player's friends (one server page), the applications other
// players sent, and the candidates (a random batch or a name search). Each reply replaces its
// list whole; the getters hand out the very list, so the friends screen may append its paging row
// (uid 0), which stays until the next reply. Logout empties the lists, so a second account on the
// device never sees the first one's friends.

#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "application/event/Payload.h"
#include "application/model/LogoutReset.h"
#include "application/vo/object/FriendObject.h"

namespace dorvane {

class FriendProxy {
 public:
  using json = nlohmann::json;
  using FriendPtr = std::shared_ptr<FriendObject>;
  using FriendList = std::vector<FriendPtr>;

  static constexpr int kMaxFriends = 999;

  static FriendProxy& getInstance();
  FriendProxy(const FriendProxy&) = delete;
  FriendProxy& operator=(const FriendProxy&) = delete;

  static FriendPtr getFriendItem(const json& row, int index = 0);
  // Each uid once (the first row wins), latest login first.
  void setFriendList(const json& rows);
  void setApplyFriendList(const json& rows);
  // In row order, as sent.
  void setAddFriendList(const json& rows);
  FriendList& getFriendList() { return friends_; }
  FriendList& getApplyFriendList() { return applications_; }
  FriendList& getAddFriendList() { return candidates_; }
  void deleteOneFriend(int uid);
  void deleteFriend(int uid);
  void deleteAddFriend(int uid);

  // The requests; each takes the caller's data with its completeFun.
  void sendFriend(const Payload& data);
  void sendApplyFriend(const Payload& data);
  void sendAddFriend(const Payload& data);
  void sendRankFriend(const Payload& data);
  void sendAdd(const Payload& data);
  void sendAddOrDelete(const Payload& data);
  void sendDeleteFriend(const Payload& data);
  void sendGivePower(const Payload& data);
  void sendGetPower(const Payload& data);

  // Logout.
  void dispose();

  int friendNum = 0;
  // The page count of the last friends or applications reply.
  int maxPage = 1;

 private:
  FriendProxy();
  static void fillUnique(FriendList& list, const json& rows);
  static void removeFirst(FriendList& list, int uid);

  FriendList friends_;
  FriendList applications_;
  FriendList candidates_;
  LogoutReset logoutReset_{*this};
};

}  // namespace dorvane
