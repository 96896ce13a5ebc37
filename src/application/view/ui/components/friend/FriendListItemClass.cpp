/*
 * Draws one row of the friends tab, either a friend with a delete button or the placeholder with
 * the next-page button. The uid in the row data decides which; deleting goes straight to
 * FriendProxy, while paging goes back to the tab through changeFun, since the tab holds the page
 * number.
 */
#include "application/view/ui/components/friend/FriendListItemClass.h"

#include "application/model/FriendProxy.h"
#include "application/view/ui/components/friend/FriendRowSupport.h"

namespace dorvane {

FriendListItemClass::FriendListItemClass(pugi::xml_node panelXml) : BasicItemRenderer(panelXml) {}

void FriendListItemClass::showPanel() {
  panel_ = FriendRowSupport::buildPanel(itemPanel, "friendHail_panel");
  // A missing panel passes on as null to the controls inside it, and the code below skips those.
  itemPanel_ = panel_ ? panel_->sonDisplayAs<TPanel>("friendItem_panel") : nullptr;
  name_ = itemPanel_ ? itemPanel_->sonDisplayAs<TText>("name_txt") : nullptr;
  level_ = itemPanel_ ? itemPanel_->sonDisplayAs<TText>("level_txt") : nullptr;
  chakan_ = itemPanel_ ? itemPanel_->sonDisplayAs<TButton>("chakan_btn") : nullptr;
  delete_ = itemPanel_ ? itemPanel_->sonDisplayAs<TButton>("delete_btn") : nullptr;
  huan_ = panel_ ? panel_->sonDisplayAs<TButton>("huan_btn") : nullptr;
  line_ = panel_ ? panel_->sonDisplayAs<TImage>("line_Image") : nullptr;
  if (delete_) conns_.push_back(delete_->triggeredSignal.add([this] { deleteFriend(); }));
  if (huan_) conns_.push_back(huan_->triggeredSignal.add([this] { nextPage(); }));
}

// The tab's extra last row carries uid 0, so it counts as a placeholder.
bool FriendListItemClass::isPlaceholder() const { return FriendRowSupport::uid(data()) <= 0; }

void FriendListItemClass::commitData() {
  if (!panel_) return;
  const bool real = !isPlaceholder();
  // Exactly one of the two is switched on, and both are set each time in case the row showed
  // something else before.
  FriendRowSupport::show(itemPanel_, real);
  FriendRowSupport::show(huan_, !real);
  FriendRowSupport::show(line_, true);
  FriendRowSupport::show(chakan_, false);
  if (real) FriendRowSupport::showPlayer(data(), name_, level_);
}

void FriendListItemClass::deleteFriend() {
  const int uid = FriendRowSupport::uid(data());
  // Stops a call on the placeholder, which stands for no friend.
  if (uid <= 0) return;
  FriendProxy::getInstance().sendDeleteFriend(Payload().with("uid", uid));
}

void FriendListItemClass::nextPage() {
  // Does nothing until the tab has set the function.
  if (changeFun) changeFun();
}

void FriendListItemClass::dispose() {
  // The handlers hold a bare this, so they go before the base is disposed.
  conns_.clear();
  BasicItemRenderer::dispose();
}

}  // namespace dorvane
