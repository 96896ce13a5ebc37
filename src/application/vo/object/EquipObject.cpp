/*
 * Makes equipment records either from a JSON object, through the copy rule, or from a table row,
 * through a fixed list of attributes. Both routes end in the same type, so a row's record can
 * later take the owned-copy fields by setObject.
 */
#include "application/vo/object/EquipObject.h"

#include "application/vo/object/TableRow.h"

namespace dorvane {

EquipObject::EquipObject(const json& obj) : BaseCardObject(NoCopy{}) { setObject(obj); }

std::shared_ptr<EquipObject> EquipObject::fromRow(pugi::xml_node row) {
  auto equip = std::make_shared<EquipObject>();
  // Names outside this list keep their defaults, so a new row record has level 1 and a NaN id, and
  // isOwned() is false.
  TableRow::fill(*equip, row,
                 {"equipId", "equipType", "equipStype", "equipRank", "equipCamp", "equipSort", "equipName",
                  "equipIconidB", "equipIconidS", "equipDescription", "equipEffect", "propertyBase",
                  "propertyUpgrade", "hpBase", "hpUpgrade", "atkBase", "atkUpgrade", "levelMax", "expMultiple",
                  "haveMax"});
  equip->equipDescription.share();
  equip->equipEffect.share();
  equip->propertyBase.share();
  equip->propertyUpgrade.share();
  return equip;
}

const FieldTableBase& EquipObject::fieldTable() const {
  // Built once, on the first call, and shared by all equipment records; it can be, since its
  // entries hold member pointers and not addresses inside one record.
  static const FieldTable<EquipObject> table = [] {
    FieldTable<EquipObject> t;
    // If both spellings of a key arrive, the one later in sorted order wins: "level" over
    // "cardLevel", but "userCardId" over "id".
    addOwnedFields(t);
    // The last two entries, layout_line and layout_pos, are not among the attributes fromRow
    // lists, so they stay out of a row's record until setObject brings them.
    t.real("equipId", &EquipObject::equipId)
        .integer("equipType", &EquipObject::equipType)
        .integer("equipStype", &EquipObject::equipStype)
        .integer("equipRank", &EquipObject::equipRank)
        .integer("equipCamp", &EquipObject::equipCamp)
        .integer("equipSort", &EquipObject::equipSort)
        .text("equipName", &EquipObject::equipName)
        .integer("equipIconidB", &EquipObject::equipIconidB)
        .integer("equipIconidS", &EquipObject::equipIconidS)
        .text("equipDescription", &EquipObject::equipDescription)
        .text("equipEffect", &EquipObject::equipEffect)
        .text("propertyBase", &EquipObject::propertyBase)
        .text("propertyUpgrade", &EquipObject::propertyUpgrade)
        .integer("hpBase", &EquipObject::hpBase)
        .integer("hpUpgrade", &EquipObject::hpUpgrade)
        .integer("atkBase", &EquipObject::atkBase)
        .integer("atkUpgrade", &EquipObject::atkUpgrade)
        .integer("levelMax", &EquipObject::levelMax)
        .integer("expMultiple", &EquipObject::expMultiple)
        .integer("haveMax", &EquipObject::haveMax)
        .integer("layout_line", &EquipObject::layout_line)
        .integer("layout_pos", &EquipObject::layout_pos);
    return t;
  }();
  return table;
}

}  // namespace dorvane
