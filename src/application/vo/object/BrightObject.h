#pragma once
// One map of the story map: a `bright` row of the map table.

#include <memory>
#include <string>

#include <pugixml.hpp>

#include "application/vo/object/BaseObject.h"

namespace dorvane {

class BrightObject : public BaseObject {
 public:
  explicit BrightObject(const json& obj = json());
  static std::shared_ptr<BrightObject> fromRow(pugi::xml_node row);

  int mapId = 0;
  // 1: the map is not offered.
  int mapType = 0;
  int mapSort = 0;
  std::string mapName;
  std::string mapDescription;
  int mapIcon = 0;
  int mapBg = 0;
  int mapPoints = 0;
  int mapFame = 0;
  int mapIncome = 0;
  int mapStat = 0;

 protected:
  const FieldTableBase& fieldTable() const override;
};

using BrightPtr = std::shared_ptr<BrightObject>;

}  // namespace dorvane
