#pragma once
// One action of a battle round, copied from an entry of the round's "a2". The round player adds
// the skill record, the skill type and the acting side before the action is played.

#include <string>

#include "application/vo/object/BaseObject.h"
#include "application/vo/object/SkillObject.h"

namespace dorvane {

class FightActionObject : public BaseObject {
 public:
  explicit FightActionObject(const json& obj = json());

  // "skillId,step": above 0 a skill, 0 the default attack, below 0 the opposing player's reveal.
  std::string c1;
  // The actor: a short id above 0, 0 the player's side, -1 the opposing player's side.
  int c2 = 0;
  // Target short ids joined by ";"; "0" is the player (no card or monster targeted).
  std::string c3 = "0";
  // "flag,value": the skill's change of its actor's attack; a flag above 0 makes it a decrease.
  std::string c4;
  // Reveal only: the opposing player's played cards, short ids joined by ",".
  std::string c5;
  // 0 a single-target attack, any other value a group attack.
  int d1 = 0;
  // Damage "shortId,value" entries joined by ";", or a bare number on the player.
  std::string d2;
  // A chase hit, in the form of d2.
  std::string d3;
  // HP changes "flag,value" joined by ";"; a flag above 0 marks a loss.
  std::string d4;
  // Reveal only: the opposing player's cards left.
  int e5 = 0;

  std::shared_ptr<SkillObject> skillInfo;
  int actionType = 0;
  // 1 the player's card, 2 a monster, 3 the opposing player's card, 0 the player's side (or a
  // short id without an entry), -1 the opposing player's side.
  int playerType = 0;

  // The two parts of c1; 0 where a part is missing or no number.
  int skillId() const;
  int step() const;

 protected:
  const FieldTableBase& fieldTable() const override;
};

}  // namespace dorvane
