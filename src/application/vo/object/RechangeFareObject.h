#pragma once
// One row of the recharge welfare table.

#include <memory>
#include <string>

#include <pugixml.hpp>

namespace dorvane {

class RechangeFareObject {
 public:
  int welfareId = 0;
  std::string welfareName;
  int welfareIcon = 0;
  std::string description;
  int vcionNum = 0;
  std::string money;
  std::string welfareCard;

  static std::shared_ptr<RechangeFareObject> fromRow(pugi::xml_node row);
};

}  // namespace dorvane
