#include "application/view/ui/components/dailyLog/DailyLogListPopuoView.h"

#include "application/GameConfig.h"
#include "application/model/DailyLogProxy.h"
#include "application/utils/StaticFunctionClass.h"
#include "application/utils/effect/MaxOrMin.h"
#include "application/view/ui/components/dailyLog/DailyLogListItemClass.h"
#include "engine/event/Event.h"

namespace dorvane {

namespace {

constexpr const char* kGroup = "suitUi";

}  // namespace

DailyLogListPopuoView::DailyLogListPopuoView(std::string name, std::weak_ptr<BaseMediator> host,
                                             std::optional<Payload> data)
    : BaseMediator(std::move(name), std::move(host), std::move(data)) {
  setName("DailyLogListPopuoView");
  loadIDArr = std::make_shared<GameAssetManager::TextureList>(GameAssetManager::TextureList{kGroup});
  added_ = addEventListener(engine::Event::ADDED_TO_STAGE, [this](engine::Event& e) {
    if (e.target() != this || built_ || closed_) return;
    built_ = true;
    added_.disconnect();
    loadTexture();
  });
}

void DailyLogListPopuoView::loadTextureComplete() {
  if (closed_ || panel_) return;
  build();
}

void DailyLogListPopuoView::build() {
  const auto& config = GameConfig::getInstance();
  shade_ = engine::Quad::create(static_cast<float>(config.stageFullWidth), static_cast<float>(config.stageFullHeight),
                                0x000000);
  shade_->setAlpha(0.6f);
  addChild(shade_);
  panel_ = ui_.needPart<TPanel>("sign_panel");
  if (!panel_) return;
  addChild(panel_);
  const float s = static_cast<float>(StaticFunctionClass::adaptive(*panel_, 2));
  panel_->setPosition((static_cast<float>(config.stageFullWidth) - panel_->wwidth * s) / 2,
                      (static_cast<float>(config.stageFullHeight) - panel_->hheight * s) / 2);
  list_ = ui_.need<TList>(panel_, "suit_list");
  close_ = ui_.need<TButton>(panel_, "close_btn");
  if (close_) conns_.push_back(close_->triggeredSignal.add([this] { close(); }));
  if (list_ && list_->listPanel) {
    auto& list = *list_->listPanel;
    const pugi::xml_node row = list_->itemXml;
    list.setItemRendererFactory([row] { return std::make_shared<DailyLogListItemClass>(row); });
    list.setLayout(engine::ListLayout::vertical(row ? row.attribute("height").as_float() : 0));
    list.setSelectable(false);
    // The slot outlives the popup: the token's lifetime tells the slot whether the popup is there.
    std::weak_ptr<int> alive = alive_;
    DailyLogProxy::getInstance().returnFun = [alive, this] {
      if (alive.lock()) refresh();
    };
    refresh();
    list_->showList();
  }
  MaxOrMin::startMax(panel_, nullptr, s);
}

void DailyLogListPopuoView::refresh() {
  if (closed_ || !list_ || !list_->listPanel) return;
  std::vector<nlohmann::json> rows;
  for (const auto& pack : DailyLogProxy::getInstance().getDailyLogList()) rows.push_back({{"loginDay", pack->loginDay}});
  list_->listPanel->setData(std::move(rows));
  list_->listPanel->refreshRenderers();
}

void DailyLogListPopuoView::close() {
  if (!panel_ || closing_ || closed_) return;
  closing_ = true;
  std::weak_ptr<BaseMediator> weak = std::static_pointer_cast<BaseMediator>(shared_from_this());
  MaxOrMin::startMin(panel_, [weak] {
    auto self = weak.lock();
    if (!self) return;
    // The popup layer drops the popup with its own closing; alone, the popup leaves by itself.
    if (auto host = self->parentView.lock(); host && host->baseSprite == self) {
      host->delSprite();
      return;
    }
    self->delPanel();
    self->removeFromParent(false);
  });
}

void DailyLogListPopuoView::delPanel() {
  if (closed_) return;
  closed_ = true;
  added_.disconnect();
  conns_.clear();
  removeChildren(0, -1, true);
  shade_.reset();
  panel_.reset();
  list_.reset();
  removeUiTexture();
}

}  // namespace dorvane
