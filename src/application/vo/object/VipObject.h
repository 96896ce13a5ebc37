#pragma once
// One VIP level: the recharge total that reaches it and its privileges.

#include <string>

#include "application/vo/object/BaseObject.h"

namespace dorvane {

class VipObject : public BaseObject {
 public:
  explicit VipObject(const json& obj = json());

  int vipLevel = 0;
  std::string vipDesc;
  int vipMoney = 0;
  int storeBiaoshi1 = 0;
  int storeBiaoshi2 = 0;
  int storeEquip1 = 0;
  int storeEquip2 = 0;
  int cardUpSale = 0;
  int vitAdd = 0;
  int tollateAdd = 0;

 protected:
  const FieldTableBase& fieldTable() const override;
};

}  // namespace dorvane
