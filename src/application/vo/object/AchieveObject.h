#pragma once
// One achievement of the shipped achievement table.

#include <memory>
#include <string>

#include <pugixml.hpp>

#include "application/vo/object/BaseObject.h"

namespace dorvane {

class AchieveObject : public BaseObject {
 public:
  explicit AchieveObject(const json& obj = json());
  // Each field from the attribute of its name; an absent one stays 0 or empty.
  static std::shared_ptr<AchieveObject> fromRow(pugi::xml_node row);

  int achievementId = 0;
  int achievementIcon = 0;
  std::string achievementName;
  std::string description;
  int steps = 0;
  int stepsType = 0;
  int difficulty = 0;
  int allotIcon = 0;
  int allotType = 0;
  std::string allot;
  double ctime = 0;
  double utime = 0;

 protected:
  const FieldTableBase& fieldTable() const override;
};

using AchievePtr = std::shared_ptr<AchieveObject>;

}  // namespace dorvane
