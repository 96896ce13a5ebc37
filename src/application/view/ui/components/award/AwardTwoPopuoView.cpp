/*
 * Resolves the award's cardId to one card or one piece of equipment and draws that record on the
 * panel. fillPanel runs findItem first; everything after its check relies on card_ or equip_ being
 * set, and reads equip_ only when card_ is null.
 */
#include "application/view/ui/components/award/AwardTwoPopuoView.h"

#include <cmath>
#include <string>

#include "application/model/AppModelList.h"
#include "application/model/CardProxy.h"
#include "application/model/EquipProxy.h"
#include "application/utils/StaticFunctionClass.h"
#include "system/utils/tcontrol/TText.h"

namespace dorvane {

AwardTwoPopuoView::AwardTwoPopuoView(std::shared_ptr<AwardObject> award, DelFun delFun)
    : AwardPopuoView(std::move(award), std::move(delFun), "reward2_panel", 0.2f) {
  setName("AwardTwoPopuoView");
}

void AwardTwoPopuoView::findItem() {
  if (!award_) return;
  // Rounding gives text without a fraction, so the first digit can pick the source: 1024 asks the
  // card table, 2031 the equipment table, and 5 the owned lists.
  const long long id = std::llround(award_->cardId);
  const std::string text = std::to_string(id);
  // Table ids of cards begin with 1 and of equipment with 2; anything else is an owned copy.
  if (text[0] == '1') {
    card_ = CardProxy::getInstance().getCard(id);
  } else if (text[0] == '2') {
    equip_ = EquipProxy::getInstance().getEquip(id);
  } else {
    const CDataModel& model = AppModelList::getInstance().cdataModel();
    card_ = model.getCard(award_->cardId);
    // Owned equipment is searched only when no owned card has the id.
    if (!card_) equip_ = model.getEquip(award_->cardId);
  }
}

bool AwardTwoPopuoView::fillPanel() {
  findItem();
  if (!card_ && !equip_) return false;
  head_ = std::make_shared<CommonView>();
  head_->setPosition(91, 50);
  panel_->addChild(head_);
  if (card_) head_->setCard(card_);
  else head_->setEquip(equip_);
  if (auto stars = panel_->sonDisplayAs<TPanel>("headLevel_panel")) {
    stars->setY(stars->y() - 10);
    StaticFunctionClass::addStarLevel(*stars, stars->wwidth, card_ ? card_->cardRank : equip_->equipRank);
  }
  if (auto name = panel_->sonDisplayAs<TText>("name_txt")) name->setText(card_ ? card_->cardName : equip_->equipName);
  return true;
}

}  // namespace dorvane
