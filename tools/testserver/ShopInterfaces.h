#pragma once

#include "tools/testserver/InterfaceTable.h"

namespace testserver {

// The shop: "getDrawGoods" gives the free draws and purchases left per goods, "drawGoods" draws
// ids from a draw goods' pool (goods types 1, 2 and 4) and "buyGoods" sells the goods of types 3,
// 5, 6, 7 and 8, each paid from its own currency. Goods, pools and counts are in shop.json; the
// counts left are kept in each player's scratch state.
class ShopInterfaces {
public:
    static void addTo(InterfaceTable& table);
};

}  // namespace testserver
