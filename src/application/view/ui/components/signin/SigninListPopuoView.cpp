/*
 * Lists the sign-in days and keeps itself current through the proxy. build fills the proxy's
 * returnFun slot with a call to refresh, and a claim made in a row runs that slot afterwards, so
 * the list is read again from getSigninList. The slot is shared by every user of the proxy, so
 * returnOwner records who filled it, and clearPanel empties it only for that owner.
 */
#include "application/view/ui/components/signin/SigninListPopuoView.h"

#include "application/model/SigninProxy.h"
#include "application/utils/effect/MaxOrMin.h"
#include "application/view/ui/components/signin/SigninListItemClass.h"

namespace dorvane {

SigninListPopuoView::SigninListPopuoView(std::string name, std::weak_ptr<BaseMediator> host,
                                         std::optional<Payload> data)
    : PopupPanelView(std::move(name), std::move(host), std::move(data), "signinList", kGroup) {
  setName("SigninListPopuoView");
}

void SigninListPopuoView::build() {
  const float s = showPanel("suit_panel", 2);
  if (!panel_) return;
  close_ = ui_.need<TButton>(panel_, "close_btn");
  if (close_) conns_.push_back(close_->triggeredSignal.add([this] { close(); }));
  list_ = ui_.need<TList>(panel_, "suit_list");
  auto& proxy = SigninProxy::getInstance();
  // The proxy holds this function, so a strong pointer would keep the popup alive for as long as
  // the slot is filled.
  std::weak_ptr<BaseMediator> weak = std::static_pointer_cast<BaseMediator>(shared_from_this());
  proxy.returnFun = [weak] {
    if (auto self = std::static_pointer_cast<SigninListPopuoView>(weak.lock())) self->refresh();
  };
  proxy.returnOwner = this;
  if (list_ && list_->listPanel) {
    const pugi::xml_node row = list_->itemXml;
    list_->listPanel->setSelectable(false);
    // The captured node is only a handle into the layout document, which must outlive the rows
    // made from it.
    list_->listPanel->setItemRendererFactory([row] { return std::make_shared<SigninListItemClass>(row); });
    list_->listPanel->setLayout(engine::ListLayout::vertical(SigninListItemClass::kRowPitch));
    list_->showList();
  }
  refresh();
  MaxOrMin::startMax(panel_, nullptr, s);
}

void SigninListPopuoView::refresh() {
  // The proxy can still call this after the list has closed or when the layout gave no list.
  if (!list_ || !list_->listPanel || closed_) return;
  std::vector<nlohmann::json> rows;
  shown_.clear();
  for (const auto& d : SigninProxy::getInstance().getSigninList()) {
    // Rows carry just the day number and look up the rest themselves; shown_ follows the same
    // order.
    rows.push_back({{"loginDay", d->loginDay}});
    shown_.push_back(d->loginDay);
  }
  list_->listPanel->setData(std::move(rows));
}

void SigninListPopuoView::close() {
  popOutThen([this] {
    delPanel();
    // Off the popup layer, so the hall counts as uncovered again.
    removeFromParent(false);
  });
}

void SigninListPopuoView::clearPanel() {
  auto& proxy = SigninProxy::getInstance();
  // If another popup has filled the slot since, its function must stay.
  if (proxy.returnOwner == this) {
    proxy.returnFun = nullptr;
    proxy.returnOwner = nullptr;
  }
  list_.reset();
  close_.reset();
}

}  // namespace dorvane
