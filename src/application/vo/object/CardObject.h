#pragma once
// A hero card: one row of the card table, and, with the owned-copy fields laid over it, one card
// the player owns.

#include <memory>
#include <string>

#include <pugixml.hpp>

#include "application/vo/object/BaseCardObject.h"
#include "application/vo/object/SharedText.h"

namespace dorvane {

class CardObject : public BaseCardObject {
 public:
  explicit CardObject(const json& obj = json());
  // A new record of a card-table row; only the table's attributes are read.
  static std::shared_ptr<CardObject> fromRow(pugi::xml_node row);

  double cardId = 0;
  // Only kind 0 is offered for the line-up.
  int cardType = 0;
  int cardSort = 0;
  int cardCost = 0;
  std::string cardName;
  int cardIconidB = 0;
  int cardIconidS = 0;
  int cardShadow = 0;
  int cardSex = 0;
  // 0 righteous, 1 evil, 2 strange.
  int cardCamp = 0;
  // Stars, 1 to 5.
  int cardRank = 0;
  // The row's long texts, which the copies of a row share.
  SharedText cardDescription;
  // Twelve values joined by ";", in ten-thousandths.
  SharedText cardBaseProperty;
  // "0" for none, else "skillId,unlockLevel" entries joined by ";".
  SharedText cardSkills;
  int hpBase = 0;
  int hpUpgrade = 0;
  int atkBase = 0;
  int atkUpgrade = 0;
  int levelBaseMax = 0;
  int levelUpgradeMax = 0;
  int expMultiple = 0;

  // Run-time: the line-up slot while in the line-up, else 0.
  int teamIndex = 0;
  // Run-time: the card's short id in a running fight.
  int fCardIndex = 0;
  std::string skill;

 protected:
  const FieldTableBase& fieldTable() const override;
};

using CardPtr = std::shared_ptr<CardObject>;

}  // namespace dorvane
