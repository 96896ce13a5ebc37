/*
 * Fills one row of the hero chooser and passes its taps on. The row keeps only the hero's id and
 * its slot number: commitData, the detail and both buttons look the hero up through card() each
 * time, so they work on the model's current record. Putting in and taking out are left to the
 * static methods of TeamCardListPopuoView, which hold the rules and send the requests.
 */
#include "application/view/ui/components/team/TeamCardListItemClass.h"

#include "application/event/GameSignals.h"
#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "application/view/ui/common/CommonView.h"
#include "application/view/ui/common/WidgetSupport.h"
#include "application/view/ui/components/team/TeamCardListPopuoView.h"
#include "engine/data/Json.h"

namespace dorvane {

TeamCardListItemClass::TeamCardListItemClass(pugi::xml_node panelXml, int slot)
    : TeamChooserRow(panelXml, {"cardList", "word3_Image", "played_btn"}), slot_(slot) {}

TeamCardListItemClass::~TeamCardListItemClass() = default;

bool TeamCardListItemClass::bindOwn() {
  camps_ = itemPanel->sonDisplayAs<TPanel>("campIcon_panel");
  costTxt_ = itemPanel->sonDisplayAs<TText>("cost_txt");
  hpTxt_ = itemPanel->sonDisplayAs<TText>("hp_txt");
  atkTxt_ = itemPanel->sonDisplayAs<TText>("atk_txt");
  // Cost, HP and attack read as plain numbers too.
  for (const auto& t : {costTxt_, hpTxt_, atkTxt_})
    if (t) t->isStop = true;
  // A false result only leads to a report in TeamChooserRow::showPanel; the row stays in use,
  // which is why the code below tests each control again.
  return camps_ && costTxt_ && hpTxt_ && atkTxt_;
}

CardPtr TeamCardListItemClass::card() const {
  return AppModelList::getInstance().cdataModel().getCard(engine::readDouble(data(), "id"));
}

void TeamCardListItemClass::commitData() {
  if (!itemPanel) return;
  const CardPtr c = card();
  // An id without a hero in the model changes nothing in the row.
  if (!c) return;
  if (head_) head_->setCard(c);
  if (nameTxt_) nameTxt_->setText(c->cardName);
  if (levelTxt_) levelTxt_->setText(std::to_string(c->level));
  if (costTxt_) costTxt_->setText(std::to_string(c->cardCost));
  if (hpTxt_) hpTxt_->setText(std::to_string(c->hp));
  if (atkTxt_) atkTxt_->setText(std::to_string(c->atk));
  showStars(c->cardRank);
  if (camps_) {
    const char* names[] = {"zheng_Image", "xie_Image", "yi_Image"};
    // The array order is the camp number: camp 1 shows xie_Image and hides the other two, and a
    // camp outside 0 to 2 hides all three.
    for (int i = 0; i < 3; ++i)
      if (auto icon = camps_->sonDisplay(names[i])) icon->setVisible(c->cardCamp == i);
  }
  // Slots count from 1, so a teamIndex of 0 means the hero isn't in the line-up.
  showPlaced(c->teamIndex > 0);
}

void TeamCardListItemClass::openDetail() {
  if (const CardPtr c = card()) {
    Payload request;
    request.withAny("data", c).with("scenes", 0).with("isPlus", true);
    GameSignals::popupViewSignal.dispatch(Payload::named(WidgetSupport::kDetailView).withAny("data", request));
  }
}

// card() may be null here; putIn ignores a null hero.
void TeamCardListItemClass::tapPutIn() { TeamCardListPopuoView::putIn(card(), slot_); }

// The slot to empty comes from the hero's own teamIndex, not from slot_.
void TeamCardListItemClass::tapTakeOut() { TeamCardListPopuoView::takeOut(card()); }

std::string TeamCardListItemClass::text(const char* name) const {
  auto t = itemPanel ? itemPanel->sonDisplayAs<TText>(name) : nullptr;
  return t ? t->text() : "";
}

}  // namespace dorvane
