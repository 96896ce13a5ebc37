#pragma once
// One skill of the skill table, or the default attack.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "application/vo/object/BaseObject.h"

namespace dorvane {

class SkillObject : public BaseObject {
 public:
  explicit SkillObject(const json& obj = json());
  // A new record of a skill-table row, with groutArr built from grout.
  static std::shared_ptr<SkillObject> fromRow(pugi::xml_node row);

  int skillId = 0;
  int skillType = 0;
  std::string skillName;
  std::string skillDescription;
  // Chance that the skill fires, in ten-thousandths.
  int skillRate = 0;
  std::string weather;
  std::string attack;
  // "0" for an ordinary skill; else the card ids, joined by ",", that must all be in play.
  std::string grout;
  // grout split into ids; absent for an ordinary skill.
  std::optional<std::vector<int>> groutArr;
  std::string effectId;
  std::string soundId;
  std::string unEffectId;
  std::string unSoundId;
  // Run-time: the card that brought the skill into the fight.
  int inCard = 0;

  // Splits grout into groutArr; an ordinary skill ("0") gets none.
  void buildGroutArr();

 protected:
  const FieldTableBase& fieldTable() const override;
};

using SkillPtr = std::shared_ptr<SkillObject>;

}  // namespace dorvane
