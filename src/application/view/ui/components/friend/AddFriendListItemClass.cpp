/*
 * Draws one row of the candidates tab, either a player or the placeholder with the more button.
 * commitData() picks between them by the uid in the row data, and the buttons call back into the
 * tab through changeFun and deleteFun, which the tab sets when it makes the row.
 */
#include "application/view/ui/components/friend/AddFriendListItemClass.h"

#include "application/model/FriendProxy.h"
#include "application/view/ui/components/friend/FriendRowSupport.h"

namespace dorvane {

AddFriendListItemClass::AddFriendListItemClass(pugi::xml_node panelXml) : BasicItemRenderer(panelXml) {}

void AddFriendListItemClass::showPanel() {
  panel_ = FriendRowSupport::buildPanel(itemPanel, "ssFriend_panel");
  // Each lookup gives null when its parent is missing, so an incomplete template leaves out
  // controls instead of failing.
  itemPanel_ = panel_ ? panel_->sonDisplayAs<TPanel>("friendItem_panel") : nullptr;
  name_ = itemPanel_ ? itemPanel_->sonDisplayAs<TText>("name_txt") : nullptr;
  level_ = itemPanel_ ? itemPanel_->sonDisplayAs<TText>("level_txt") : nullptr;
  chakan_ = itemPanel_ ? itemPanel_->sonDisplayAs<TButton>("chakan_btn") : nullptr;
  add_ = itemPanel_ ? itemPanel_->sonDisplayAs<TButton>("add_btn") : nullptr;
  gengduo_ = panel_ ? panel_->sonDisplayAs<TButton>("gengduo_btn") : nullptr;
  line_ = panel_ ? panel_->sonDisplayAs<TImage>("line_Image") : nullptr;
  if (add_) conns_.push_back(add_->triggeredSignal.add([this] { sendApplication(); }));
  if (gengduo_) conns_.push_back(gengduo_->triggeredSignal.add([this] { moreCandidates(); }));
}

// Data with a uid of 0 or below is the placeholder; real players have a positive one.
bool AddFriendListItemClass::isPlaceholder() const { return FriendRowSupport::uid(data()) <= 0; }

void AddFriendListItemClass::commitData() {
  if (!panel_) return;
  const bool real = !isPlaceholder();
  // Both parts are set on each call, so a row given other data does not keep the look of its
  // former one.
  FriendRowSupport::show(itemPanel_, real);
  FriendRowSupport::show(gengduo_, !real);
  FriendRowSupport::show(line_, true);
  FriendRowSupport::show(chakan_, false);
  if (real) FriendRowSupport::showPlayer(data(), name_, level_);
}

void AddFriendListItemClass::sendApplication() {
  const int uid = FriendRowSupport::uid(data());
  // The placeholder has no player to apply to.
  if (uid <= 0) return;
  // The tab's redraw travels with the request as its completion, so it is not called here.
  FriendProxy::getInstance().sendAdd(Payload().with("uid", uid).withAny("completeFun", deleteFun));
}

void AddFriendListItemClass::moreCandidates() {
  if (changeFun) changeFun();
}

void AddFriendListItemClass::dispose() {
  // The button handlers hold a bare this and must be gone before the base is disposed.
  conns_.clear();
  BasicItemRenderer::dispose();
}

}  // namespace dorvane
