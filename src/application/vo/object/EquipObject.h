#pragma once
// A piece of equipment: one row of the equipment table, and, with the owned-copy fields laid over
// it, one piece the player owns.

#include <memory>
#include <string>

#include <pugixml.hpp>

#include "application/vo/object/BaseCardObject.h"
#include "application/vo/object/SharedText.h"

namespace dorvane {

class EquipObject : public BaseCardObject {
 public:
  explicit EquipObject(const json& obj = json());
  // A new record of an equipment-table row; only the table's attributes are read.
  static std::shared_ptr<EquipObject> fromRow(pugi::xml_node row);

  double equipId = 0;
  // 0 weapon, 1 armour, 2 accessory.
  int equipType = 0;
  int equipStype = 0;
  int equipRank = 0;
  int equipCamp = 0;
  int equipSort = 0;
  std::string equipName;
  int equipIconidB = 0;
  int equipIconidS = 0;
  // The row's long texts, which the copies of a row share.
  SharedText equipDescription;
  SharedText equipEffect;
  // Twelve values each, joined by ";", in ten-thousandths: the base and the gain per level.
  SharedText propertyBase;
  SharedText propertyUpgrade;
  int hpBase = 0;
  int hpUpgrade = 0;
  int atkBase = 0;
  int atkUpgrade = 0;
  int levelMax = 0;
  int expMultiple = 0;
  // The most copies that may be worn at once.
  int haveMax = 0;

  // Run-time: the line-up line it is worn on and its place there (from 2); 0 and 0 when not worn.
  int layout_line = 0;
  int layout_pos = 0;

 protected:
  const FieldTableBase& fieldTable() const override;
};

using EquipPtr = std::shared_ptr<EquipObject>;

}  // namespace dorvane
