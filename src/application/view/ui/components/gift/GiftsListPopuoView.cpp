/*
 * Lists the gifts GiftProxy holds and claims them singly or all together. refresh takes the
 * proxy's list into read_ and gives the rows indexes into it, so read_ and the row data must
 * change together. Both kinds of claim end in refresh, which is how claimed gifts leave the
 * screen.
 */
#include "application/view/ui/components/gift/GiftsListPopuoView.h"

#include "application/utils/StaticFunctionClass.h"
#include "application/utils/effect/MaxOrMin.h"
#include "application/view/ui/components/gift/GiftsListItemClass.h"

namespace dorvane {

GiftsListPopuoView::GiftsListPopuoView(std::string name, std::weak_ptr<BaseMediator> host, std::optional<Payload> data)
    : PopupPanelView(std::move(name), std::move(host), std::move(data), "giftList", kGroup) {
  setName("GiftsListPopuoView");
}

void GiftsListPopuoView::build() {
  // The scale returned here is needed again at the end of build, for the opening animation.
  const float s = showPanel("gift_panel", 2);
  if (!panel_) return;
  close_ = ui_.need<TButton>(panel_, "close_btn");
  getAll_ = ui_.need<TButton>(panel_, "getAll_btn");
  if (close_) conns_.push_back(close_->triggeredSignal.add([this] { close(); }));
  if (getAll_) conns_.push_back(getAll_->triggeredSignal.add([this] { claimAll(); }));
  list_ = ui_.need<TList>(panel_, "reward_list");
  if (list_ && list_->listPanel) {
    const pugi::xml_node row = list_->itemXml;
    std::weak_ptr<BaseMediator> weak = std::static_pointer_cast<BaseMediator>(shared_from_this());
    // With 3 gifts read, indexes 0 to 2 give a gift and others null. The view holds the list and
    // the list holds this function, so a strong pointer would form a cycle.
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
  // With no list in the proxy the rows shown stay; an empty list, in contrast, clears them.
  if (!held) return;
  read_ = held;
  if (!list_ || !list_->listPanel) return;
  std::vector<nlohmann::json> rows;
  // Rows look up their gift by index alone; giftId makes the data differ when another gift moves
  // to the same index, as when gift 8 takes index 0 after gift 7 is claimed.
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

// The teardown waits in the callback, so the panel is still there for the pop-out.
void GiftsListPopuoView::close() {
  popOutThen([this] {
    delPanel();
    removeFromParent(false);
  });
}

void GiftsListPopuoView::clearPanel() {
  list_.reset();
  close_.reset();
  getAll_.reset();
}

}  // namespace dorvane
