#pragma once
// One player of the friend lists (friends, applications, candidates). A record with uid 0 is the
// paging row that the friends screen appends.

#include <string>

#include "application/vo/object/BaseObject.h"

namespace dorvane {

class FriendObject : public BaseObject {
 public:
  explicit FriendObject(const json& obj = json());

  int uid = 0;
  std::string uname = "undefined";
  int head = 0;
  int level = 0;
  int rate = 0;
  int rank = 0;
  int giveNum = 0;
  int getNum = 0;
  double coinNum = 0;
  int vollunId = 0;
  std::string inviteCode;
  int state = 0;
  int addCtate = 0;
  int friendNum = 0;
  // The last login in milliseconds since 1970; the lists' sort key. `loginTime` is the same time.
  double time = 0;
  double loginTime = 0;
  double powerTime = 0;
  int getState = 0;
  int giveState = 0;

 protected:
  const FieldTableBase& fieldTable() const override;
};

}  // namespace dorvane
