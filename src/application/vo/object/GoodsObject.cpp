/*
 * Loads goods records from JSON or from a table row and works out the price to pay. A row goes
 * through fromRow, which passes its attributes to the constructor and then turns the percentage
 * into a factor. effectivePrice relies on that conversion having been done.
 */
#include "application/vo/object/GoodsObject.h"

#include <cmath>

#include "application/vo/object/TableRow.h"

namespace dorvane {

GoodsObject::GoodsObject(const json& obj) { setObject(obj); }

std::shared_ptr<GoodsObject> GoodsObject::fromRow(pugi::xml_node row) {
  auto goods = std::make_shared<GoodsObject>(TableRow::allAttributes(row));
  // Must happen exactly once: an attribute of 85 becomes 0.85. A record built straight from JSON
  // skips this step and holds the number as given.
  goods->discount /= 100.0;
  // Filled by no one: a row that carries it does not set it.
  goods->time.clear();
  return goods;
}

std::int64_t GoodsObject::effectivePrice(int price, double discount) {
  const double product = static_cast<double>(price) * discount;
  // Converting an infinity or NaN to an integer is undefined behaviour, so such a product gives 0
  // before the cast below.
  if (!std::isfinite(product)) return 0;
  // A fraction costs a whole unit more: 250 at 0.85 is 212.5, so 213. A factor of 0 gives 0.
  return static_cast<std::int64_t>(std::ceil(product));
}

const FieldTableBase& GoodsObject::fieldTable() const {
  static const FieldTable<GoodsObject> table = [] {
    FieldTable<GoodsObject> t;
    t.integer("goodsId", &GoodsObject::goodsId)
        .integer("goodsType", &GoodsObject::goodsType)
        .text("goodsName", &GoodsObject::goodsName)
        .integer("goodsIcon", &GoodsObject::goodsIcon)
        .integer("userRank", &GoodsObject::userRank)
        .text("goodsDescription", &GoodsObject::goodsDescription)
        .text("card", &GoodsObject::card)
        .integer("priceType", &GoodsObject::priceType)
        .integer("price", &GoodsObject::price)
        .integer("priceTen", &GoodsObject::priceTen)
        .integer("sellType", &GoodsObject::sellType)
        .real("discount", &GoodsObject::discount)
        .integer("discountType", &GoodsObject::discountType)
        .real("discountDate", &GoodsObject::discountDate)
        .real("discountTime", &GoodsObject::discountTime)
        .integer("saleType", &GoodsObject::saleType)
        .real("saleDate", &GoodsObject::saleDate)
        .real("saleTime", &GoodsObject::saleTime)
        .real("serverId", &GoodsObject::serverId)
        .integer("openId", &GoodsObject::openId)
        .integer("state", &GoodsObject::state)
        .integer("freeNum", &GoodsObject::freeNum)
        .integer("buyNum", &GoodsObject::buyNum)
        .text("time", &GoodsObject::time);
    return t;
  }();
  return table;
}

}  // namespace dorvane
