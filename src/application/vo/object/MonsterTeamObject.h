#pragma once
// A group of monsters that a stage, a wanted step or a bandit sends into a fight: one row of the
// monster-group table.

#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "application/vo/object/BaseObject.h"

namespace dorvane {

class MonsterTeamObject : public BaseObject {
 public:
  explicit MonsterTeamObject(const json& obj = json());
  static std::shared_ptr<MonsterTeamObject> fromRow(pugi::xml_node row);

  int monsterGroupId = 0;
  int monsterGroupType = 0;
  std::string monsterGroupName;
  int monsterGroupLevel = 0;
  std::string monsterGroupDescription;
  // Member monster ids joined by ","; an id may repeat.
  std::string monsterGroupMember;
  int monsterGroupAtt = 0;

  // The member ids in order, repeats kept; none for an empty member text.
  std::vector<int> memberIds() const;

 protected:
  const FieldTableBase& fieldTable() const override;
};

using MonsterTeamPtr = std::shared_ptr<MonsterTeamObject>;

}  // namespace dorvane
