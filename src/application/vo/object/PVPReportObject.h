#pragma once
// One ranked fight report of the player.

#include <string>

#include "application/vo/object/BaseObject.h"

namespace dorvane {

class PVPReportObject : public BaseObject {
 public:
  explicit PVPReportObject(const json& obj = json());

  int rivalId = 0;
  std::string rivalName;
  int rivalIcon = 0;
  int rivalLevel = 0;
  int level = 0;
  // Sent back as "infoId" to replay the fight.
  double infoId = 0;
  // 1 won; the report rows set it from rankChange.
  int winFlag = 0;
  // Above 0 the player's rank rose, below 0 it fell.
  int rankChange = 0;
  std::string ctime;

 protected:
  const FieldTableBase& fieldTable() const override;
};

}  // namespace dorvane
