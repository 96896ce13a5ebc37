/*
 * Fills the popup for a simple gain with the award's gold and experience.
 */
#include "application/view/ui/components/award/AwardOnePopuoView.h"

#include "system/utils/tcontrol/TText.h"

namespace dorvane {

AwardOnePopuoView::AwardOnePopuoView(std::shared_ptr<AwardObject> award, DelFun delFun)
    : AwardPopuoView(std::move(award), std::move(delFun), "reward1_panel", 0.2f) {
  setName("AwardOnePopuoView");
}

bool AwardOnePopuoView::fillPanel() {
  // The label groups the digits of the whole numbers.
  if (auto t = panel_->sonDisplayAs<TText>("jinbi_txt")) t->setText(std::to_string(award_ ? award_->gold : 0));
  // Without an award record the number shown is 0. A label the panel lacks is skipped.
  if (auto t = panel_->sonDisplayAs<TText>("jingyan_txt")) t->setText(std::to_string(award_ ? award_->exp : 0));
  return true;
}

}  // namespace dorvane
