#pragma once
// A computer-controlled fighter of stages, wanted monsters and bandits: one row of the monster
// table.

#include <memory>
#include <string>

#include <pugixml.hpp>

#include "application/vo/object/BaseObject.h"

namespace dorvane {

class MonsterObject : public BaseObject {
 public:
  explicit MonsterObject(const json& obj = json());
  static std::shared_ptr<MonsterObject> fromRow(pugi::xml_node row);

  int monsterId = 0;
  int monsterType = 0;
  std::string monsterName;
  int monsterLevel = 0;
  std::string monsterDescription;
  int monsterHp = 0;
  int monsterAtt = 0;
  // As for cards: 0 righteous, 1 evil, 2 strange.
  int monsterCamp = 0;
  int monsterRank = 0;
  int fullHp = 0;
  // Skill ids joined by ",".
  std::string monsterSkill;
  int monsterIconidB = 0;
  int monsterIconidS = 0;
  int monsterShadow = 0;
  // Twelve values joined by ";", in ten-thousandths.
  std::string propertyBase;
  // Run-time: the attack base the card face adds bonuses to.
  int atk = 0;

 protected:
  const FieldTableBase& fieldTable() const override;
};

using MonsterPtr = std::shared_ptr<MonsterObject>;

}  // namespace dorvane
