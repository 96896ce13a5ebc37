#include "application/view/ui/components/team/TeamCardListItemClass.h"

#include <cmath>
#include <cstdio>

#include "application/GameConfig.h"
#include "application/event/GameSignals.h"
#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "application/view/ui/common/CommonView.h"
#include "application/view/ui/common/WidgetSupport.h"
#include "application/view/ui/components/team/TeamCardListPopuoView.h"
#include "engine/data/Json.h"
#include "engine/display/Quad.h"
#include "engine/display/TouchEvent.h"
#include "engine/event/Event.h"

namespace dorvane {

TeamCardListItemClass::TeamCardListItemClass(pugi::xml_node panelXml, int slot)
    : BasicItemRenderer(panelXml), slot_(slot) {}

TeamCardListItemClass::~TeamCardListItemClass() = default;

void TeamCardListItemClass::showPanel() {
  auto hitArea = engine::Quad::create(itemPanel->wwidth, itemPanel->hheight);
  hitArea->setAlpha(0);
  itemPanel->addChildAt(hitArea, 0);
  headPanel_ = itemPanel->sonDisplayAs<TPanel>("tCardImg_panel");
  stars_ = itemPanel->sonDisplayAs<TPanel>("teamStars_panel");
  camps_ = itemPanel->sonDisplayAs<TPanel>("campIcon_panel");
  nameTxt_ = itemPanel->sonDisplayAs<TText>("name_txt");
  levelTxt_ = itemPanel->sonDisplayAs<TText>("level_txt");
  costTxt_ = itemPanel->sonDisplayAs<TText>("cost_txt");
  hpTxt_ = itemPanel->sonDisplayAs<TText>("hp_txt");
  atkTxt_ = itemPanel->sonDisplayAs<TText>("atk_txt");
  inLineUp_ = itemPanel->sonDisplayAs<TImage>("word3_Image");
  playedBtn_ = itemPanel->sonDisplayAs<TButton>("played_btn");
  demountBtn_ = itemPanel->sonDisplayAs<TButton>("demount_btn");
  // Level, cost, HP and attack read as plain numbers.
  for (const auto& t : {levelTxt_, costTxt_, hpTxt_, atkTxt_})
    if (t) t->isStop = true;
  if (!headPanel_ || !stars_ || !camps_ || !nameTxt_ || !levelTxt_ || !costTxt_ || !hpTxt_ || !atkTxt_ ||
      !inLineUp_ || !playedBtn_ || !demountBtn_)
    std::fprintf(stderr, "[cardList] the row template lacks a control\n");
  if (headPanel_) {
    head_ = std::make_shared<CommonView>();
    head_->setTouchable(false);
    if (head_->boxPanel() && head_->boxPanel()->wwidth > 0) head_->setScale(headPanel_->wwidth / head_->boxPanel()->wwidth);
    headPanel_->addChild(head_);
    conns_.push_back(headPanel_->addEventListener(engine::Event::TOUCH, [this](engine::Event& e) { onHeadTouch(e); }));
  }
  if (playedBtn_) conns_.push_back(playedBtn_->triggeredSignal.add([this] { tapPutIn(); }));
  if (demountBtn_) conns_.push_back(demountBtn_->triggeredSignal.add([this] { tapTakeOut(); }));
}

CardPtr TeamCardListItemClass::card() const {
  return AppModelList::getInstance().cdataModel().getCard(engine::readDouble(data(), "id"));
}

void TeamCardListItemClass::commitData() {
  if (!itemPanel) return;
  const CardPtr c = card();
  if (!c) return;
  if (head_) head_->setCard(c);
  if (nameTxt_) nameTxt_->setText(c->cardName);
  if (levelTxt_) levelTxt_->setText(std::to_string(c->level));
  if (costTxt_) costTxt_->setText(std::to_string(c->cardCost));
  if (hpTxt_) hpTxt_->setText(std::to_string(c->hp));
  if (atkTxt_) atkTxt_->setText(std::to_string(c->atk));
  if (stars_ && c->cardRank > 0)
    for (int i = 1; i <= 5; ++i)
      if (auto star = stars_->sonDisplay("stars" + std::to_string(i))) star->setVisible(i <= c->cardRank);
  if (camps_) {
    const char* names[] = {"zheng_Image", "xie_Image", "yi_Image"};
    for (int i = 0; i < 3; ++i)
      if (auto icon = camps_->sonDisplay(names[i])) icon->setVisible(c->cardCamp == i);
  }
  const bool placed = c->teamIndex > 0;
  if (inLineUp_) inLineUp_->setVisible(placed);
  if (demountBtn_) demountBtn_->setVisible(placed);
  if (playedBtn_) playedBtn_->setVisible(!placed);
}

void TeamCardListItemClass::onHeadTouch(engine::Event& e) {
  auto* touches = dynamic_cast<engine::TouchEvent*>(&e);
  if (!touches || !headPanel_) return;
  if (const engine::Touch* t = touches->getTouch(headPanel_.get(), engine::TouchPhase::Began)) {
    down_ = true;
    downY_ = t->globalY;
    return;
  }
  const engine::Touch* t = touches->getTouch(headPanel_.get(), engine::TouchPhase::Ended);
  if (!t || !down_) return;
  down_ = false;
  if (std::fabs(t->globalY - downY_) > static_cast<float>(GameConfig::getInstance().movieNum)) return;
  if (const CardPtr c = card()) {
    Payload request;
    request.withAny("data", c).with("scenes", 0).with("isPlus", true);
    GameSignals::popupViewSignal.dispatch(Payload::named(WidgetSupport::kDetailView).withAny("data", request));
  }
}

void TeamCardListItemClass::tapPutIn() { TeamCardListPopuoView::putIn(card(), slot_); }

void TeamCardListItemClass::tapTakeOut() { TeamCardListPopuoView::takeOut(card()); }

std::string TeamCardListItemClass::text(const char* name) const {
  auto t = itemPanel ? itemPanel->sonDisplayAs<TText>(name) : nullptr;
  return t ? t->text() : "";
}

void TeamCardListItemClass::dispose() {
  conns_.clear();
  BasicItemRenderer::dispose();
}

}  // namespace dorvane
