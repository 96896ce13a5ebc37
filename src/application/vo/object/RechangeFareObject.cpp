/*
 * Builds a welfare record straight from the attributes of an XML row. A missing number reads 0 and
 * a missing text reads empty, so the result is a record even for an empty node, never null.
 */
#include "application/vo/object/RechangeFareObject.h"

namespace dorvane {

std::shared_ptr<RechangeFareObject> RechangeFareObject::fromRow(pugi::xml_node row) {
  auto fare = std::make_shared<RechangeFareObject>();
  fare->welfareId = row.attribute("welfareId").as_int();
  fare->welfareName = row.attribute("welfareName").value();
  fare->welfareIcon = row.attribute("welfareIcon").as_int();
  fare->description = row.attribute("description").value();
  fare->vcionNum = row.attribute("vcionNum").as_int();
  fare->money = row.attribute("money").value();
  fare->welfareCard = row.attribute("welfareCard").value();
  return fare;
}

}  // namespace dorvane
