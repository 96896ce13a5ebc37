#pragma once
// One fame reward of a map: a `pointAward` row of the fame table.

#include <memory>
#include <string>

#include <pugixml.hpp>

namespace dorvane {

struct FamouObject {
  int id = 0;
  int mapId = 0;
  // The fame (stars earned on the map) the reward needs.
  int levelNum = 0;
  // Item entries "kind,id,count" joined by ";".
  std::string award;
  // The map's fame key the server expects.
  int pointId = 0;

  // Lays the row over the record; absent numbers read as 0.
  void fill(pugi::xml_node row);
};

using FamouPtr = std::shared_ptr<FamouObject>;

}  // namespace dorvane
