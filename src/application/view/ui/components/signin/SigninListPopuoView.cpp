#include "application/view/ui/components/signin/SigninListPopuoView.h"

#include "application/GameConfig.h"
#include "application/model/SigninProxy.h"
#include "application/utils/StaticFunctionClass.h"
#include "application/utils/effect/MaxOrMin.h"
#include "application/view/ui/components/signin/SigninListItemClass.h"
#include "engine/event/Event.h"

namespace dorvane {

SigninListPopuoView::SigninListPopuoView(std::string name, std::weak_ptr<BaseMediator> host,
                                         std::optional<Payload> data)
    : BaseMediator(std::move(name), std::move(host), std::move(data)) {
  setName("SigninListPopuoView");
  loadIDArr = std::make_shared<GameAssetManager::TextureList>(GameAssetManager::TextureList{kGroup});
  added_ = addEventListener(engine::Event::ADDED_TO_STAGE, [this](engine::Event& e) {
    if (e.target() != this || started_ || closed_) return;
    started_ = true;
    added_.disconnect();
    loadTexture();
  });
}

void SigninListPopuoView::loadTextureComplete() {
  if (closed_ || panel_) return;
  build();
}

void SigninListPopuoView::build() {
  const auto& config = GameConfig::getInstance();
  const float fw = static_cast<float>(config.stageFullWidth), fh = static_cast<float>(config.stageFullHeight);
  shade_ = engine::Quad::create(fw, fh, 0x000000);
  shade_->setAlpha(0.6f);
  addChild(shade_);
  panel_ = ui_.needPart<TPanel>("suit_panel");
  if (!panel_) return;
  addChild(panel_);
  const float s = static_cast<float>(StaticFunctionClass::adaptive(*panel_, 2));
  panel_->setPosition((fw - panel_->wwidth * s) / 2, (fh - panel_->hheight * s) / 2);
  close_ = ui_.need<TButton>(panel_, "close_btn");
  if (close_) conns_.push_back(close_->triggeredSignal.add([this] { close(); }));
  list_ = ui_.need<TList>(panel_, "suit_list");
  auto& proxy = SigninProxy::getInstance();
  std::weak_ptr<BaseMediator> weak = std::static_pointer_cast<BaseMediator>(shared_from_this());
  proxy.returnFun = [weak] {
    if (auto self = std::static_pointer_cast<SigninListPopuoView>(weak.lock())) self->refresh();
  };
  proxy.returnOwner = this;
  if (list_ && list_->listPanel) {
    const pugi::xml_node row = list_->itemXml;
    list_->listPanel->setSelectable(false);
    list_->listPanel->setItemRendererFactory([row] { return std::make_shared<SigninListItemClass>(row); });
    list_->listPanel->setLayout(engine::ListLayout::vertical(SigninListItemClass::kRowPitch));
    list_->showList();
  }
  refresh();
  MaxOrMin::startMax(panel_, nullptr, s);
}

void SigninListPopuoView::refresh() {
  if (!list_ || !list_->listPanel || closed_) return;
  std::vector<nlohmann::json> rows;
  shown_.clear();
  for (const auto& d : SigninProxy::getInstance().getSigninList()) {
    rows.push_back({{"loginDay", d->loginDay}});
    shown_.push_back(d->loginDay);
  }
  list_->listPanel->setData(std::move(rows));
}

void SigninListPopuoView::close() {
  if (!panel_ || closing_) return;
  closing_ = true;
  std::weak_ptr<BaseMediator> weak = std::static_pointer_cast<BaseMediator>(shared_from_this());
  MaxOrMin::startMin(panel_, [weak] {
    if (auto self = weak.lock()) {
      self->delPanel();
      // Off the popup layer, so the hall counts as uncovered again.
      self->removeFromParent(false);
    }
  });
}

void SigninListPopuoView::delPanel() {
  if (closed_) return;
  closed_ = true;
  added_.disconnect();
  conns_.clear();
  auto& proxy = SigninProxy::getInstance();
  if (proxy.returnOwner == this) {
    proxy.returnFun = nullptr;
    proxy.returnOwner = nullptr;
  }
  removeChildren(0, -1, true);
  shade_.reset();
  panel_.reset();
  list_.reset();
  close_.reset();
  removeUiTexture();
}

}  // namespace dorvane
