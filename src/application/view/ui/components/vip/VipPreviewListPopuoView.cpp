#include "application/view/ui/components/vip/VipPreviewListPopuoView.h"

#include "application/GameConfig.h"
#include "application/utils/asset/BasisAssetsManager.h"
#include "application/model/VipProxy.h"
#include "application/utils/StaticFunctionClass.h"
#include "application/utils/effect/MaxOrMin.h"
#include "application/view/ui/components/vip/VipPreviewListItemClass.h"
#include "engine/anim/TweenEngine.h"
#include "engine/event/Event.h"

namespace dorvane {

VipPreviewListPopuoView::VipPreviewListPopuoView(std::string name, std::weak_ptr<BaseMediator> host,
                                                 std::optional<Payload> data)
    : BaseMediator(std::move(name), std::move(host), std::move(data)) {
  setName("VipPreviewListPopuoView");
  loadIDArr = std::make_shared<GameAssetManager::TextureList>(GameAssetManager::TextureList{kGroup});
  added_ = addEventListener(engine::Event::ADDED_TO_STAGE, [this](engine::Event& e) {
    if (e.target() != this || built_ || closed_) return;
    built_ = true;
    added_.disconnect();
    loadTexture();
  });
}

void VipPreviewListPopuoView::loadTextureComplete() {
  if (closed_ || panel_) return;
  build();
}

void VipPreviewListPopuoView::build() {
  const auto& config = GameConfig::getInstance();
  shade_ = engine::Quad::create(static_cast<float>(config.stageFullWidth), static_cast<float>(config.stageFullHeight),
                                0x000000);
  shade_->setName("shade");
  shade_->setAlpha(0.6f);
  addChild(shade_);
  panel_ = ui_.needPart<TPanel>("vipyulan_panel");
  if (!panel_) return;
  addChild(panel_);
  const float s = static_cast<float>(StaticFunctionClass::adaptive(*panel_, 2));
  panel_->setPosition((static_cast<float>(config.stageFullWidth) - panel_->wwidth * s) / 2,
                      (static_cast<float>(config.stageFullHeight) - panel_->hheight * s) / 2);
  list_ = ui_.need<TList>(panel_, "vipyulan_list");
  close_ = ui_.need<TButton>(panel_, "close_btn");
  if (close_) conns_.push_back(close_->triggeredSignal.add([this] { close(); }));
  if (list_ && list_->listPanel) {
    const pugi::xml_node row = list_->itemXml;
    auto& list = *list_->listPanel;
    list.setSelectable(false);
    list.setItemRendererFactory([row] { return std::make_shared<VipPreviewListItemClass>(row); });
    list.setLayout(engine::ListLayout::vertical(kRowHeight));
    list.setVerticalScrollPolicy(engine::ScrollPolicy::Off);
    std::vector<nlohmann::json> rows;
    if (const auto* levels = VipProxy::getInstance().getVipArr())
      for (const auto& v : *levels) rows.push_back({{"vipLevel", v->vipLevel}, {"vipMoney", v->vipMoney}});
    if (!rows.empty()) list.setData(std::move(rows));
    list_->showList();
  }
  MaxOrMin::startMax(panel_, nullptr, s);
}

void VipPreviewListPopuoView::close() {
  if (!panel_ || closing_ || closed_) return;
  closing_ = true;
  std::weak_ptr<engine::DisplayObject> weak = shared_from_this();
  MaxOrMin::startMin(panel_, [weak] {
    if (auto self = std::static_pointer_cast<VipPreviewListPopuoView>(weak.lock()); self && !self->closed())
      self->leaveHost();
  });
}

void VipPreviewListPopuoView::delPanel() {
  if (closed_) return;
  closed_ = true;
  added_.disconnect();
  conns_.clear();
  if (panel_) engine::TweenEngine::getInstance().killTweensOf(panel_.get());
  // Given back whatever group is current: the preview is the last holder of the VIP pictures.
  if (built_ && loadIDArr) GameConfig::getInstance().assetManager().removeOneUiTexture(kGroup);
  removeChildren(0, -1, true);
  shade_.reset();
  list_.reset();
  panel_.reset();
}

void VipPreviewListPopuoView::leaveHost() {
  // The host forgets a popup that closed itself, so that nothing stays in its layer.
  auto self = std::static_pointer_cast<BaseMediator>(shared_from_this());
  if (auto host = parentView.lock(); host && host->baseSprite == self) {
    host->delSprite();
    return;
  }
  delPanel();
  removeFromParent(false);
}

}  // namespace dorvane
