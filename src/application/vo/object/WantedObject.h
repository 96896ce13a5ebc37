#pragma once
// One wanted instance as the player sees it: a row of the instance table with the server's live
// state of the player's chase laid over it. Screens hand it on in its plain form (toJson), so the
// bottom bar can bring the chase back from the line-up.

#include <memory>
#include <string>

#include "application/vo/object/BaseObject.h"

namespace dorvane {

class WantedObject : public BaseObject {
 public:
  explicit WantedObject(const json& obj = json());

  // Every field, under its own name.
  json toJson() const;

  // Table.
  int instanceId = 0;
  int stepNum = 0;
  int costVit = 0;
  std::string boss;
  // Speech lines joined by ";".
  std::string bossWords;
  double resetCost = 0;
  std::string monster;
  std::string monsterWords;
  std::string getMoney;
  std::string getVit;
  std::string getCard;
  std::string cardWords;
  std::string fallingCard;
  int fallingMax = 0;
  std::string rankRate;
  std::string rankFallingAdd;
  std::string eventRate;
  int state = 0;
  double ctime = 0;
  double utime = 0;

  // Server.
  int wantedRank = 0;
  int stepEvents = 0;
  int currStep = 0;
  int pointId = 0;
  int bossId = 0;
  std::string bossGroup;
  // 1 caught: no chase until a reset.
  int wantedState = 0;
  // Resets used today; 0 or less: the next one is free.
  int resetNum = 0;
  double resetTime = 0;
  // Card and equipment ids joined by ",".
  std::string award;

 protected:
  const FieldTableBase& fieldTable() const override;
};

using WantedPtr = std::shared_ptr<WantedObject>;

}  // namespace dorvane
