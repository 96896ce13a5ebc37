#pragma once
// One stage of the story map: a `point` row of the stage table.

#include <memory>
#include <string>

#include <pugixml.hpp>

#include "application/vo/object/BaseObject.h"

namespace dorvane {

class TollgateObject : public BaseObject {
 public:
  explicit TollgateObject(const json& obj = json());
  // Lays every attribute of the row over this record (a pooled record is filled again).
  void fill(pugi::xml_node row);

  // The battle backdrop: the day and night image ids joined by ";".
  std::string backdrop() const { return std::to_string(timeBgA) + ";" + std::to_string(timeBgB); }

  int pointId = 0;
  int mapId = 0;
  // 2: the entry to a wanted-monster instance, without stars or difficulties.
  int pointType = 0;
  std::string pointOpen;
  std::string pointName;
  int pointRank = 0;
  std::string pointDescription;
  int pointIcon = 0;
  int pointIconX = 0;
  int pointIconY = 0;
  int time = 0;
  int timeBgA = 0;
  int timeBgB = 0;
  std::string weather;
  std::string finishObjective;
  std::string monster;
  int pointStat = 0;
  std::string nameIcon;
  std::string awardCard;

 protected:
  const FieldTableBase& fieldTable() const override;
};

using TollgatePtr = std::shared_ptr<TollgateObject>;

}  // namespace dorvane
