#pragma once
// One row of the arena table: an arena's kind, level gate, backdrops and weather.

#include <string>

#include "application/vo/object/BaseObject.h"

namespace dorvane {

class PVPArenafBgObject : public BaseObject {
 public:
  explicit PVPArenafBgObject(const json& obj = json());

  int state = 0;
  int terrain = 0;
  std::string weather;
  int timeBgB = 0;
  int timeBgA = 0;
  int time2 = 0;
  int time1 = 0;
  int arenaLevel = 0;
  std::string arenaName;
  int arenaType = 0;
  int arenaId = 0;

 protected:
  const FieldTableBase& fieldTable() const override;
};

}  // namespace dorvane
