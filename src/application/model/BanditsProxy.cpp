/*
 * Keeps the bandit list as JSON records, each joined with its monster from MonsterProxy and sorted
 * by ctime, and passes requests on to controllers and fights to FightProxy. setBanditsArr embeds
 * the monster through getMonster, and monsterOf later turns that embedded part back into an
 * object.
 */
#include "application/model/BanditsProxy.h"

#include <algorithm>

#include "application/controller/result/bandits/UseFriendsFightController.h"
#include "application/controller/result/bandits/UserBuyCDController.h"
#include "application/controller/result/bandits/UserGetBanditsListController.h"
#include "application/model/FightProxy.h"
#include "application/model/MonsterProxy.h"
#include "application/view/ui/components/bandits/BanditsListItemClass.h"
#include "application/vo/object/FightTypeObject.h"
#include "engine/data/Json.h"
#include "engine/ui/List.h"

namespace dorvane {

namespace {

// monsterOf builds its MonsterObject from exactly these keys, so a field left out here is lost to
// the rebuilt monster.
nlohmann::json monsterJson(const MonsterObject& m) {
  return {{"monsterId", m.monsterId},         {"monsterType", m.monsterType},
          {"monsterName", m.monsterName},     {"monsterLevel", m.monsterLevel},
          {"monsterDescription", m.monsterDescription}, {"monsterHp", m.monsterHp},
          {"monsterAtt", m.monsterAtt},       {"monsterCamp", m.monsterCamp},
          {"monsterRank", m.monsterRank},     {"fullHp", m.fullHp},
          {"monsterSkill", m.monsterSkill},   {"monsterIconidB", m.monsterIconidB},
          {"monsterIconidS", m.monsterIconidS}, {"monsterShadow", m.monsterShadow},
          {"propertyBase", m.propertyBase}};
}

}  // namespace

BanditsProxy& BanditsProxy::getInstance() {
  static BanditsProxy instance;
  return instance;
}

void BanditsProxy::setBanditsArr(const json& list) {
  // Anything but an array keeps the present list; entries that are not objects are dropped below.
  if (!list.is_array()) return;
  banditsArr_.clear();
  for (const json& record : list)
    if (record.is_object()) banditsArr_.push_back(std::make_shared<json>(getMonster(record)));
  // Highest ctime first: 5, 0, 9 becomes 9, 5, 0. Equal times keep the order they arrived in, and
  // a missing ctime counts as 0.
  std::stable_sort(banditsArr_.begin(), banditsArr_.end(), [](const BanditPtr& a, const BanditPtr& b) {
    return engine::readDouble(*a, "ctime", 0) > engine::readDouble(*b, "ctime", 0);
  });
}

BanditsProxy::json BanditsProxy::getMonster(json bandit) const {
  if (!bandit.is_object()) return bandit;
  auto monster = MonsterProxy::getInstance().getMonster(engine::readInt64(bandit, "monsterId", 0));
  // An unknown monster id stores null, which monsterOf reports as no monster. The record was taken
  // by value, so the caller's own stays unchanged.
  bandit["monster"] = monster ? monsterJson(*monster) : json();
  return bandit;
}

MonsterPtr BanditsProxy::monsterOf(const json& bandit) {
  const json& m = engine::readObject(bandit, "monster");
  if (m.empty()) return nullptr;
  return std::make_shared<MonsterObject>(m);
}

BanditsProxy::BanditPtr BanditsProxy::banditOf(const Payload& data) {
  // Tried first because it returns the caller's own record, so changes reach everyone sharing it.
  // The two fallbacks below make copies.
  if (auto shared = data.shared<json>("bandit")) return shared;
  if (const json* any = data.get<json>("bandit")) return std::make_shared<json>(*any);
  if (data.value("bandit").is_object()) return std::make_shared<json>(data.value("bandit"));
  return nullptr;
}

void BanditsProxy::initData(engine::List& rows) const {
  for (int i = 0; i < rows.numItems(); ++i)
    if (auto row = std::dynamic_pointer_cast<BanditsListItemClass>(rows.rendererFor(i))) row->selectBoxVisible();
}

void BanditsProxy::sendBandits(const Payload& data) {
  std::make_shared<UserGetBanditsListController>()->start(data);
}

void BanditsProxy::sendBuyCD(const Payload& data) { std::make_shared<UserBuyCDController>()->start(data); }

void BanditsProxy::sendFrendsFight(const Payload& data) {
  std::make_shared<UseFriendsFightController>()->start(data);
}

void BanditsProxy::sendFight(const Payload& data) {
  FightTypeObject fight;
  fight.name = "盗匪";
  fight.type = 5;
  fight.startType = 2;
  fight.data = data;
  FightProxy::getInstance().startOneFight(fight);
}

void BanditsProxy::dispose() {
  // The list holds shared pointers, so a record still in use elsewhere survives this.
  banditsArr_.clear();
  bandits.reset();
}

}  // namespace dorvane
