#pragma once
// One rival of the arena lists: the challenge list, a ranking page or the free-duel list.

#include <string>

#include <nlohmann/json.hpp>

#include "application/vo/object/BaseObject.h"

namespace dorvane {

class PVPRivalObject : public BaseObject {
 public:
  explicit PVPRivalObject(const json& obj = json());

  int uId = 0;
  std::string uName;
  // 0: the default head of the gender.
  int icon = 0;
  int level = 0;
  double win = 0;
  int rank = 0;
  int num = 0;
  int gender = 0;
  // Card template ids of the rival's line-up heads; null until sent.
  json layoutTempl;

  // The head image to draw: icon, or the gender's default head.
  int headIcon() const { return icon != 0 ? icon : (gender == 0 ? 90000003 : 90000004); }

 protected:
  const FieldTableBase& fieldTable() const override;
};

}  // namespace dorvane
