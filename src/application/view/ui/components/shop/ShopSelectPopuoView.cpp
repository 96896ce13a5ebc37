#include "application/view/ui/components/shop/ShopSelectPopuoView.h"

#include "application/GameConfig.h"
#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "application/model/GoodsProxy.h"
#include "application/model/ShopProxy.h"
#include "application/utils/StaticFunctionClass.h"
#include "application/utils/effect/MaxOrMin.h"
#include "engine/anim/TweenEngine.h"
#include "engine/data/Json.h"
#include "engine/event/Event.h"

namespace dorvane {

namespace {

GoodsPtr goodsOf(const Payload& args) {
  if (auto g = args.shared<GoodsObject>("goods")) return g;
  const int id = engine::readInt(args.plain(), "goods");
  if (id <= 0) return nullptr;
  auto& proxy = GoodsProxy::getInstance();
  for (int type = 1; type <= GoodsProxy::kTypes; ++type) proxy.getType(type);
  return proxy.getGoods(id);
}

}  // namespace

ShopSelectPopuoView::ShopSelectPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host, const Payload& args)
    : FeatureSubView(name, std::move(host), args), goods_(goodsOf(args)) {
  setName("ShopSelectPopuoView");
  panelName_ = engine::readString(args.plain(), "panelName", kDefaultPanel);
  if (panelName_.empty()) panelName_ = kDefaultPanel;
  added_ = addEventListener(engine::Event::ADDED_TO_STAGE, [this](engine::Event& e) {
    if (e.target() != this || built_ || closed_) return;
    build();
  });
}

void ShopSelectPopuoView::build() {
  built_ = true;
  added_.disconnect();
  const auto& config = GameConfig::getInstance();
  shade_ = engine::Quad::create(static_cast<float>(config.stageFullWidth), static_cast<float>(config.stageFullHeight),
                                0x000000);
  shade_->setName("shade");
  shade_->setAlpha(kShadeAlpha);
  addChild(shade_);
  panel_ = ui_.needPart<TPanel>(panelName_);
  if (!panel_) return;
  addChild(panel_);
  const float s = static_cast<float>(StaticFunctionClass::adaptive(*panel_, 2));
  panel_->setPosition((static_cast<float>(config.stageFullWidth) - panel_->wwidth * s) / 2,
                      (static_cast<float>(config.stageFullHeight) - panel_->hheight * s) / 2);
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
  if (user->money1 < price) {
    StaticFunctionClass::promptYuanBao();
    return;
  }
  // No kind and no screen: a shop draw, which spends a free draw.
  ShopProxy::getInstance().sendChou(goods_->goodsId, num, 0, "");
}

void ShopSelectPopuoView::close() {
  if (!panel_ || closing_ || closed_) return;
  closing_ = true;
  std::weak_ptr<engine::DisplayObject> weak = shared_from_this();
  MaxOrMin::startMin(panel_, [weak] {
    auto self = std::static_pointer_cast<ShopSelectPopuoView>(weak.lock());
    if (!self || self->closed()) return;
    self->delPanel();
    self->removeFromParent();
  });
}

void ShopSelectPopuoView::delPanel() {
  if (closed_) return;
  closed_ = true;
  added_.disconnect();
  conns_.clear();
  if (panel_) engine::TweenEngine::getInstance().killTweensOf(panel_.get());
  removeChildren(0, -1, true);
  shade_.reset();
  panel_.reset();
}

}  // namespace dorvane
