/*
 * Fills the message popup with the award's title and text; without an award both are left empty.
 */
#include "application/view/ui/components/award/AwardMessagePopuoView.h"

#include "system/utils/tcontrol/TText.h"

namespace dorvane {

AwardMessagePopuoView::AwardMessagePopuoView(std::shared_ptr<AwardObject> award, DelFun delFun)
    : AwardPopuoView(std::move(award), std::move(delFun), "activityMsg_panel", 0.7f) {
  setName("AwardMessagePopuoView");
}

bool AwardMessagePopuoView::fillPanel() {
  if (auto t = panel_->sonDisplayAs<TText>("title_txt")) t->setText(award_ ? award_->title : "");
  if (auto t = panel_->sonDisplayAs<TText>("msg_txt")) {
    t->textField().setWordWrap(true);
    // Wrapping and HTML are set before the text, so the message enters a field already prepared
    // for it.
    t->textField().setHtml(true);
    t->setText(award_ ? award_->msg : "");
  }
  return true;
}

}  // namespace dorvane
