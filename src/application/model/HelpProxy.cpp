/*
 * Turns the "help" rows into shared page records, picking up a table waiting in TableKeeper
 * whenever the list is asked for.
 */
#include "application/model/HelpProxy.h"

#include "application/controller/resources/TableKeeper.h"
#include "application/vo/object/TableRow.h"
#include "engine/data/Xml.h"

namespace dorvane {

HelpProxy& HelpProxy::getInstance() {
  static HelpProxy instance;
  return instance;
}

void HelpProxy::setHelpList(const XmlPtr& xml) {
  if (!xml || !xml->ok()) return;
  const auto rows = engine::childElements(xml->root(), "help");
  if (rows.empty()) return;
  // The list first comes into being here, after the row check, so an unusable document never turns
  // "nothing yet" into an empty list.
  if (!list_) list_.emplace();
  list_->clear();
  for (const auto& row : rows) {
    list_->push_back(std::make_shared<HelpObject>(TableRow::attributes(row, {"id", "uiName", "helpName", "context"})));
  }
}

const std::optional<HelpProxy::List>& HelpProxy::getHelpList() {
  if (auto kept = TableKeeper::getInstance().take("helpxml")) setHelpList(kept->xml);
  return list_;
}

}  // namespace dorvane
