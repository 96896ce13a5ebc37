/*
 * Draws one fund day from the row's id; the claim state is not stored here but looked up in
 * FundProxy whenever it is needed. commitData rebuilds the rewards and then calls redraw, which
 * also works alone when only the state or the purchase has changed. A claim goes out through the
 * proxy, and its callback uses nothing of the row.
 */
#include "application/view/ui/components/fund/FundListItemClass.h"

#include <cstdio>
#include <string>

#include "application/model/FundProxy.h"
#include "application/utils/connection/FontAward.h"
#include "application/utils/effect/GrayScaleFilter.h"
#include "application/view/ui/components/signin/AwardStrip.h"
#include "engine/data/Json.h"
#include "system/utils/tcontrol/NumberWordMediator.h"

namespace dorvane {

namespace {

// Ids are positions counted from 1: with 7 rows, id 1 is rows[0], id 7 is rows[6], and 0 or 8
// gives null. The pointer leads into the proxy's vector, so use it at once and don't store it.
const FundProxy::Row* rowOf(int id) {
  const auto& rows = FundProxy::getInstance().getFundListArr();
  return id >= 1 && id <= static_cast<int>(rows.size()) ? &rows[static_cast<std::size_t>(id - 1)] : nullptr;
}

}  // namespace

FundListItemClass::FundListItemClass(pugi::xml_node panelXml) : BasicItemRenderer(panelXml) {}

void FundListItemClass::showPanel() {
  box_ = itemPanel->sonDisplayAs<TScrollContainer>("award_ScrollContainer");
  get_ = itemPanel->sonDisplayAs<TButton>("get_btn");
  claimed_ = itemPanel->sonDisplayAs<TButton>("yilingqu_btn");
  ok_ = itemPanel->sonDisplayAs<TImage>("ok_Image");
  tian_ = itemPanel->sonDisplayAs<TImage>("tian_Image");
  tianPanel_ = itemPanel->sonDisplayAs<TPanel>("tian_panel");
  if (!box_ || !get_ || !claimed_ || !ok_ || !tian_ || !tianPanel_)
    std::fprintf(stderr, "[fund] a fund row template lacks a control\n");
  if (get_) tap_ = get_->triggeredSignal.add([this] { claim(); });
}

void FundListItemClass::commitData() {
  if (!itemPanel) return;
  id_ = engine::readInt(data(), "id");
  // The previous reward views are handed over and replaced by the ones returned. For an id outside
  // the list both this and redraw do nothing, so the row keeps its last look.
  if (const auto* row = rowOf(id_); row && box_) awards_ = AwardStrip::show(*box_, row->award, 0, std::move(awards_));
  redraw();
}

int FundListItemClass::state() const {
  const auto* row = rowOf(id_);
  return row ? row->state : -1;
}

bool FundListItemClass::greyed() const { return get_ && get_->filter() != nullptr; }

// State 0 shows the plain claim button, 1 the claimed button instead, and other values the claim
// button greyed. In state 1 the filter is left as it is, since the button is hidden.
void FundListItemClass::redraw() {
  if (!itemPanel || !rowOf(id_)) return;
  const int s = state();
  auto& grey = GrayScaleFilter::getInstance();
  if (get_) {
    get_->setVisible(s != 1);
    if (s == 0) grey.delfiltersFun(*get_);
    else if (s != 1) grey.setfiltersFun(*get_);
  }
  if (claimed_) claimed_->setVisible(s == 1);
  const bool waiting = FundProxy::getInstance().isBuy && id_ != 1;
  if (ok_) ok_->setVisible(!waiting);
  if (tian_) tian_->setVisible(waiting);
  if (tianPanel_) {
    // The same row is redrawn many times, so the old digits must go first or the numbers would
    // pile up.
    tianPanel_->removeChildren(0, -1, true);
    tianPanel_->setVisible(waiting);
    if (waiting) {
      // Id 12 waits 11 days: two digits at a pitch of 19 take 38, so the sprite starts at wwidth -
      // 38.
      const int days = id_ - 1;
      if (auto digits = NumberWordMediator::getInstance().getNumberSprite(days, "numberTB", kDigitPitch)) {
        digits->setName("number");
        // Right-aligned in the panel.
        digits->setX(tianPanel_->wwidth - static_cast<float>(std::to_string(days).size() * kDigitPitch));
        tianPanel_->addChild(digits);
      }
    }
  }
}

void FundListItemClass::claim() {
  const auto* row = rowOf(id_);
  // The greyed button is still connected, so this check is what keeps a tap on it from sending a
  // claim.
  if (!row || row->state != 0) return;
  const std::string award = row->award;
  const int id = id_;
  // The row may be recycled or gone when the reply comes: the proxy holds the state, and the
  // screen redraws what is visible.
  FundProxy::getInstance().sendGetOneFund(id, [award] {
    FundProxy::getInstance().commitData();
    FontAward::getInstance().start(AwardStrip::floating(award), 1);
  });
}

// The tap handler captures a bare this, so it is disconnected before the rest is torn down; the
// base's dispose runs last, once the row has cleared its own content.
void FundListItemClass::dispose() {
  tap_.disconnect();
  if (get_) GrayScaleFilter::getInstance().delfiltersFun(*get_);
  if (box_) AwardStrip::show(*box_, "", 0, std::move(awards_));
  awards_.clear();
  if (tianPanel_) tianPanel_->removeChildren(0, -1, true);
  BasicItemRenderer::dispose();
}

}  // namespace dorvane
