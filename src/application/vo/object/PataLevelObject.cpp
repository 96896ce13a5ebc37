/*
 * Fills a tower level in two separate ways: the constructor goes through the JSON field table,
 * while fromRow reads the XML attributes straight into the members. A new field has to be added to
 * both paths.
 */
#include "application/vo/object/PataLevelObject.h"

namespace dorvane {

PataLevelObject::PataLevelObject(const json& obj) { setObject(obj); }

PataLevelObject PataLevelObject::fromRow(const pugi::xml_node& row) {
  PataLevelObject o;
  // The record starts with the header's sample defaults, and every one of them is overwritten
  // here. A row without tollgateLevel therefore yields 0, not the default 1, and a row without
  // singleReward yields an empty text, not "1,100404,1".
  o.tollgateLevel = row.attribute("tollgateLevel").as_int(0);
  o.tollgateName = row.attribute("tollgateName").as_string();
  o.tollgateType = row.attribute("tollgateType").as_int(0);
  o.tollgateBg = row.attribute("tollgateBg").as_int(0);
  o.tollgateImg = row.attribute("tollgateImg").as_int(0);
  o.monsterGroups = row.attribute("monsterGroups").as_int(0);
  o.passCondition = row.attribute("passCondition").as_string();
  o.totalReward = row.attribute("totalReward").as_string();
  o.singleReward = row.attribute("singleReward").as_string();
  return o;
}

const FieldTableBase& PataLevelObject::fieldTable() const {
  static const FieldTable<PataLevelObject> table = [] {
    FieldTable<PataLevelObject> t;
    t.integer("tollgateLevel", &PataLevelObject::tollgateLevel)
        .text("tollgateName", &PataLevelObject::tollgateName)
        .integer("tollgateType", &PataLevelObject::tollgateType)
        .integer("tollgateBg", &PataLevelObject::tollgateBg)
        .integer("tollgateImg", &PataLevelObject::tollgateImg)
        .integer("monsterGroups", &PataLevelObject::monsterGroups)
        .text("passCondition", &PataLevelObject::passCondition)
        .text("totalReward", &PataLevelObject::totalReward)
        .text("singleReward", &PataLevelObject::singleReward);
    return t;
  }();
  return table;
}

}  // namespace dorvane
