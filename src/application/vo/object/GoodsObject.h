#pragma once
// One row of the goods table: a draw, a pack or an exchange on sale. The counts `freeNum` and
// `buyNum` start as the table gives them and are replaced by the server's counts; every screen
// that shows the record sees the same counts, since the lists share their records.

#include <cstdint>
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "application/vo/object/BaseObject.h"

namespace dorvane {

class GoodsObject : public BaseObject {
 public:
  explicit GoodsObject(const json& obj = json());
  // Every attribute of the row; `discount` becomes the factor (the table's percentage / 100).
  static std::shared_ptr<GoodsObject> fromRow(pugi::xml_node row);

  // What the player pays: the list price times the factor, rounded up, in doubles, exactly as the
  // game server charges it (300 at 7 % is 21.000000000000004, so 22).
  static std::int64_t effectivePrice(int price, double discount);
  std::int64_t effectivePrice() const { return effectivePrice(price, discount); }

  int goodsId = 0;
  int goodsType = 0;
  std::string goodsName;
  int goodsIcon = 0;
  int userRank = 0;
  std::string goodsDescription;
  std::string card;
  int priceType = 0;
  int price = 0;
  int priceTen = 0;
  int sellType = 0;
  // The factor applied to `price`; no attribute gives 0.
  double discount = 0;
  int discountType = 0;
  double discountDate = 0;
  double discountTime = 0;
  int saleType = 0;
  double saleDate = 0;
  double saleTime = 0;
  double serverId = 0;
  int openId = 0;
  int state = 0;
  // Free draws left.
  int freeNum = 0;
  // Purchases left: -1 unlimited, 0 sold out.
  int buyNum = 0;
  std::string time;

 protected:
  const FieldTableBase& fieldTable() const override;
};

using GoodsPtr = std::shared_ptr<GoodsObject>;

}  // namespace dorvane
