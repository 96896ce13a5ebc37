/*
 * Draws one sign-in day and sends its claim. The row data holds just the day number; commitData
 * looks up the day object in the proxy, and claim reads its state from there. After a successful
 * build the tap connection, the grey filter and the award views belong to this row, and dispose
 * takes them down.
 */
#include "application/view/ui/components/signin/SigninListItemClass.h"

#include <cstdio>
#include <string>

#include "application/model/SigninProxy.h"
#include "application/utils/connection/FontAward.h"
#include "application/utils/effect/GrayScaleFilter.h"
#include "application/view/ui/components/signin/AwardStrip.h"
#include "engine/data/Json.h"

namespace dorvane {

SigninListItemClass::SigninListItemClass(pugi::xml_node panelXml) : BasicItemRenderer(panelXml) {}

void SigninListItemClass::showPanel() {
  title_ = itemPanel->sonDisplayAs<TText>("title_txt");
  box_ = itemPanel->sonDisplayAs<TScrollContainer>("item_ScrollContainer");
  get_ = itemPanel->sonDisplayAs<TButton>("get_btn");
  if (!title_ || !box_ || !get_) std::fprintf(stderr, "[signin] a sign-in row template lacks a control\n");
  if (get_) tap_ = get_->triggeredSignal.add([this] { claim(); });
}

void SigninListItemClass::commitData() {
  if (!itemPanel) return;
  const int loginDay = engine::readInt(data(), "loginDay");
  // Cleared first, so a day number the proxy does not know leaves claim with nothing to send.
  day_.reset();
  for (const auto& d : SigninProxy::getInstance().days())
    if (d->loginDay == loginDay) day_ = d;
  if (!day_) return;
  if (title_) title_->setText("签到第" + std::to_string(day_->loginDay) + "天");
  // The old views are handed over for removal, so filling the row again does not stack a second
  // set.
  if (box_) awards_ = AwardStrip::show(*box_, day_->award, kColumns, std::move(awards_));
  if (get_) {
    // Both branches are needed because a row can be filled again with a day in another state.
    if (day_->state == 1) GrayScaleFilter::getInstance().delfiltersFun(*get_);
    else GrayScaleFilter::getInstance().setfiltersFun(*get_);
  }
}

bool SigninListItemClass::greyed() const { return get_ && get_->filter() != nullptr; }

void SigninListItemClass::claim() {
  if (!day_ || day_->state != 1) return;
  // Copied because the callback must not depend on the row or its day object.
  const std::string award = day_->award;
  SigninProxy::getInstance().sendSigninAward(day_->loginDay, [award] {
    // The row may be gone with the popup: what runs here needs nothing of it.
    if (auto& refresh = SigninProxy::getInstance().returnFun) {
      // The call may clear or replace returnFun, for instance if the popup closes; running a copy
      // keeps the function alive until it returns.
      auto copy = refresh;
      copy();
    }
    FontAward::getInstance().start(AwardStrip::floating(award), 1);
  });
}

void SigninListItemClass::dispose() {
  tap_.disconnect();
  if (get_) GrayScaleFilter::getInstance().delfiltersFun(*get_);
  // The empty award adds nothing; the call only takes the old views off the box.
  if (box_) AwardStrip::show(*box_, "", kColumns, std::move(awards_));
  awards_.clear();
  BasicItemRenderer::dispose();
}

}  // namespace dorvane
