/*
 * Reads one reward row into a plain record, overwriting its five fields; an absent award becomes
 * empty text.
 */
#include "application/vo/object/FamouObject.h"

namespace dorvane {

void FamouObject::fill(pugi::xml_node row) {
  id = row.attribute("id").as_int(0);
  mapId = row.attribute("mpaId").as_int(0);
  levelNum = row.attribute("levelNum").as_int(0);
  award = row.attribute("award").as_string("");
  pointId = row.attribute("pointId").as_int(0);
}

}  // namespace dorvane
