#pragma once
// One level of the tower table: its name, pictures and the daily and one-time rewards.

#include <string>

#include <pugixml.hpp>

#include "application/vo/object/BaseObject.h"

namespace dorvane {

class PataLevelObject : public BaseObject {
 public:
  explicit PataLevelObject(const json& obj = json());
  // Every field from the row's attributes: a missing number reads 0, a missing text empty.
  static PataLevelObject fromRow(const pugi::xml_node& row);

  int tollgateLevel = 1;
  std::string tollgateName = "山野小怪";
  int tollgateType = 1;
  int tollgateBg = 30000009;
  int tollgateImg = 15042009;
  int monsterGroups = 860022;
  std::string passCondition = "战斗胜利";
  std::string totalReward = "0,990001,100";
  std::string singleReward = "1,100404,1";

 protected:
  const FieldTableBase& fieldTable() const override;
};

}  // namespace dorvane
