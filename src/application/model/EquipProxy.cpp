/*
 * Looks up equipment rows in the XML table given to setCardList. getEquip uses an index of parsed
 * prototypes and copies the match, while getEquipArr and isEquipName walk the document and parse
 * rows anew. The indexed nodes point into the document, so table and index must be replaced
 * together.
 */
#include "application/model/EquipProxy.h"

#include <algorithm>

#include "engine/data/Xml.h"

namespace dorvane {

EquipProxy& EquipProxy::getInstance() {
  static EquipProxy instance;
  return instance;
}

void EquipProxy::setCardList(XmlPtr xml) {
  xml_ = std::move(xml);
  indexed_ = false;
  prototypes_.clear();
}

// Needs a loaded table, which getEquip checks first. The index is built on the first lookup and a
// record parsed when its id is first asked for. emplace ignores repeated keys, so the first row
// wins; an equipId written "007" is not found as 7.
const EquipObject* EquipProxy::prototype(long long id) const {
  if (!indexed_) {
    indexed_ = true;
    for (pugi::xml_node row : engine::descendants(xml_->document(), "equip"))
      if (engine::hasAttr(row, "equipId")) prototypes_.emplace(engine::attrString(row, "equipId"), Prototype{row, nullptr});
  }
  auto it = prototypes_.find(std::to_string(id));
  if (it == prototypes_.end()) return nullptr;
  if (!it->second.record) it->second.record = EquipObject::fromRow(it->second.row);
  return it->second.record.get();
}

bool EquipProxy::hasTable() const { return xml_ && xml_->ok(); }

EquipPtr EquipProxy::getEquip(long long id) const {
  if (!hasTable()) return nullptr;
  const EquipObject* proto = prototype(id);
  return proto ? std::make_shared<EquipObject>(*proto) : nullptr;
}

std::optional<EquipProxy::EquipList> EquipProxy::getEquipArr(int type) const {
  if (!hasTable()) return std::nullopt;
  EquipList list;
  for (pugi::xml_node row : engine::descendants(xml_->document(), "equip")) {
    EquipPtr equip = EquipObject::fromRow(row);
    if (equip->equipType == type) list.push_back(std::move(equip));
  }
  std::stable_sort(list.begin(), list.end(),
                   [](const EquipPtr& a, const EquipPtr& b) { return a->equipSort < b->equipSort; });
  return list;
}

EquipPtr EquipProxy::isEquipName(std::string_view name) const {
  if (!hasTable()) return nullptr;
  pugi::xml_node row = engine::findByAttr(xml_->document(), "equip", "equipName", name);
  return row ? EquipObject::fromRow(row) : nullptr;
}

}  // namespace dorvane
