/*
 * Loads a monster group from JSON or from a table row and expands its member text into ids.
 * fromRow fills a default record by attribute name, using the same seven names that fieldTable
 * maps. The members stay stored as text, and memberIds parses that text on every call.
 */
#include "application/vo/object/MonsterTeamObject.h"

#include "application/utils/TextList.h"
#include "application/vo/object/TableRow.h"

namespace dorvane {

MonsterTeamObject::MonsterTeamObject(const json& obj) { setObject(obj); }

std::shared_ptr<MonsterTeamObject> MonsterTeamObject::fromRow(pugi::xml_node row) {
  auto group = std::make_shared<MonsterTeamObject>();
  TableRow::fill(*group, row,
                 {"monsterGroupId", "monsterGroupType", "monsterGroupName", "monsterGroupLevel",
                  "monsterGroupDescription", "monsterGroupMember", "monsterGroupAtt"});
  return group;
}

std::vector<int> MonsterTeamObject::memberIds() const {
  // Answers the empty text here, so the result does not depend on how splitInts treats it. A text
  // of "101,101,205" gives three ids, with 101 twice.
  if (monsterGroupMember.empty()) return {};
  return TextList::splitInts(monsterGroupMember, ",");
}

const FieldTableBase& MonsterTeamObject::fieldTable() const {
  static const FieldTable<MonsterTeamObject> table = [] {
    FieldTable<MonsterTeamObject> t;
    t.integer("monsterGroupId", &MonsterTeamObject::monsterGroupId)
        .integer("monsterGroupType", &MonsterTeamObject::monsterGroupType)
        .text("monsterGroupName", &MonsterTeamObject::monsterGroupName)
        .integer("monsterGroupLevel", &MonsterTeamObject::monsterGroupLevel)
        .text("monsterGroupDescription", &MonsterTeamObject::monsterGroupDescription)
        .text("monsterGroupMember", &MonsterTeamObject::monsterGroupMember)
        .integer("monsterGroupAtt", &MonsterTeamObject::monsterGroupAtt);
    return t;
  }();
  return table;
}

}  // namespace dorvane
