/*
 * Holds up to three faces, one for each sort, in the head panel of one box and routes the taps on
 * it. Each set method takes the same path: return if the record is unchanged, tear down the old
 * face, store the record, build the new face, move it to the back and refresh the marks. The touch
 * handlers look at card_ and equip_ when the tap ends, so a box with only a monster still calls
 * headClickFun.
 */
#include "application/view/ui/common/CardOrEquipHeadView.h"

#include <cstdio>

#include "application/view/ui/common/WidgetSupport.h"
#include "engine/display/TouchEvent.h"
#include "system/utils/tcontrol/UIMediator.h"

namespace dorvane {

CardOrEquipHeadView::CardOrEquipHeadView(int kind) {
  setName("CardOrEquipHeadView");
  // The parts must be looked up before setType, which moves and hides them.
  build();
  setType(kind);
}

CardOrEquipHeadView::~CardOrEquipHeadView() = default;

void CardOrEquipHeadView::build() {
  panel_ = UIMediator::getInstance().instanceUIAs<TPanel>("cardImgBox_panel");
  if (!panel_) {
    std::fprintf(stderr, "CardOrEquipHeadView: no layout part cardImgBox_panel\n");
    // An empty panel stands in, so the child and the touch handler below have a target. Without
    // headPanel_ the set methods still store their records but build no face.
    panel_ = TPanel::create();
  }
  addChild(panel_);
  box2_ = panel_->sonDisplay("box2_panel");
  headPanel_ = panel_->sonDisplayAs<TPanel>("head_panel");
  info_ = panel_->sonDisplayAs<TImage>("information_Image");
  check_ = panel_->sonDisplay("check_Image");
  if (info_) infoTouch_ = info_->addEventListener(engine::Event::TOUCH, [this](engine::Event& e) { onInfoTouch(e); });
  panelTouch_ = panel_->addEventListener(engine::Event::TOUCH, [this](engine::Event& e) { onPanelTouch(e); });
  showMarks(false);
}

// Kinds 0 and 1 do not turn the marks on; the next set call with a different record does that by
// reading kind_.
void CardOrEquipHeadView::setType(int kind) {
  kind_ = kind;
  if (kind == 0) {
    if (info_ && info_->image) info_->image->setX(-18);
  } else if (kind == 1) {
    if (info_ && info_->image) info_->image->setX(25);
    if (box2_) box2_->setVisible(false);
    if (check_) check_->setVisible(false);
  } else if (kind == 2) {
    showMarks(false);
  }
}

// Kind 2 is not tested here: the set methods already pass false for it.
void CardOrEquipHeadView::showMarks(bool shown) {
  if (info_) info_->setVisible(shown);
  if (check_) check_->setVisible(shown && kind_ != 1);
}

bool CardOrEquipHeadView::marksShown() const { return info_ && info_->visible(); }

void CardOrEquipHeadView::toBack(const engine::DisplayObjectPtr& face, const TPanelPtr& facePanel) {
  if (!headPanel_) return;
  // The face draws into the head panel; it goes behind what the panel holds already.
  for (const engine::DisplayObjectPtr& part : {face, std::static_pointer_cast<engine::DisplayObject>(facePanel)})
    if (part && part->parent() == headPanel_.get()) headPanel_->setChildIndex(part.get(), 0);
}

void CardOrEquipHeadView::setCard(CardPtr card) {
  // Pointers are compared, not contents. To redraw a card that was changed in place, set null
  // first and then the card again.
  if (card == card_) return;
  if (cardFace_) {
    cardFace_->delPanel();
    cardFace_->removeFromParent(true);
    cardFace_.reset();
  }
  card_ = std::move(card);
  if (card_ && headPanel_) {
    cardFace_ = CardImgView::create(headPanel_, card_, 0, false);
    toBack(cardFace_, cardFace_->cardImg_Panel);
  }
  showMarks(card_ && kind_ != 2);
}

void CardOrEquipHeadView::setEquip(EquipPtr equip) {
  if (equip == equip_) return;
  if (equipFace_) {
    equipFace_->delPanel();
    equipFace_->removeFromParent(true);
    equipFace_.reset();
  }
  equip_ = std::move(equip);
  if (equip_ && headPanel_) {
    equipFace_ = EquipImgView::create(headPanel_, equip_, false);
    toBack(equipFace_, equipFace_->cardImg_Panel);
  }
  // The marks follow the latest change alone: removing the equipment hides them even while a card
  // is held.
  showMarks(equip_ && kind_ != 2);
}

void CardOrEquipHeadView::setMonster(MonsterPtr monster) {
  if (monster == monster_) return;
  if (monsterFace_) {
    monsterFace_->deletePanel();
    monsterFace_->removeFromParent(true);
    monsterFace_.reset();
  }
  monster_ = std::move(monster);
  if (monster_ && headPanel_) {
    monsterFace_ = MonsterImgView::create(headPanel_, monster_, 0);
    toBack(monsterFace_, monsterFace_->cardImg_Panel);
  }
  showMarks(monster_ && kind_ != 2);
}

void CardOrEquipHeadView::onInfoTouch(engine::Event& e) {
  auto& event = static_cast<engine::TouchEvent&>(e);
  if (!info_ || !event.getTouch(info_.get(), engine::TouchPhase::Ended)) return;
  // When both are held, the card goes first.
  if (card_) WidgetSupport::openCardDetail(card_);
  else if (equip_) WidgetSupport::openEquipDetail(equip_);
}

void CardOrEquipHeadView::onPanelTouch(engine::Event& e) {
  auto& event = static_cast<engine::TouchEvent&>(e);
  if (!panel_ || !event.getTouch(panel_.get(), engine::TouchPhase::Ended)) return;
  // This test is the reverse of the one in onInfoTouch, so one tap never opens a detail and calls
  // headClickFun as well.
  if (!card_ && !equip_ && headClickFun) headClickFun();
}

void CardOrEquipHeadView::delPanel() {
  infoTouch_.disconnect();
  panelTouch_.disconnect();
  // Only detached: panel_ keeps the panel alive for dispose.
  if (panel_) panel_->removeFromParent();
}

void CardOrEquipHeadView::dispose() {
  delPanel();
  if (cardFace_) cardFace_->dispose();
  if (equipFace_) equipFace_->dispose();
  if (monsterFace_) monsterFace_->deletePanel();
  cardFace_.reset();
  equipFace_.reset();
  monsterFace_.reset();
  // delPanel took the panel out of the children, so removeChildren no longer reaches it and it is
  // disposed by hand, after the faces.
  if (panel_) panel_->dispose();
  removeChildren(0, -1, true);
  engine::Sprite::dispose();
}

}  // namespace dorvane
