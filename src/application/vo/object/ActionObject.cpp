/*
 * Fills one step of a composite effect from a plain object. Most keys convert straight into their
 * members, while "process" has its own rule because it may come as a JSON array or as text holding
 * one.
 */
#include "application/vo/object/ActionObject.h"

#include "engine/data/Json.h"

namespace dorvane {

ActionObject::ActionObject(const json& obj) { setObject(obj); }

const FieldTableBase& ActionObject::fieldTable() const {
  static const FieldTable<ActionObject> table = [] {
    FieldTable<ActionObject> t;
    t.integer("actionId", &ActionObject::actionId)
        .text("actionName", &ActionObject::actionName)
        .integer("textureType", &ActionObject::textureType)
        .text("textureId", &ActionObject::textureId)
        .text("textures", &ActionObject::textures)
        .integer("fps", &ActionObject::fps)
        .truth("isLoop", &ActionObject::isLoop)
        .integer("playNum", &ActionObject::playNum)
        .real("start", &ActionObject::start)
        .real("end", &ActionObject::end)
        .custom("process",
                [](ActionObject& r, const json& v) {
                  // A ready array is stored as it is, without a detour through text.
                  if (v.is_array()) {
                    r.process = v;
                    return;
                  }
                  const auto parsed = engine::parseJson(FieldTableBase::toText(v));
                  // Anything else replaces the earlier list: "[1,2]" gives two elements, while "5"
                  // parses but is no array and so gives an empty one.
                  r.process = parsed && parsed->is_array() ? *parsed : json::array();
                })
        .real("offsetX", &ActionObject::offsetX)
        .real("offsetY", &ActionObject::offsetY)
        .real("scale", &ActionObject::scale)
        .integer("layer", &ActionObject::layer);
    return t;
  }();
  return table;
}

}  // namespace dorvane
