#include "application/model/ShopProxy.h"

#include <cstdint>
#include <memory>

#include "application/controller/resources/TableKeeper.h"
#include "application/controller/result/wealth/UserGetShopController.h"
#include "application/controller/result/wealth/UserShopBuyController.h"
#include "application/controller/result/wealth/UserShopChouController.h"
#include "application/event/GameSignals.h"
#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "application/model/GoodsProxy.h"
#include "application/utils/StaticFunctionClass.h"
#include "application/utils/connection/FontAward.h"
#include "application/view/BottomManager.h"
#include "engine/data/Json.h"
#include "engine/data/TextConvert.h"

namespace dorvane {

ShopProxy& ShopProxy::getInstance() {
  static ShopProxy instance;
  return instance;
}

void ShopProxy::connectUpdateHooks() {
  BottomManager::getInstance().setShopRequest(
      [](std::function<void()> back) { ShopProxy::getInstance().sendShopItem(std::move(back)); });
}

void ShopProxy::sendShopItem(std::function<void()> returnFun) {
  if (isGood) {
    openShop(returnFun);
    return;
  }
  // A second tap while this fetch is in flight is refused by the request framework with its prompt.
  std::make_shared<UserGetShopController>()->start(
      Payload().withAny("returnFun", std::move(returnFun)));
}

void ShopProxy::openShop(const std::function<void()>& returnFun) {
  Payload data = Payload::named("shop_list_view");
  if (returnFun) data.withAny("returnFun", returnFun);
  GameSignals::scenesViewSignal.dispatch(Payload::named("scenes_shop_view").withAny("data", data));
}

void ShopProxy::setShopList(const json& drawGoods) {
  if (!drawGoods.is_object()) return;
  auto& goods = GoodsProxy::getInstance();
  for (const char* key : {"1", "2"}) {
    const json* entries = engine::findKey(drawGoods, key);
    if (!entries || !entries->is_array()) continue;
    goods.getType(key[0] == '1' ? 1 : 2);
    for (const json& e : *entries) {
      if (auto record = goods.getGoods(engine::readInt(e, "goodsId"))) record->freeNum = engine::readInt(e, "freeNum");
    }
  }
}

void ShopProxy::setShopItem(const json& counts) {
  if (!counts.is_object()) return;
  auto& goods = GoodsProxy::getInstance();
  goods.getItemType();
  for (auto it = counts.begin(); it != counts.end(); ++it) {
    const auto id = engine::textToInt64(it.key());
    if (!id) continue;
    if (auto record = goods.getGoods(static_cast<int>(*id))) record->buyNum = engine::asInt(it.value());
  }
}

void ShopProxy::addBuyNum(int goodsId) {
  auto record = GoodsProxy::getInstance().getGoods(goodsId);
  if (record && record->buyNum > 0) --record->buyNum;
}

void ShopProxy::addCard(int goodsId) {
  auto& goods = GoodsProxy::getInstance();
  for (int type : {1, 2}) {
    const auto* list = goods.getType(type);
    if (!list) continue;
    for (const auto& record : *list) {
      if (record->goodsId != goodsId) continue;
      record->freeNum = record->freeNum > 1 ? record->freeNum - 1 : 0;
      return;
    }
  }
}

void ShopProxy::sendBuyItem(int goodsId, std::function<void()> completeFun) {
  std::make_shared<UserShopBuyController>()->start(
      Payload().with("goodsId", goodsId).withAny("completeFun", std::move(completeFun)));
}

void ShopProxy::sendChou(int goodsId, int num, int type, std::string name, ChouFun returnFun) {
  Payload data = Payload().with("goodsId", goodsId).with("num", num).with("type", type).with("name", std::move(name));
  if (returnFun) data.withAny("returnFun", std::move(returnFun));
  std::make_shared<UserShopChouController>()->start(data);
}

bool ShopProxy::canPay(const GoodsObject& goods, bool freeDrawCounts) {
  if (freeDrawCounts && goods.freeNum > 0) return true;
  const auto& user = AppModelList::getInstance().cdataModel().userObject;
  if (!user) return false;
  const std::int64_t price = goods.effectivePrice();
  switch (goods.goodsType) {
    case 4:
      if (user->money1 >= price) return true;
      StaticFunctionClass::promptYuanBao();
      return false;
    case 5:
      if (user->money3 >= price) return true;
      FontAward::getInstance().msg("声望不足，兑换失败");
      return false;
    case 6:
    case 7:
      return user->money4 >= price;
    default:
      break;
  }
  if (goods.priceType == 1 && user->money1 < price) {
    StaticFunctionClass::promptYuanBao();
    return false;
  }
  if (goods.priceType == 2 && user->money2 < price) {
    StaticFunctionClass::promptYinBi();
    return false;
  }
  return true;
}

const std::optional<ShopProxy::json>& ShopProxy::quackData() {
  if (auto kept = TableKeeper::getInstance().take("quack"); kept && kept->value) quack_ = std::move(kept->value);
  return quack_;
}

void ShopProxy::dispose() { isGood = false; }

}  // namespace dorvane
