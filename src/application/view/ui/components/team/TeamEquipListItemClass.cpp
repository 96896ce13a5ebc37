#include "application/view/ui/components/team/TeamEquipListItemClass.h"

#include <cmath>
#include <cstdio>

#include "application/GameConfig.h"
#include "application/event/GameSignals.h"
#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "application/view/ui/common/CommonView.h"
#include "application/view/ui/common/WidgetSupport.h"
#include "application/view/ui/components/team/TeamEquipListPopuoView.h"
#include "engine/data/Json.h"
#include "engine/display/Quad.h"
#include "engine/display/TouchEvent.h"
#include "engine/event/Event.h"

namespace dorvane {

TeamEquipListItemClass::TeamEquipListItemClass(pugi::xml_node panelXml, int line, int place)
    : BasicItemRenderer(panelXml), line_(line), place_(place) {}

TeamEquipListItemClass::~TeamEquipListItemClass() = default;

void TeamEquipListItemClass::showPanel() {
  auto hitArea = engine::Quad::create(itemPanel->wwidth, itemPanel->hheight);
  hitArea->setAlpha(0);
  itemPanel->addChildAt(hitArea, 0);
  headPanel_ = itemPanel->sonDisplayAs<TPanel>("tCardImg_panel");
  stars_ = itemPanel->sonDisplayAs<TPanel>("teamStars_panel");
  nameTxt_ = itemPanel->sonDisplayAs<TText>("name_txt");
  levelTxt_ = itemPanel->sonDisplayAs<TText>("level_txt");
  placedMark_ = itemPanel->sonDisplayAs<TImage>("zhuangbeizhong_Image");
  replaceBtn_ = itemPanel->sonDisplayAs<TButton>("replace_btn");
  demountBtn_ = itemPanel->sonDisplayAs<TButton>("demount_btn");
  if (levelTxt_) levelTxt_->isStop = true;
  if (!headPanel_ || !stars_ || !nameTxt_ || !levelTxt_ || !placedMark_ || !replaceBtn_ || !demountBtn_)
    std::fprintf(stderr, "[equipList] the row template lacks a control\n");
  if (headPanel_) {
    head_ = std::make_shared<CommonView>();
    head_->setTouchable(false);
    if (head_->boxPanel() && head_->boxPanel()->wwidth > 0) head_->setScale(headPanel_->wwidth / head_->boxPanel()->wwidth);
    headPanel_->addChild(head_);
    conns_.push_back(headPanel_->addEventListener(engine::Event::TOUCH, [this](engine::Event& e) { onHeadTouch(e); }));
  }
  if (replaceBtn_) conns_.push_back(replaceBtn_->triggeredSignal.add([this] { tapPutOn(); }));
  if (demountBtn_) conns_.push_back(demountBtn_->triggeredSignal.add([this] { tapTakeOff(); }));
}

EquipPtr TeamEquipListItemClass::equip() const {
  return AppModelList::getInstance().cdataModel().getEquip(engine::readDouble(data(), "id"));
}

void TeamEquipListItemClass::commitData() {
  if (!itemPanel) return;
  const EquipPtr e = equip();
  if (!e) return;
  if (head_) head_->setEquip(e);
  if (nameTxt_) nameTxt_->setText(e->equipName);
  if (levelTxt_) levelTxt_->setText(std::to_string(e->level));
  if (stars_ && e->equipRank > 0)
    for (int i = 1; i <= 5; ++i)
      if (auto star = stars_->sonDisplay("stars" + std::to_string(i))) star->setVisible(i <= e->equipRank);
  const bool placed = e->layout_line > 0 && e->layout_pos > 0;
  if (placedMark_) placedMark_->setVisible(placed);
  if (demountBtn_) demountBtn_->setVisible(placed);
  if (replaceBtn_) replaceBtn_->setVisible(!placed);
}

void TeamEquipListItemClass::onHeadTouch(engine::Event& e) {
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
  WidgetSupport::openEquipDetail(equip());
}

void TeamEquipListItemClass::tapPutOn() { TeamEquipListPopuoView::putOn(equip(), line_, place_); }

void TeamEquipListItemClass::tapTakeOff() { TeamEquipListPopuoView::takeOff(equip()); }

void TeamEquipListItemClass::dispose() {
  conns_.clear();
  BasicItemRenderer::dispose();
}

}  // namespace dorvane
