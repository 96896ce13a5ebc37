#pragma once
// The monster table "monsterxml" and the monster-group table "monsterGroupxml", kept whole and
// searched per lookup; every lookup builds a new record.

#include <memory>
#include <vector>

#include "application/vo/object/MonsterObject.h"
#include "application/vo/object/MonsterTeamObject.h"
#include "engine/data/XmlDocument.h"

namespace dorvane {

class MonsterProxy {
 public:
  using XmlPtr = std::shared_ptr<const engine::XmlDocument>;

  static MonsterProxy& getInstance();
  MonsterProxy(const MonsterProxy&) = delete;
  MonsterProxy& operator=(const MonsterProxy&) = delete;

  void setMonsterList(XmlPtr xml);
  // The first "monster" row whose monsterId text is the decimal text of the id; null without a
  // row or table.
  MonsterPtr getMonster(long long id) const;

  void setMonsterTeamList(XmlPtr xml);
  // The first "monsterGroup" row whose monsterGroupId text is the decimal text of the id.
  MonsterTeamPtr getMonsterTeam(long long id) const;
  // The group's members as monster records, in member order with repeats; ids without a row are
  // left out. Empty for an unknown group.
  std::vector<MonsterPtr> getMonsterTeamMembers(long long groupId) const;

 private:
  MonsterProxy() = default;
  XmlPtr monsters_;
  XmlPtr groups_;
};

}  // namespace dorvane
