#include "application/view/ui/components/pata/PataAwardListPopuoView.h"

#include "application/GameConfig.h"
#include "application/model/PataProxy.h"
#include "application/utils/effect/MaxOrMin.h"
#include "application/view/ui/components/pata/PataAwardListItemClass.h"
#include "engine/event/Event.h"
#include "engine/ui/List.h"
#include "system/utils/tcontrol/TButton.h"

namespace dorvane {

PataAwardListPopuoView::PataAwardListPopuoView(std::string name, std::weak_ptr<BaseMediator> host,
                                               std::optional<Payload> data)
    : BaseMediator(std::move(name), std::move(host), std::move(data)) {
  setName("PataAwardListPopuoView");
  added_ = addEventListener(engine::Event::ADDED_TO_STAGE, [this](engine::Event& e) {
    if (e.target() != this || built_ || closed_) return;
    build();
  });
}

void PataAwardListPopuoView::build() {
  built_ = true;
  added_.disconnect();
  const auto& c = GameConfig::getInstance();
  shade_ = engine::Quad::create(static_cast<float>(c.stageFullWidth), static_cast<float>(c.stageFullHeight), 0x000000);
  shade_->setAlpha(kShade);
  addChild(shade_);
  panel_ = ui_.needPart<TPanel>("pataAwad_panel");
  if (!panel_) return;
  addChild(panel_);
  EntryViewSupport::fitCentred(*panel_);
  if (auto close = ui_.need<TButton>(panel_, "pataClose_btn")) conns_.push_back(close->triggeredSignal.add([this] { this->close(); }));
  list_ = ui_.need<TList>(panel_, "pataPassAwad_list");
  if (list_ && list_->listPanel) {
    const pugi::xml_node row = list_->itemXml;
    list_->listPanel->setSelectable(false);
    list_->listPanel->setItemRendererFactory([row] { return std::make_shared<PataAwardListItemClass>(row); });
    list_->listPanel->setLayout(engine::ListLayout::vertical(PataAwardListItemClass::kRowPitch));
    list_->showList();
    auto& pata = PataProxy::getInstance();
    const auto& rewards = pata.getPataLevelSingleReward();
    if (rewards && rewards->is_array() && !rewards->empty()) {
      std::vector<nlohmann::json> rows(rewards->begin(), rewards->end());
      list_->listPanel->setData(std::move(rows));
      list_->listPanel->setVerticalScrollPosition(PataAwardListItemClass::kRowPitch * static_cast<float>(pata.getStateIndex()));
    }
  }
  MaxOrMin::startMax(panel_, nullptr, panel_->scaleX());
}

void PataAwardListPopuoView::close() {
  if (!panel_ || closing_ || closed_) return;
  closing_ = true;
  std::weak_ptr<BaseMediator> weak = std::static_pointer_cast<BaseMediator>(shared_from_this());
  MaxOrMin::startMin(panel_, [weak] {
    if (auto self = weak.lock()) {
      self->delPanel();
      self->removeFromParent(false);
    }
  });
}

void PataAwardListPopuoView::delPanel() {
  if (closed_) return;
  closed_ = true;
  added_.disconnect();
  conns_.clear();
  removeChildren(0, -1, true);
  shade_.reset();
  panel_.reset();
  list_.reset();
}

}  // namespace dorvane
