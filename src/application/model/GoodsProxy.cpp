/*
 * Serves the goods on sale by type, parsing each type from the goods table on first request and
 * caching it. Building a type also fills the id index, so getGoods finds only goods of types
 * already built.
 */
#include "application/model/GoodsProxy.h"

#include <cstring>

#include "application/controller/resources/TableKeeper.h"
#include "engine/data/Xml.h"

namespace dorvane {

GoodsProxy& GoodsProxy::getInstance() {
  static GoodsProxy instance;
  return instance;
}

void GoodsProxy::setGoodsList(XmlPtr xml) {
  xml_ = std::move(xml);
  // Lists and index came from the previous table, so both must go with it.
  for (auto& list : lists_) list.reset();
  index_.clear();
}

void GoodsProxy::takeKept() {
  if (auto kept = TableKeeper::getInstance().take("goodsxml")) setGoodsList(kept->xml);
}

const GoodsProxy::GoodsList* GoodsProxy::getType(int goodsType) {
  takeKept();
  if (goodsType < 1 || goodsType > kTypes || !xml_ || !xml_->ok()) return nullptr;
  auto& slot = lists_[goodsType - 1];
  if (slot) return &*slot;
  // Filled before the scan, so a type without goods is cached as an empty list, while null means a
  // bad type or no usable table.
  slot.emplace();
  const std::string digit = std::to_string(goodsType);
  for (pugi::xml_node row : engine::descendants(xml_->document(), "goods")) {
    // The texts are compared as they stand: "01" is not type 1, and only "1" is on sale.
    if (digit != row.attribute("goodsType").value() || std::strcmp(row.attribute("state").value(), "1") != 0)
      continue;
    GoodsPtr goods = GoodsObject::fromRow(row);
    index_[goods->goodsId] = goods;
    slot->push_back(std::move(goods));
  }
  return &*slot;
}

bool GoodsProxy::built(int goodsType) const {
  return goodsType >= 1 && goodsType <= kTypes && lists_[goodsType - 1].has_value();
}

GoodsPtr GoodsProxy::getGoods(int goodsId) const {
  auto it = index_.find(goodsId);
  return it == index_.end() ? nullptr : it->second;
}

// Replaces the first of each marker: "A###&#&" with freeNum 3 becomes "A", a line break, "3".
std::string GoodsProxy::getFreeNum(std::string text, const GoodsObject& goods) {
  if (auto at = text.find("###"); at != std::string::npos) text.replace(at, 3, "\n");
  if (auto at = text.find("&#&"); at != std::string::npos) text.replace(at, 3, std::to_string(goods.freeNum));
  return text;
}

}  // namespace dorvane
