#pragma once
// The per-player shop state: whether this login's draw and purchase counts have been fetched, the
// fragment table, and the three shop requests. The counts themselves live in the goods records of
// GoodsProxy, so every screen that shows a record shows the same counts.

#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "application/model/LogoutReset.h"
#include "application/vo/object/GoodsObject.h"

namespace dorvane {

class ShopProxy {
 public:
  using json = nlohmann::json;
  // A draw's reply data, with "goodId", "type" and "name" added.
  using ChouFun = std::function<void(const json& data)>;

  static ShopProxy& getInstance();
  ShopProxy(const ShopProxy&) = delete;
  ShopProxy& operator=(const ShopProxy&) = delete;

  // The counts were fetched since the last login or recharge result. Set only when the fetch
  // succeeded, so a failed one is asked again at the next entry.
  bool isGood = false;

  // The bottom bar's shop button (and, through the bar, the fight result's and the backpack's
  // go-to-shop buttons) opens the shop here.
  void connectUpdateHooks();

  // Opens the shop; the first time after login (or a recharge result) the counts are fetched
  // first and the shop opens with the reply. `returnFun` is where the shop leads back.
  void sendShopItem(std::function<void()> returnFun);
  // The scene request that opens the shop list.
  static void openShop(const std::function<void()>& returnFun);

  // The free draws of the "getDrawGoods" reply: keys "1" (card draws) and "2" (equipment draws),
  // each a list of {goodsId, freeNum}. Other keys and unknown goods are skipped.
  void setShopList(const json& drawGoods);
  // The purchases left of the reply, {goodsId: count}, for the gift packs (listed first) and any
  // other goods whose list is built.
  void setShopItem(const json& goods);
  // One purchase done: a positive count drops by one; -1 (unlimited) and 0 stay.
  void addBuyNum(int goodsId);
  // One shop draw done: the card draw's, else the equipment draw's free count drops, never below 0.
  void addCard(int goodsId);

  // "buyGoods"; `completeFun` runs after a successful reply.
  void sendBuyItem(int goodsId, std::function<void()> completeFun = nullptr);
  // "drawGoods". `type` 0 is a shop draw (it spends a free draw), 1 a limited offer's; `name` is
  // the screen the draw result returns to. Without `returnFun` the reply opens the draw result.
  void sendChou(int goodsId, int num, int type, std::string name, ChouFun returnFun = nullptr);

  // The money test a screen makes before it starts a draw or a purchase: true when the player
  // can pay the effective price in the goods' currency. A shortage shows its prompt (ingots,
  // silver), floats its text (prestige) or does nothing (points). With `freeDrawCounts`, a goods
  // with free draws left passes untested.
  static bool canPay(const GoodsObject& goods, bool freeDrawCounts = false);

  // The fragment table, parsed; nothing until the start-up has handed it over.
  const std::optional<json>& quackData();

  // Logout: the next player's shop fetches its counts again.
  void dispose();

 private:
  ShopProxy() = default;
  std::optional<json> quack_;
  LogoutReset logoutReset_{*this};
};

}  // namespace dorvane
