/*
 * Draws one row of the applications tab and sends the player's answer to it. accept() and refuse()
 * both end in answer(), which reads the uid from the row data and gives the request to
 * FriendProxy, with the tab's redraw as its completion.
 */
#include "application/view/ui/components/friend/ApplyFriendListItemClass.h"

#include "application/model/FriendProxy.h"
#include "application/view/ui/components/friend/FriendRowSupport.h"

namespace dorvane {

ApplyFriendListItemClass::ApplyFriendListItemClass(pugi::xml_node panelXml) : BasicItemRenderer(panelXml) {}

void ApplyFriendListItemClass::showPanel() {
  // Here the texts and buttons sit directly on the built panel, with no inner item panel between.
  panel_ = FriendRowSupport::buildPanel(itemPanel, "sqFriend_panel");
  name_ = panel_ ? panel_->sonDisplayAs<TText>("name_txt") : nullptr;
  level_ = panel_ ? panel_->sonDisplayAs<TText>("level_txt") : nullptr;
  chakan_ = panel_ ? panel_->sonDisplayAs<TButton>("chakan_btn") : nullptr;
  ok_ = panel_ ? panel_->sonDisplayAs<TButton>("ok_btn") : nullptr;
  no_ = panel_ ? panel_->sonDisplayAs<TButton>("no_btn") : nullptr;
  line_ = panel_ ? panel_->sonDisplayAs<TImage>("line_Image") : nullptr;
  if (ok_) conns_.push_back(ok_->triggeredSignal.add([this] { accept(); }));
  if (no_) conns_.push_back(no_->triggeredSignal.add([this] { refuse(); }));
}

// A uid of 0 or below marks the placeholder.
bool ApplyFriendListItemClass::isPlaceholder() const { return FriendRowSupport::uid(data()) <= 0; }

void ApplyFriendListItemClass::commitData() {
  if (!panel_) return;
  const bool real = !isPlaceholder();
  // With no inner panel to hide as a whole, each control is switched by itself, in both
  // directions, so a row given other data shows correctly.
  FriendRowSupport::show(name_, real);
  FriendRowSupport::show(level_, real);
  FriendRowSupport::show(ok_, real);
  FriendRowSupport::show(no_, real);
  FriendRowSupport::show(chakan_, false);
  FriendRowSupport::show(line_, true);
  if (real) FriendRowSupport::showPlayer(data(), name_, level_);
}

void ApplyFriendListItemClass::accept() {
  // The flag sent is 1 to accept and 0 to refuse.
  answer(1);
}

void ApplyFriendListItemClass::refuse() {
  answer(0);
}

void ApplyFriendListItemClass::answer(int flag) {
  const int uid = FriendRowSupport::uid(data());
  // A placeholder row sends nothing, even if called directly.
  if (uid <= 0) return;
  FriendProxy::getInstance().sendAddOrDelete(
      Payload().with("uid", uid).with("flag", flag).withAny("completeFun", changeFun));
}

void ApplyFriendListItemClass::dispose() {
  // Cuts the button handlers, which hold a bare this, before the base is disposed.
  conns_.clear();
  BasicItemRenderer::dispose();
}

}  // namespace dorvane
