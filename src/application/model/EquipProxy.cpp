#include "application/model/EquipProxy.h"

#include <algorithm>

#include "engine/data/Xml.h"

namespace dorvane {

EquipProxy& EquipProxy::getInstance() {
  static EquipProxy instance;
  return instance;
}

void EquipProxy::setCardList(XmlPtr xml) { xml_ = std::move(xml); }

bool EquipProxy::hasTable() const { return xml_ && xml_->ok(); }

EquipPtr EquipProxy::getEquip(long long id) const {
  if (!hasTable()) return nullptr;
  pugi::xml_node row = engine::findByAttr(xml_->document(), "equip", "equipId", static_cast<std::int64_t>(id));
  return row ? EquipObject::fromRow(row) : nullptr;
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
