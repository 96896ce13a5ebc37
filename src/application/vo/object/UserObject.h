#pragma once
// The player record: the role's identity, level, currencies, stamina, VIP level and tutorial and
// tower progress. Its level, VIP level and completed-tutorial list are reached through setters
// that do more than store, but only on the player's own record (makePlayerRecord); a record built
// to show another player (a rival in the arena) stores the values and does nothing else.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "application/vo/object/BaseObject.h"

namespace dorvane {

class UserObject : public BaseObject {
 public:
  // A record that only holds values.
  explicit UserObject(const json& obj = json());
  // The player's own record, whose setters queue tutorials, raise the level-up and unlock
  // automatic fighting.
  static std::shared_ptr<UserObject> makePlayerRecord(const json& obj = json());

  bool isPlayerRecord() const { return playerRecord_; }

  int level() const { return level_; }
  void setLevel(int num);
  // The VIP level; -1 while not yet set.
  int rank() const { return rank_; }
  void setRank(int v);
  const std::vector<int>& tutorialCompleted() const { return tutorialCompleted_; }
  void setTutorialCompleted(std::vector<int> list);

  // Runs the refresh slots, reBound first.
  void setBound() const;

  int uId = 80011;
  std::string uName = "侠客";
  int gender = 0;
  int serverId = 8001;
  int icon = 90000003;
  int vit = 30;
  int currVit = 15;
  int reVitSum = 0;
  int useVitSum = 0;
  int useVitTime = 0;
  int exp = 0;
  std::string chip;
  int card_num = 20;
  int money1 = 0;
  int money2 = 0;
  int money3 = 0;
  int money4 = 0;
  int buyVitNum = 0;
  int currRemain = 0;
  int money1Sum = 0;
  int totalCost = 0;
  int teamCost = 0;
  int loginState = 0;
  int tutorialId = 0;
  // The screen that shows player data last puts its refresh here (the recharge list uses
  // reBound2); a new one replaces the old. Not reachable by keys of a plain object.
  std::function<void()> reBound;
  std::function<void()> reBound2;
  int pataNowLevel = 1;
  int pataFightNum = 1;
  int pataAwardNum = 1;
  std::vector<int> pataAwardPass;

 protected:
  const FieldTableBase& fieldTable() const override;

 private:
  bool playerRecord_ = false;
  int level_ = 0;
  int rank_ = -1;
  std::vector<int> tutorialCompleted_;
};

}  // namespace dorvane
