/*
 * Offers one draw or ten of a single goods and sends the chosen draw to the shop proxy. The goods
 * are resolved once, in the constructor; build shows their two prices and wires the buttons to
 * draw and close. Without goods the popup still opens and can be closed, but the price texts are
 * not set and draw does nothing. Sending a draw does not close the popup.
 */
#include "application/view/ui/components/shop/ShopSelectPopuoView.h"

#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "application/model/GoodsProxy.h"
#include "application/model/ShopProxy.h"
#include "application/utils/StaticFunctionClass.h"
#include "application/utils/effect/MaxOrMin.h"
#include "engine/data/Json.h"

namespace dorvane {

namespace {

// A goods object in the arguments wins over an id. An id of zero or less gives null without
// touching the proxy.
GoodsPtr goodsOf(const Payload& args) {
  if (auto g = args.shared<GoodsObject>("goods")) return g;
  const int id = engine::readInt(args.plain(), "goods");
  if (id <= 0) return nullptr;
  auto& proxy = GoodsProxy::getInstance();
  // The returned lists are dropped: each type is asked for only so that this has happened before
  // the lookup by id.
  for (int type = 1; type <= GoodsProxy::kTypes; ++type) proxy.getType(type);
  return proxy.getGoods(id);
}

}  // namespace

ShopSelectPopuoView::ShopSelectPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host, const Payload& args)
    : PopupPanelView(name, std::move(host), args, "shopSelect", nullptr), goods_(goodsOf(args)) {
  setName("ShopSelectPopuoView");
  panelName_ = engine::readString(args.plain(), "panelName", kDefaultPanel);
  // The default above serves a missing name; this line serves one that is present but empty.
  if (panelName_.empty()) panelName_ = kDefaultPanel;
}

void ShopSelectPopuoView::build() {
  const float s = showPanel(panelName_, 2, kShadeAlpha);
  if (!panel_) return;
  auto price = ui_.need<TText>(panel_, "price_txt");
  auto priceTen = ui_.need<TText>(panel_, "priceTen_txt");
  one_ = ui_.need<TButton>(panel_, "one_btn");
  ten_ = ui_.need<TButton>(panel_, "ten_btn");
  close_ = ui_.need<TButton>(panel_, "close_btn");
  if (goods_) {
    if (price) price->setText(std::to_string(goods_->price));
    if (priceTen) priceTen->setText(std::to_string(goods_->priceTen));
  }
  if (one_) conns_.push_back(one_->triggeredSignal.add([this] { draw(1); }));
  if (ten_) conns_.push_back(ten_->triggeredSignal.add([this] { draw(10); }));
  if (close_) conns_.push_back(close_->triggeredSignal.add([this] { close(); }));
  MaxOrMin::startMax(panel_, nullptr, s);
}

void ShopSelectPopuoView::draw(int num) {
  if (closing_ || closed_ || !goods_) return;
  const auto& user = AppModelList::getInstance().cdataModel().userObject;
  if (!user) return;
  // Paid in ingots whatever the goods' own currency, at the table's prices.
  const long long price = num == 10 ? goods_->priceTen : goods_->price;
  // Holding exactly the price is enough: at a price of 900, 900 ingots send the draw and 899 bring
  // the prompt. Nothing is deducted here.
  if (user->money1 < price) {
    StaticFunctionClass::promptYuanBao();
    return;
  }
  // No kind and no screen: a shop draw, which spends a free draw.
  ShopProxy::getInstance().sendChou(goods_->goodsId, num, 0, "");
}

void ShopSelectPopuoView::close() {
  // The panel must last through the pop-out, so the teardown waits in the callback.
  popOutThen([this] {
    delPanel();
    removeFromParent();
  });
}

}  // namespace dorvane
