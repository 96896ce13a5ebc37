#pragma once
// One row of the per-level table: what a player level opens and what cards need to reach it.

#include "application/vo/object/BaseObject.h"

namespace dorvane {

class UserConfigObject : public BaseObject {
 public:
  explicit UserConfigObject(const json& obj = json());

  int sysIndex = 0;
  int userCost = 0;
  int userExp = 0;
  int cardSlot = 0;
  int cardExp1 = 0;
  int cardExp2 = 0;
  int cardExp3 = 0;
  int cardExp4 = 0;
  int cardExp5 = 0;
  int pointMoney = 0;
  int pointExp = 0;
  int cardId = 0;

 protected:
  const FieldTableBase& fieldTable() const override;
};

}  // namespace dorvane
