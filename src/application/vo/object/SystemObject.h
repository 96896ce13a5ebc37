/*
 * Holds the rules as plain public fields that start at 0 or empty, so a record built without JSON
 * is usable but carries no real limits or rates.
 */
#pragma once
// The game rules of the chosen server: one config row of the server table, keyed by configId.

#include <string>

#include "application/vo/object/BaseObject.h"

namespace dorvane {

class SystemObject : public BaseObject {
 public:
  explicit SystemObject(const json& obj = json());

  int configId = 0;
  int expRate = 0;
  int userLevelMax = 0;
  int cardsMax = 0;
  int teamMax = 0;
  int expendVitBase = 0;
  int expendVitPoint = 0;
  int vitTime = 0;
  int vitAdd = 0;
  int vitBuy = 0;
  int vitBuyAdd = 0;
  std::string rankExp;
  int coinExpRate = 0;
  double upgradeExpRate = 0;
  double sellCoinRate = 0;
  double fightMoneyRate = 0;
  int fightMoneyBase = 0;
  int rankMatchNumMoneyRate = 0;
  std::string cardHeapNum;
  std::string cardFightNum;
  std::string tutorialLevelCard;
  std::string noticeUrl;
  // UserObject::setRank turns auto-fight on when this is 1 and the player's rank is at least
  // autoFightRank.
  int autoFightState = 0;
  int autoFightRank = 0;
  int rankClearCDCost = 0;
  // The date fields are doubles, which hold whole numbers exactly up to 2^53, far beyond the range
  // of int.
  double storeGoodsStartDateLong = 0;
  double storeGoodsEndDateLong = 0;
  std::string fundConfig;
  double storeEquStartDateLong = 0;
  double storeEquEndDateLong = 0;

 protected:
  const FieldTableBase& fieldTable() const override;
};

}  // namespace dorvane
