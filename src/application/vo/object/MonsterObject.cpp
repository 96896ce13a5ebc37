/*
 * Loads a computer-controlled fighter from JSON or from a monster-table row. The constructor takes
 * JSON, while fromRow starts from a default record and fills it from a fixed list of attribute
 * names. Those names are spelled like the keys in fieldTable, so a renamed column must be changed
 * in both places.
 */
#include "application/vo/object/MonsterObject.h"

#include "application/vo/object/TableRow.h"

namespace dorvane {

MonsterObject::MonsterObject(const json& obj) { setObject(obj); }

std::shared_ptr<MonsterObject> MonsterObject::fromRow(pugi::xml_node row) {
  auto monster = std::make_shared<MonsterObject>();
  // atk is left off this list although fieldTable maps it: it is a run-time value, not a column to
  // request from the row, and starts at 0.
  TableRow::fill(*monster, row,
                 {"monsterId", "monsterType", "monsterName", "monsterLevel", "monsterDescription", "monsterHp",
                  "monsterAtt", "monsterCamp", "monsterRank", "fullHp", "monsterSkill", "monsterIconidB",
                  "monsterIconidS", "monsterShadow", "propertyBase"});
  return monster;
}

const FieldTableBase& MonsterObject::fieldTable() const {
  static const FieldTable<MonsterObject> table = [] {
    FieldTable<MonsterObject> t;
    t.integer("monsterId", &MonsterObject::monsterId)
        .integer("monsterType", &MonsterObject::monsterType)
        .text("monsterName", &MonsterObject::monsterName)
        .integer("monsterLevel", &MonsterObject::monsterLevel)
        .text("monsterDescription", &MonsterObject::monsterDescription)
        .integer("monsterHp", &MonsterObject::monsterHp)
        .integer("monsterAtt", &MonsterObject::monsterAtt)
        .integer("monsterCamp", &MonsterObject::monsterCamp)
        .integer("monsterRank", &MonsterObject::monsterRank)
        .integer("fullHp", &MonsterObject::fullHp)
        .text("monsterSkill", &MonsterObject::monsterSkill)
        .integer("monsterIconidB", &MonsterObject::monsterIconidB)
        .integer("monsterIconidS", &MonsterObject::monsterIconidS)
        .integer("monsterShadow", &MonsterObject::monsterShadow)
        .text("propertyBase", &MonsterObject::propertyBase)
        .integer("atk", &MonsterObject::atk);
    return t;
  }();
  return table;
}

}  // namespace dorvane
