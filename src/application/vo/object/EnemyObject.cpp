/*
 * Lets an opponent record be filled from JSON by key: the constructor hands the object to
 * setObject, and fieldTable supplies the field names and their conversions.
 */
#include "application/vo/object/EnemyObject.h"

namespace dorvane {

EnemyObject::EnemyObject(const json& obj) { setObject(obj); }

const FieldTableBase& EnemyObject::fieldTable() const {
  static const FieldTable<EnemyObject> table = [] {
    FieldTable<EnemyObject> t;
    // The three display pointers have no entry, so no key in the data can reach them; cardArr and
    // cardInfoArr are kept as raw JSON.
    t.integer("place", &EnemyObject::place)
        .integer("shortId", &EnemyObject::shortId)
        .integer("id", &EnemyObject::id)
        .text("name", &EnemyObject::name)
        .integer("hp", &EnemyObject::hp)
        .integer("tHp", &EnemyObject::tHp)
        .integer("type", &EnemyObject::type)
        .integer("atk", &EnemyObject::atk)
        .integer("iconidB", &EnemyObject::iconidB)
        .integer("iconidS", &EnemyObject::iconidS)
        .integer("shadow", &EnemyObject::shadow)
        .plain("cardArr", &EnemyObject::cardArr)
        .integer("overCardNum", &EnemyObject::overCardNum)
        .integer("totalCardNum", &EnemyObject::totalCardNum)
        .integer("status", &EnemyObject::status)
        .plain("cardInfoArr", &EnemyObject::cardInfoArr)
        .truth("isDeath", &EnemyObject::isDeath);
    return t;
  }();
  return table;
}

}  // namespace dorvane
