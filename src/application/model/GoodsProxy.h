#pragma once
// The goods table "goodsxml", handed out as one cached list per goods type. A list is built on
// its first ask and then kept with its records for the life of the process (logout leaves them),
// so the counts the shop state writes into a record show on every screen that lists it. The id
// index holds only the records of the lists built so far.

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "application/vo/object/GoodsObject.h"
#include "engine/data/XmlDocument.h"

namespace dorvane {

class GoodsProxy {
 public:
  using XmlPtr = std::shared_ptr<const engine::XmlDocument>;
  using GoodsList = std::vector<GoodsPtr>;

  static constexpr int kTypes = 8;

  static GoodsProxy& getInstance();
  GoodsProxy(const GoodsProxy&) = delete;
  GoodsProxy& operator=(const GoodsProxy&) = delete;

  // Keeps the table and starts an empty index; the lists are built again from it.
  void setGoodsList(XmlPtr xml);

  // The on-sale goods of one type, in table order; null while no table is set.
  const GoodsList* getType(int goodsType);
  const GoodsList* getCardType() { return getType(1); }
  const GoodsList* getEquipType() { return getType(2); }
  const GoodsList* getItemType() { return getType(3); }
  const GoodsList* getSmokeGoodsArr() { return getType(4); }
  const GoodsList* getPrestigeType() { return getType(5); }
  const GoodsList* getIntegralCardType() { return getType(6); }
  const GoodsList* getIntegralEquipType() { return getType(7); }
  const GoodsList* getShopType() { return getType(8); }
  // Whether the list of the type has been built.
  bool built(int goodsType) const;

  // The record of a built list; null for an id no built list holds.
  GoodsPtr getGoods(int goodsId) const;

  // The draw text: its first "###" a line break, its first "&#&" the free draws left.
  static std::string getFreeNum(std::string text, const GoodsObject& goods);

 private:
  GoodsProxy() = default;
  // Takes the table the start-up kept, the first time anything is asked.
  void takeKept();

  XmlPtr xml_;
  std::array<std::optional<GoodsList>, kTypes> lists_;
  std::map<int, GoodsPtr> index_;
};

}  // namespace dorvane
