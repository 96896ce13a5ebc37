/*
 * Fills a single text and always reports success, so a null award or a layout without name_txt
 * still lets the popup slide in, with that line empty or absent.
 */
#include "application/view/ui/components/award/AwardThreePopuoView.h"

#include "system/utils/tcontrol/TText.h"

namespace dorvane {

AwardThreePopuoView::AwardThreePopuoView(std::shared_ptr<AwardObject> award, DelFun delFun)
    : AwardPopuoView(std::move(award), std::move(delFun), "reward3_panel", 0.2f) {
  setName("AwardThreePopuoView");
}

bool AwardThreePopuoView::fillPanel() {
  if (auto t = panel_->sonDisplayAs<TText>("name_txt")) {
    t->textField().setWordWrap(true);
    t->setText(award_ ? award_->msg : "");
  }
  return true;
}

}  // namespace dorvane
