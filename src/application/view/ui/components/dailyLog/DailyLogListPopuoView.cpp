/*
 * Builds a popup whose rows come from the login-day proxy. build hands packs_ the list control and
 * a function that makes the row data, refresh has packs_ renew the list, and clearPanel releases
 * it when the popup ends.
 */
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
  // Without the panel there is nothing to fill or animate.
  if (!panel_) return;
  auto list = ui_.need<TList>(panel_, "suit_list");
  close_ = ui_.need<TButton>(panel_, "close_btn");
  if (close_) conns_.push_back(close_->triggeredSignal.add([this] { close(); }));
  packs_.show<DailyLogListItemClass>(std::move(list), [] {
    // Rows carry the day alone, so each row reads its pack's current state from the proxy.
    std::vector<nlohmann::json> rows;
    for (const auto& pack : DailyLogProxy::getInstance().getDailyLogList())
      rows.push_back({{"loginDay", pack->loginDay}});
    return rows;
  });
  MaxOrMin::startMax(panel_, nullptr, s);
}

void DailyLogListPopuoView::refresh() {
  // After closing, packs_ may already be cleared, so a late refresh is ignored.
  if (!closed_) packs_.refresh();
}

void DailyLogListPopuoView::close() {
  // The popup layer drops the popup with its own closing; alone, the popup leaves by itself.
  popOutThen([this] { leaveHost(); });
}

void DailyLogListPopuoView::clearPanel() {
  packs_.clear();
}

}  // namespace dorvane
