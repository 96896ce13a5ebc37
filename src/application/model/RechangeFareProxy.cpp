/*
 * Reads the welfare rows out of the table and serves them, picking up a table kept by the loader
 * when the list is asked for.
 */
#include "application/model/RechangeFareProxy.h"

#include "application/controller/resources/TableKeeper.h"
#include "engine/data/Xml.h"

namespace dorvane {

RechangeFareProxy& RechangeFareProxy::getInstance() {
  static RechangeFareProxy instance;
  return instance;
}

void RechangeFareProxy::setRechangeList(XmlPtr xml) {
  // Filled before the check, so an unreadable table gives an empty list, not null.
  list_.emplace();
  if (!xml || !xml->ok()) return;
  for (pugi::xml_node row : engine::descendants(xml->document(), "payWelfare"))
    list_->push_back(RechangeFareObject::fromRow(row));
}

const RechangeFareProxy::FareList* RechangeFareProxy::getRechangeList() {
  if (auto kept = TableKeeper::getInstance().take("payWelfarexml")) setRechangeList(kept->xml);
  return list_ ? &*list_ : nullptr;
}

}  // namespace dorvane
