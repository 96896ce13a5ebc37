/*
 * Looks up monsters and monster groups directly in the two parsed tables and converts the found
 * row to a record. Nothing is cached, so a replaced table takes effect at the next lookup.
 */
#include "application/model/MonsterProxy.h"

#include "engine/data/Xml.h"

namespace dorvane {

namespace {

// A missing or unparsed table gives a null node, which tests false, so callers handle "no table"
// and "no row" alike.
pugi::xml_node findRow(const MonsterProxy::XmlPtr& xml, const char* element, const char* attr, long long id) {
  if (!xml || !xml->ok()) return {};
  return engine::findByAttr(xml->document(), element, attr, static_cast<std::int64_t>(id));
}

}  // namespace

MonsterProxy& MonsterProxy::getInstance() {
  static MonsterProxy instance;
  return instance;
}

void MonsterProxy::setMonsterList(XmlPtr xml) { monsters_ = std::move(xml); }

MonsterPtr MonsterProxy::getMonster(long long id) const {
  pugi::xml_node row = findRow(monsters_, "monster", "monsterId", id);
  return row ? MonsterObject::fromRow(row) : nullptr;
}

void MonsterProxy::setMonsterTeamList(XmlPtr xml) { groups_ = std::move(xml); }

MonsterTeamPtr MonsterProxy::getMonsterTeam(long long id) const {
  pugi::xml_node row = findRow(groups_, "monsterGroup", "monsterGroupId", id);
  return row ? MonsterTeamObject::fromRow(row) : nullptr;
}

std::vector<MonsterPtr> MonsterProxy::getMonsterTeamMembers(long long groupId) const {
  std::vector<MonsterPtr> members;
  MonsterTeamPtr group = getMonsterTeam(groupId);
  if (!group) return members;
  // Each member is searched separately: for ids 5, 5, 9 with no row 9, the result is two distinct
  // records of monster 5.
  for (int id : group->memberIds()) {
    if (MonsterPtr m = getMonster(id)) members.push_back(std::move(m));
  }
  return members;
}

}  // namespace dorvane
