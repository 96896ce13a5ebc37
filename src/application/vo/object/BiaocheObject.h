#pragma once
// One escort cart: its cart type's table values and, for a running cart, the server's id, escort,
// raid count and seconds left.

#include <cmath>
#include <string>

#include "application/vo/object/BaseObject.h"

namespace dorvane {

class BiaocheObject : public BaseObject {
 public:
  explicit BiaocheObject(const json& obj = json());

  // Sent as "rivalId" to raid the cart.
  int expressId = 0;
  // The escorting player.
  std::string name;
  int robNum = 0;
  // Seconds until the cart arrives; 0 or less: arrived.
  int time = 0;

  int expressTId = 0;
  std::string expressName;
  int expressPrestige = 0;
  std::string expressDesc;
  std::string descSub;
  // 1 silver cart, 2 business cart.
  int expressType = 0;
  int goodsType = 0;
  // "0" free, else "id,count" entries joined by ";" (1 silver, 2 ingots).
  std::string cost;
  std::string starDate;
  std::string endDate;
  // Minutes.
  int expressDate = 0;
  int awardMoney = 0;
  int awardExp = 0;
  int awardPrestige = 0;
  int awardChip = 0;
  std::string awardOther;
  int awardRobNum = 0;
  int awardCardNum = 0;
  std::string awardCard;
  std::string awardRound;
  std::string robAward;
  double robAwardLevel = std::nan("");
  int robPrestige = 0;
  double robCardRate = std::nan("");
  double robCardRateCoef = std::nan("");
  std::string robCard;

 protected:
  const FieldTableBase& fieldTable() const override;
};

}  // namespace dorvane
