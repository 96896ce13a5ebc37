/*
 * Builds a popup around an unselectable list with one row per level of the table in VipProxy.
 * build() finds the controls, sets the list up, hands it the rows and only then shows it, while
 * close() leaves the host through popOutThen(). The texture group has the same name as the VIP
 * view's, so the two views draw on one set of pictures.
 */
#include "application/view/ui/components/vip/VipPreviewListPopuoView.h"

#include "application/GameConfig.h"
#include "application/utils/asset/BasisAssetsManager.h"
#include "application/model/VipProxy.h"
#include "application/utils/effect/MaxOrMin.h"
#include "application/view/ui/components/vip/VipPreviewListItemClass.h"

namespace dorvane {

VipPreviewListPopuoView::VipPreviewListPopuoView(std::string name, std::weak_ptr<BaseMediator> host,
                                                 std::optional<Payload> data)
    : PopupPanelView(std::move(name), std::move(host), std::move(data), "vipPreview", kGroup) {
  setName("VipPreviewListPopuoView");
}

void VipPreviewListPopuoView::build() {
  const float s = showPanel("vipyulan_panel", 2);
  if (!panel_) return;
  list_ = ui_.need<TList>(panel_, "vipyulan_list");
  close_ = ui_.need<TButton>(panel_, "close_btn");
  if (close_) conns_.push_back(close_->triggeredSignal.add([this] { close(); }));
  if (list_ && list_->listPanel) {
    const pugi::xml_node row = list_->itemXml;
    auto& list = *list_->listPanel;
    list.setSelectable(false);
    // The row template is captured as a pugixml node handle, so the factory needs neither list_
    // nor this view, but the XML document behind the handle has to outlive it.
    list.setItemRendererFactory([row] { return std::make_shared<VipPreviewListItemClass>(row); });
    list.setLayout(engine::ListLayout::vertical(kRowHeight));
    list.setVerticalScrollPolicy(engine::ScrollPolicy::Off);
    std::vector<nlohmann::json> rows;
    if (const auto* levels = VipProxy::getInstance().getVipArr())
      for (const auto& v : *levels) rows.push_back({{"vipLevel", v->vipLevel}, {"vipMoney", v->vipMoney}});
    // With no table or an empty one, setData() is skipped and the list is shown as it stands.
    if (!rows.empty()) list.setData(std::move(rows));
    list_->showList();
  }
  MaxOrMin::startMax(panel_, nullptr, s);
}

void VipPreviewListPopuoView::close() {
  popOutThen([this] { leaveHost(); });
}

void VipPreviewListPopuoView::clearPanel() { list_.reset(); }

void VipPreviewListPopuoView::giveTexturesBack() {
  // Given back whatever group is current: the preview is the last holder of the VIP pictures.
  if (loadIDArr) GameConfig::getInstance().assetManager().removeOneUiTexture(kGroup);
}

}  // namespace dorvane
