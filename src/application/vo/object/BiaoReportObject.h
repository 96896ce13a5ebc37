#pragma once
// One escort report of the player.

#include <string>

#include "application/vo/object/BaseObject.h"

namespace dorvane {

class BiaoReportObject : public BaseObject {
 public:
  explicit BiaoReportObject(const json& obj = json());

  // Sent back as "infoId" to replay the fight.
  double infoId = 0;
  int level = 0;
  int rivalId = 0;
  std::string rivalName;
  int rivalLevel = 0;
  std::string rivalIcon;
  int type = 0;
  // The server's result flag, spelled as it sends it.
  int falg = 0;
  std::string ctime;

 protected:
  const FieldTableBase& fieldTable() const override;
};

}  // namespace dorvane
