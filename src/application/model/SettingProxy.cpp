/*
 * Keeps the settings rows, taking them from the table keeper when the list is asked for.
 */
#include "application/model/SettingProxy.h"

#include "application/controller/resources/TableKeeper.h"
#include "application/vo/object/TableRow.h"
#include "engine/data/Xml.h"

namespace dorvane {

SettingProxy& SettingProxy::getInstance() {
  static SettingProxy instance;
  return instance;
}

void SettingProxy::setSettingList(const XmlPtr& xml) {
  if (!xml || !xml->ok()) return;
  const auto rows = engine::childElements(xml->root(), "set");
  if (rows.empty()) return;
  // Built aside and moved in whole, so the old list stays until the new one is complete.
  List list;
  for (const auto& row : rows) {
    list.push_back(std::make_shared<SettingObject>(TableRow::attributes(row, {"sid", "btn", "name", "icon", "type"})));
  }
  list_ = std::move(list);
}

const std::optional<SettingProxy::List>& SettingProxy::getSettingList() {
  // A kept document that is missing or broken leaves list_ as it was.
  if (auto kept = TableKeeper::getInstance().take("setting")) setSettingList(kept->xml);
  return list_;
}

}  // namespace dorvane
