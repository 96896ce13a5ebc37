/*
 * Builds a shared product record straight from an XML row, with 0 or empty text for a missing
 * attribute.
 */
#include "application/vo/object/RechangeObject.h"

namespace dorvane {

std::shared_ptr<RechangeObject> RechangeObject::fromRow(pugi::xml_node row) {
  auto item = std::make_shared<RechangeObject>();
  item->payId = row.attribute("payId").as_int();
  item->payName = row.attribute("payName").value();
  item->payIcon = row.attribute("payIcon").as_int();
  item->description = row.attribute("description").value();
  item->vcion = row.attribute("vcion").as_int();
  // Read as a double so that a price such as 0.99 keeps its fraction. priceLocale is not taken
  // from the row and stays empty here.
  item->money = row.attribute("money").as_double();
  item->payType = row.attribute("payType").as_int();
  item->appleName = row.attribute("appleName").value();
  item->appleId = row.attribute("appleId").value();
  return item;
}

}  // namespace dorvane
