#include "application/vo/object/GutObject.h"

#include "application/vo/object/TableRow.h"

namespace dorvane {

GutObject::GutObject(const json& obj) { setObject(obj); }

void GutObject::fill(pugi::xml_node row) {
  *this = GutObject();
  setObject(TableRow::allAttributes(row));
}

const FieldTableBase& GutObject::fieldTable() const {
  static const FieldTable<GutObject> table = [] {
    FieldTable<GutObject> t;
    t.integer("dialogueId", &GutObject::dialogueId)
        .integer("pensonId", &GutObject::pensonId)
        .integer("dialogueType", &GutObject::dialogueType)
        .text("content", &GutObject::content)
        .text("replace", &GutObject::replace)
        .integer("dialogueOrder", &GutObject::dialogueOrder)
        .integer("pointId", &GutObject::pointId)
        .text("pensonName", &GutObject::pensonName)
        .text("personImg", &GutObject::personImg)
        .text("coordX", &GutObject::coordX)
        .text("coordY", &GutObject::coordY)
        .text("mirrorMulti", &GutObject::mirrorMulti)
        .text("faceImageId", &GutObject::faceImageId)
        .text("faceX", &GutObject::faceX)
        .text("faceY", &GutObject::faceY);
    return t;
  }();
  return table;
}

}  // namespace dorvane
