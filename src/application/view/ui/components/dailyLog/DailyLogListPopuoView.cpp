#include "application/view/ui/components/dailyLog/DailyLogListPopuoView.h"

#include "application/model/DailyLogProxy.h"
#include "application/utils/effect/MaxOrMin.h"
#include "application/view/ui/components/dailyLog/DailyLogListItemClass.h"

namespace dorvane {

namespace {

constexpr const char* kGroup = "suitUi";

}  // namespace

DailyLogListPopuoView::DailyLogListPopuoView(std::string name, std::weak_ptr<BaseMediator> host,
                                             std::optional<Payload> data)
    : PopupPanelView(std::move(name), std::move(host), std::move(data), "dailyLog", kGroup) {
  setName("DailyLogListPopuoView");
}

void DailyLogListPopuoView::build() {
  const float s = showPanel("sign_panel", 2);
  if (!panel_) return;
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
  // The popup layer drops the popup with its own closing; alone, the popup leaves by itself.
  popOutThen([this] { leaveHost(); });
}

void DailyLogListPopuoView::clearPanel() {
  list_.reset();
}

}  // namespace dorvane
