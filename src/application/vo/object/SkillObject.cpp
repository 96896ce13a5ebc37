/*
 * Builds a skill from a table row or from JSON. The row path copies a fixed list of attributes
 * through the field table and then derives groutArr from grout. The JSON path does not derive it:
 * groutArr comes from its own key or from a later call of buildGroutArr.
 */
#include "application/vo/object/SkillObject.h"

#include "application/vo/object/TableRow.h"
#include "application/utils/TextList.h"

namespace dorvane {

SkillObject::SkillObject(const json& obj) { setObject(obj); }

std::shared_ptr<SkillObject> SkillObject::fromRow(pugi::xml_node row) {
  auto skill = std::make_shared<SkillObject>();
  TableRow::fill(*skill, row,
                 {"skillId", "skillType", "skillName", "skillDescription", "skillRate", "weather", "attack", "grout",
                  "effectId", "soundId", "unEffectId", "unSoundId"});
  // Must follow the fill, since it reads the grout text that the fill has just stored.
  skill->buildGroutArr();
  return skill;
}

void SkillObject::buildGroutArr() {
  // The reset matters when grout has changed on a used record, as the old ids would otherwise
  // remain. A grout of "101,205" gives the ids 101 and 205.
  if (grout == "0") {
    groutArr.reset();
    return;
  }
  groutArr = TextList::splitInts(grout, ",");
}

const FieldTableBase& SkillObject::fieldTable() const {
  static const FieldTable<SkillObject> table = [] {
    FieldTable<SkillObject> t;
    t.integer("skillId", &SkillObject::skillId)
        .integer("skillType", &SkillObject::skillType)
        .text("skillName", &SkillObject::skillName)
        .text("skillDescription", &SkillObject::skillDescription)
        .integer("skillRate", &SkillObject::skillRate)
        .text("weather", &SkillObject::weather)
        .text("attack", &SkillObject::attack)
        .text("grout", &SkillObject::grout)
        .custom("groutArr",
                [](SkillObject& s, const json& v) {
                  // Parsed into a local list first, so a value that is no list leaves the present
                  // groutArr untouched.
                  std::vector<int> ids;
                  if (FieldTableBase::toIntList(v, ids)) s.groutArr = std::move(ids);
                })
        .text("effectId", &SkillObject::effectId)
        .text("soundId", &SkillObject::soundId)
        .text("unEffectId", &SkillObject::unEffectId)
        .text("unSoundId", &SkillObject::unSoundId)
        .integer("inCard", &SkillObject::inCard);
    return t;
  }();
  return table;
}

}  // namespace dorvane
