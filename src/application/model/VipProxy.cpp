/*
 * Builds the VIP list from the latest table on request and caches it until another table replaces
 * it.
 */
#include "application/model/VipProxy.h"

#include "application/controller/resources/TableKeeper.h"
#include "application/vo/object/TableRow.h"
#include "engine/data/Xml.h"

namespace dorvane {

VipProxy& VipProxy::getInstance() {
  static VipProxy instance;
  return instance;
}

void VipProxy::setVipList(XmlPtr xml) {
  xml_ = std::move(xml);
  list_.reset();
}

const VipProxy::VipList* VipProxy::getVipArr() {
  if (auto kept = TableKeeper::getInstance().take("payVipxml")) setVipList(kept->xml);
  // An engaged but empty list means the table was already searched without finding rows, so it is
  // not searched again.
  if (list_) return list_->empty() ? nullptr : &*list_;
  if (!xml_ || !xml_->ok()) return nullptr;
  list_.emplace();
  for (pugi::xml_node row : engine::descendants(xml_->document(), "payVip"))
    list_->push_back(std::make_shared<VipObject>(TableRow::allAttributes(row)));
  return list_->empty() ? nullptr : &*list_;
}

}  // namespace dorvane
