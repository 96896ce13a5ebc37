/*
 * Shows one gift and claims it. The row's data carries an index, which giftAt_ turns into the
 * gift; the row keeps that gift for a later claim.
 */
#include "application/view/ui/components/gift/GiftsListItemClass.h"

#include <cstdio>
#include <string>

#include "application/model/GiftProxy.h"
#include "application/utils/connection/FontAward.h"
#include "application/view/ui/components/signin/AwardStrip.h"
#include "engine/data/Json.h"
#include "system/utils/tools/UtilsDate.h"

namespace dorvane {

GiftsListItemClass::GiftsListItemClass(pugi::xml_node panelXml, std::function<GiftPtr(int)> giftAt)
    : BasicItemRenderer(panelXml), giftAt_(std::move(giftAt)) {}

void GiftsListItemClass::showPanel() {
  title_ = itemPanel->sonDisplayAs<TText>("title_txt");
  date_ = itemPanel->sonDisplayAs<TText>("date_txt");
  box_ = itemPanel->sonDisplayAs<TScrollContainer>("item_ScrollContainer");
  get_ = itemPanel->sonDisplayAs<TButton>("get_btn");
  if (!title_ || !date_ || !box_ || !get_) std::fprintf(stderr, "[gift] a gift row template lacks a control\n");
  if (get_) tap_ = get_->triggeredSignal.add([this] { claim(); });
}

void GiftsListItemClass::commitData() {
  if (!itemPanel) return;
  // An absent index reads as -1, for which the box's lookup returns null. The old texts then stay,
  // but claim does nothing.
  gift_ = giftAt_ ? giftAt_(engine::readInt(data(), "index", -1)) : nullptr;
  if (!gift_) return;
  // The qualified name calls Label's setText itself, bypassing any override in TText.
  if (title_) title_->engine::Label::setText(gift_->title);
  if (date_) date_->engine::Label::setText(UtilsDate::getInstance().getDateUTF(gift_->time * 1000));
  if (box_) awards_ = AwardStrip::show(*box_, gift_->allot, kColumns, std::move(awards_));
}

void GiftsListItemClass::claim() {
  if (!gift_) return;
  const std::string allot = gift_->allot;
  // The refresh replaces the list's rows, possibly this one too, so the callback works on copies
  // and does not capture this.
  auto refresh = changeFun;
  GiftProxy::getInstance().sendOneGift(gift_->giftId, [refresh, allot] {
    if (refresh) refresh();
    FontAward::getInstance().start(AwardStrip::floating(allot), 1);
  });
}

// The tap goes first because its handler uses this; dropping changeFun releases what the box's
// callback captured.
void GiftsListItemClass::dispose() {
  tap_.disconnect();
  changeFun = nullptr;
  if (box_) AwardStrip::show(*box_, "", kColumns, std::move(awards_));
  awards_.clear();
  BasicItemRenderer::dispose();
}

}  // namespace dorvane
