#pragma once
// One recharge product row of the product table.

#include <memory>
#include <string>

#include <pugixml.hpp>

namespace dorvane {

class RechangeObject {
 public:
  int payId = 0;
  std::string payName;
  int payIcon = 0;
  std::string description;
  // Ingots granted, bonus included; the list is sorted by it.
  int vcion = 0;
  double money = 0.0;
  std::string priceLocale;
  int payType = 0;
  std::string appleName;
  std::string appleId;

  static std::shared_ptr<RechangeObject> fromRow(pugi::xml_node row);
};

using RechangePtr = std::shared_ptr<RechangeObject>;

}  // namespace dorvane
