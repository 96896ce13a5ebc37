#pragma once
// The bandits: the list of the last "getBandit" reply (newest first), the one chosen in the list,
// and the bandit requests and fight. A bandit is the server's plain record with its monster
// attached under "monster" (the monster row's fields, null when the table lacks it). Records are
// shared: a fight started from the list changes the very record the list shows. Logout forgets
// the list and the choice.

#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "application/event/Payload.h"
#include "application/model/LogoutReset.h"
#include "application/vo/object/MonsterObject.h"

namespace engine {
class List;
}

namespace dorvane {

class BanditsProxy {
 public:
  using json = nlohmann::json;
  using BanditPtr = std::shared_ptr<json>;

  static BanditsProxy& getInstance();
  BanditsProxy(const BanditsProxy&) = delete;
  BanditsProxy& operator=(const BanditsProxy&) = delete;

  // The bandit chosen in the list; null when none.
  BanditPtr bandits;

  // Replaces the list by the records, each with its monster, newest "ctime" first; a value that
  // is not a list changes nothing.
  void setBanditsArr(const json& list);
  const std::vector<BanditPtr>& getBanditsArr() const { return banditsArr_; }
  // The record with "monster" set from its "monsterId".
  json getMonster(json bandit) const;
  // The monster attached to a record; null when it has none.
  static MonsterPtr monsterOf(const json& bandit);
  // A screen's bandit: a shared record, a record in the side map, or a plain one (shared anew).
  static BanditPtr banditOf(const Payload& data);
  // Every row of the list shows its selection mark only when its record is the chosen one.
  void initData(engine::List& rows) const;

  // {returnFun, completeFun: void(int fightCD)}: the list; without completeFun it opens the list.
  void sendBandits(const Payload& data = Payload());
  // {completeFun: void(int fightCD)}: clears the cool-down.
  void sendBuyCD(const Payload& data = Payload());
  // {banditId}: asks friends to fight the bandit.
  void sendFrendsFight(const Payload& data);
  // {banditId, data: the screen's data, type: 0 the met bandit, 1 the list}: fight kind 5.
  void sendFight(const Payload& data);

  // Logout.
  void dispose();

 private:
  BanditsProxy() = default;
  std::vector<BanditPtr> banditsArr_;
  LogoutReset logoutReset_{*this};
};

}  // namespace dorvane
