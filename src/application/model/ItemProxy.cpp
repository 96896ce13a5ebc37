/*
 * Indexes the prop rows by numeric id as JSON and makes a record from the stored row on each
 * lookup.
 */
#include "application/model/ItemProxy.h"

#include "application/vo/object/TableRow.h"
#include "engine/data/TextConvert.h"
#include "engine/data/Xml.h"

namespace dorvane {

ItemProxy& ItemProxy::getInstance() {
  static ItemProxy instance;
  return instance;
}

void ItemProxy::setItemList(const XmlPtr& xml) {
  if (!xml || !xml->ok()) return;
  const auto rows = engine::descendants(xml->document(), "prop");
  if (rows.empty()) return;
  // Filled aside and moved in at the end, so the old index stays whole until the new one is ready.
  std::map<long long, nlohmann::json> index;
  for (pugi::xml_node row : rows) {
    nlohmann::json entry = TableRow::attributes(row, {"propId", "propName", "type", "propIcon", "description", "state"});
    // The probe is built only to read the id the way lookups will see it.
    ItemObject probe(entry);
    // A row without a readable id could only be found as "no such prop"; leave it out.
    if (probe.propId == 0) continue;
    index[probe.propId] = std::move(entry);
  }
  index_ = std::move(index);
  hasIndex_ = true;
}

ItemPtr ItemProxy::getItem(long long id) const {
  if (!hasIndex_) return nullptr;
  auto it = index_.find(id);
  if (it == index_.end()) return std::make_shared<ItemObject>();
  return std::make_shared<ItemObject>(it->second);
}

ItemPtr ItemProxy::getItem(std::string_view id) const {
  // Id 0 is never indexed, so unreadable text gets the blank record, or null before the first
  // index.
  return getItem(engine::textToInt64(id).value_or(0));
}

}  // namespace dorvane
