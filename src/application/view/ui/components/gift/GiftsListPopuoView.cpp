#include "application/view/ui/components/gift/GiftsListPopuoView.h"

#include "application/GameConfig.h"
#include "application/utils/StaticFunctionClass.h"
#include "application/utils/effect/MaxOrMin.h"
#include "application/view/ui/components/gift/GiftsListItemClass.h"
#include "engine/event/Event.h"

namespace dorvane {

GiftsListPopuoView::GiftsListPopuoView(std::string name, std::weak_ptr<BaseMediator> host, std::optional<Payload> data)
    : BaseMediator(std::move(name), std::move(host), std::move(data)) {
  setName("GiftsListPopuoView");
  loadIDArr = std::make_shared<GameAssetManager::TextureList>(GameAssetManager::TextureList{kGroup});
  added_ = addEventListener(engine::Event::ADDED_TO_STAGE, [this](engine::Event& e) {
    if (e.target() != this || started_ || closed_) return;
    started_ = true;
    added_.disconnect();
    loadTexture();
  });
}

void GiftsListPopuoView::loadTextureComplete() {
  if (closed_ || panel_) return;
  build();
}

void GiftsListPopuoView::build() {
  const auto& config = GameConfig::getInstance();
  const float fw = static_cast<float>(config.stageFullWidth), fh = static_cast<float>(config.stageFullHeight);
  shade_ = engine::Quad::create(fw, fh, 0x000000);
  shade_->setAlpha(0.6f);
  addChild(shade_);
  panel_ = ui_.needPart<TPanel>("gift_panel");
  if (!panel_) return;
  addChild(panel_);
  const float s = static_cast<float>(StaticFunctionClass::adaptive(*panel_, 2));
  panel_->setPosition((fw - panel_->wwidth * s) / 2, (fh - panel_->hheight * s) / 2);
  close_ = ui_.need<TButton>(panel_, "close_btn");
  getAll_ = ui_.need<TButton>(panel_, "getAll_btn");
  if (close_) conns_.push_back(close_->triggeredSignal.add([this] { close(); }));
  if (getAll_) conns_.push_back(getAll_->triggeredSignal.add([this] { claimAll(); }));
  list_ = ui_.need<TList>(panel_, "reward_list");
  if (list_ && list_->listPanel) {
    const pugi::xml_node row = list_->itemXml;
    std::weak_ptr<BaseMediator> weak = std::static_pointer_cast<BaseMediator>(shared_from_this());
    auto giftAt = [weak](int i) -> GiftPtr {
      auto self = std::static_pointer_cast<GiftsListPopuoView>(weak.lock());
      if (!self || !self->read_ || i < 0 || i >= static_cast<int>(self->read_->size())) return nullptr;
      return (*self->read_)[static_cast<std::size_t>(i)];
    };
    auto refreshFun = [weak] {
      if (auto self = std::static_pointer_cast<GiftsListPopuoView>(weak.lock())) self->refresh();
    };
    list_->listPanel->setSelectable(false);
    list_->listPanel->setItemRendererFactory([row, giftAt, refreshFun] {
      auto r = std::make_shared<GiftsListItemClass>(row, giftAt);
      r->changeFun = refreshFun;
      return r;
    });
    list_->listPanel->setLayout(engine::ListLayout::vertical(GiftsListItemClass::kRowPitch));
    list_->showList();
  }
  refresh();
  MaxOrMin::startMax(panel_, nullptr, s);
}

void GiftsListPopuoView::refresh() {
  if (closed_) return;
  const auto& held = GiftProxy::getInstance().getGiftList();
  if (!held) return;
  read_ = held;
  if (!list_ || !list_->listPanel) return;
  std::vector<nlohmann::json> rows;
  for (std::size_t i = 0; i < read_->size(); ++i) rows.push_back({{"index", i}, {"giftId", (*read_)[i]->giftId}});
  // New rows for a new list: a row keeps its look while its data stays equal.
  list_->listPanel->setData({});
  list_->listPanel->setData(std::move(rows));
}

std::vector<int> GiftsListPopuoView::shownIds() const {
  std::vector<int> ids;
  if (read_)
    for (const auto& g : *read_) ids.push_back(g->giftId);
  return ids;
}

void GiftsListPopuoView::claimAll() {
  if (!read_ || read_->empty()) {
    StaticFunctionClass::promptMsg(kNothingText);
    return;
  }
  std::weak_ptr<BaseMediator> weak = std::static_pointer_cast<BaseMediator>(shared_from_this());
  GiftProxy::getInstance().sendAllGift([weak] {
    if (auto self = std::static_pointer_cast<GiftsListPopuoView>(weak.lock())) self->refresh();
  });
}

void GiftsListPopuoView::close() {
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

void GiftsListPopuoView::delPanel() {
  if (closed_) return;
  closed_ = true;
  added_.disconnect();
  conns_.clear();
  removeChildren(0, -1, true);
  shade_.reset();
  panel_.reset();
  list_.reset();
  close_.reset();
  getAll_.reset();
  removeUiTexture();
}

}  // namespace dorvane
