/*
 * Builds the popup that lists the level rewards and scrolls it to the row PataProxy names. build()
 * sets up the renderer, layout and list before handing over the rows, and close() plays the
 * pop-out before taking the panel apart. With no rewards the popup still opens, with an empty
 * list.
 */
#include "application/view/ui/components/pata/PataAwardListPopuoView.h"

#include "application/model/PataProxy.h"
#include "application/utils/effect/MaxOrMin.h"
#include "application/view/ui/components/pata/PataAwardListItemClass.h"
#include "engine/ui/List.h"
#include "system/utils/tcontrol/TButton.h"

namespace dorvane {

PataAwardListPopuoView::PataAwardListPopuoView(std::string name, std::weak_ptr<BaseMediator> host,
                                               std::optional<Payload> data)
    : PopupPanelView(std::move(name), std::move(host), std::move(data), "towerRewards", nullptr) {
  setName("PataAwardListPopuoView");
}

void PataAwardListPopuoView::build() {
  const float s = showPanel("pataAwad_panel", 2);
  if (!panel_) return;
  if (auto close = ui_.need<TButton>(panel_, "pataClose_btn")) conns_.push_back(close->triggeredSignal.add([this] { this->close(); }));
  list_ = ui_.need<TList>(panel_, "pataPassAwad_list");
  if (list_ && list_->listPanel) {
    const pugi::xml_node row = list_->itemXml;
    list_->listPanel->setSelectable(false);
    // The node is copied into the factory, but it is only a handle: the XML document must outlive
    // the list.
    list_->listPanel->setItemRendererFactory([row] { return std::make_shared<PataAwardListItemClass>(row); });
    list_->listPanel->setLayout(engine::ListLayout::vertical(PataAwardListItemClass::kRowPitch));
    list_->showList();
    auto& pata = PataProxy::getInstance();
    const auto& rewards = pata.getPataLevelSingleReward();
    if (rewards && rewards->is_array() && !rewards->empty()) {
      std::vector<nlohmann::json> rows(rewards->begin(), rewards->end());
      list_->listPanel->setData(std::move(rows));
      // Rows have a fixed pitch, so index 4 scrolls to 4 * 190 = 760. The position is set after
      // the rows are in.
      list_->listPanel->setVerticalScrollPosition(PataAwardListItemClass::kRowPitch * static_cast<float>(pata.getStateIndex()));
    }
  }
  MaxOrMin::startMax(panel_, nullptr, s);
}

void PataAwardListPopuoView::close() {
  // The panel must last through the animation, so it is torn down only in the callback.
  popOutThen([this] {
    delPanel();
    removeFromParent(false);
  });
}

void PataAwardListPopuoView::clearPanel() {
  list_.reset();
}

}  // namespace dorvane
