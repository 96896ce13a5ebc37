#include "application/view/ui/components/integral/IntegralListPopuoView.h"

#include "application/GameConfig.h"
#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "application/model/GoodsProxy.h"
#include "application/utils/StaticFunctionClass.h"
#include "application/utils/effect/MaxOrMin.h"
#include "application/view/ui/components/integral/IntegralListItemClass.h"
#include "engine/event/Event.h"

namespace dorvane {

IntegralListPopuoView::IntegralListPopuoView(std::string name, std::weak_ptr<BaseMediator> host,
                                             std::optional<Payload> data)
    : BaseMediator(std::move(name), std::move(host), std::move(data)) {
  setName("IntegralListPopuoView");
  loadIDArr = std::make_shared<GameAssetManager::TextureList>(GameAssetManager::TextureList{kGroup});
  added_ = addEventListener(engine::Event::ADDED_TO_STAGE, [this](engine::Event& e) {
    if (e.target() != this || started_ || closed_) return;
    started_ = true;
    added_.disconnect();
    loadTexture();
  });
}

void IntegralListPopuoView::loadTextureComplete() {
  if (closed_ || panel_) return;
  build();
}

void IntegralListPopuoView::build() {
  const auto& config = GameConfig::getInstance();
  const float fw = static_cast<float>(config.stageFullWidth), fh = static_cast<float>(config.stageFullHeight);
  shade_ = engine::Quad::create(fw, fh, 0x000000);
  shade_->setAlpha(0.6f);
  addChild(shade_);
  panel_ = ui_.needPart<TPanel>("Integral_panel");
  if (!panel_) return;
  addChild(panel_);
  const float s = static_cast<float>(StaticFunctionClass::adaptive(*panel_, 2));
  panel_->setPosition((fw - panel_->wwidth * s) / 2, (fh - panel_->hheight * s) / 2);
  tabs_ = ui_.need<TTabBar>(panel_, "tetle_TabBar");
  list_ = ui_.need<TList>(panel_, "shop_list");
  close_ = ui_.need<TButton>(panel_, "close_btn");
  points_ = ui_.need<TText>(panel_, "jifen_txt");
  if (close_) conns_.push_back(close_->triggeredSignal.add([this] { close(); }));
  std::weak_ptr<BaseMediator> weak = std::static_pointer_cast<BaseMediator>(shared_from_this());
  if (auto& user = AppModelList::getInstance().cdataModel().userObject) {
    user->reBound = [weak] {
      if (auto self = std::static_pointer_cast<IntegralListPopuoView>(weak.lock())) self->showPoints();
    };
  }
  showPoints();
  if (list_ && list_->listPanel) {
    const pugi::xml_node row = list_->itemXml;
    auto redrawAll = [weak] {
      if (auto self = std::static_pointer_cast<IntegralListPopuoView>(weak.lock())) self->redrawCells();
    };
    list_->listPanel->setSelectable(false);
    list_->listPanel->setItemRendererFactory(
        [row, redrawAll] { return std::make_shared<IntegralListItemClass>(row, redrawAll); });
    auto layout = engine::ListLayout::tiled(0, 0).itemSize(IntegralListItemClass::kCellWidth,
                                                           IntegralListItemClass::kCellHeight);
    layout.columns = kColumns;
    list_->listPanel->setLayout(layout);
    list_->showList();
  }
  if (tabs_) tabs_->downFun = [this](int tab) { selectTab(tab); };
  if (tabs_) tabs_->setSelectedIndex(0);
  else selectTab(0);
  MaxOrMin::startMax(panel_, nullptr, s);
}

void IntegralListPopuoView::showPoints() {
  if (closed_ || !points_) return;
  const auto& user = AppModelList::getInstance().cdataModel().userObject;
  points_->setText(std::to_string(user ? user->money4 : 0));
}

void IntegralListPopuoView::selectTab(int tab) {
  if (closed_ || !list_ || !list_->listPanel) return;
  auto& goods = GoodsProxy::getInstance();
  const GoodsProxy::GoodsList* chosen = tab == 0 ? goods.getIntegralCardType() : goods.getIntegralEquipType();
  if (!chosen || chosen->empty()) return;
  std::vector<nlohmann::json> rows;
  shown_.clear();
  for (const auto& g : *chosen) {
    rows.push_back({{"goodsId", g->goodsId}});
    shown_.push_back(g->goodsId);
  }
  // The same tab again builds its rows anew.
  list_->listPanel->setData({});
  list_->listPanel->setData(std::move(rows));
}

void IntegralListPopuoView::redrawCells() {
  if (closed_ || !list_ || !list_->listPanel) return;
  for (const auto& r : list_->listPanel->visibleRenderers())
    if (auto cell = std::dynamic_pointer_cast<IntegralListItemClass>(r)) cell->redraw();
}

void IntegralListPopuoView::close() {
  if (!panel_ || closing_) return;
  closing_ = true;
  std::weak_ptr<BaseMediator> weak = std::static_pointer_cast<BaseMediator>(shared_from_this());
  MaxOrMin::startMin(panel_, [weak] {
    if (auto self = weak.lock()) {
      self->delPanel();
      self->removeFromParent(false);
    }
  });
}

void IntegralListPopuoView::delPanel() {
  if (closed_) return;
  closed_ = true;
  added_.disconnect();
  conns_.clear();
  if (tabs_) tabs_->downFun = nullptr;
  removeChildren(0, -1, true);
  shade_.reset();
  panel_.reset();
  list_.reset();
  tabs_.reset();
  points_.reset();
  close_.reset();
  removeUiTexture();
}

}  // namespace dorvane
