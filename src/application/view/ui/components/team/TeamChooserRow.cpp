/*
 * Binds the controls that chooser rows have in common and turns touches into calls the derived row
 * answers. showPanel finds the controls by name, lets the row add its own through bindOwn, then
 * connects the head to openDetail and the buttons to put and take. showStars and showPlaced are
 * for the derived row to call once it has its data.
 */
#include "application/view/ui/components/team/TeamChooserRow.h"

#include <cstdio>
#include <string>

#include "application/GameConfig.h"
#include "application/view/ui/common/CommonView.h"
#include "engine/display/Quad.h"
#include "engine/display/TouchEvent.h"
#include "engine/event/Event.h"

namespace dorvane {

TeamChooserRow::TeamChooserRow(pugi::xml_node panelXml, Names names) : BasicItemRenderer(panelXml), names_(names) {}

TeamChooserRow::~TeamChooserRow() = default;

void TeamChooserRow::showPanel() {
  // An invisible quad behind everything gives touches between the controls something to hit.
  auto hitArea = engine::Quad::create(itemPanel->wwidth, itemPanel->hheight);
  hitArea->setAlpha(0);
  itemPanel->addChildAt(hitArea, 0);
  headPanel_ = itemPanel->sonDisplayAs<TPanel>("tCardImg_panel");
  stars_ = itemPanel->sonDisplayAs<TPanel>("teamStars_panel");
  nameTxt_ = itemPanel->sonDisplayAs<TText>("name_txt");
  levelTxt_ = itemPanel->sonDisplayAs<TText>("level_txt");
  placedMark_ = itemPanel->sonDisplayAs<TImage>(names_.placedMark);
  putBtn_ = itemPanel->sonDisplayAs<TButton>(names_.putButton);
  demountBtn_ = itemPanel->sonDisplayAs<TButton>("demount_btn");
  // The level reads as a plain number.
  if (levelTxt_) levelTxt_->isStop = true;
  // bindOwn runs outside the condition below, because || would skip it as soon as a shared control
  // is missing.
  const bool own = bindOwn();
  if (!headPanel_ || !stars_ || !nameTxt_ || !levelTxt_ || !placedMark_ || !putBtn_ || !demountBtn_ || !own)
    std::fprintf(stderr, "[%s] the row template lacks a control\n", names_.tag);
  if (headPanel_) {
    head_ = std::make_shared<CommonView>();
    // Touches pass through the head box to headPanel_, where the listener sits.
    head_->setTouchable(false);
    // Fits the box to the panel's width: a panel of 90 and a box of 120 give a scale of 0.75. The
    // width test avoids a division by zero.
    if (head_->boxPanel() && head_->boxPanel()->wwidth > 0) head_->setScale(headPanel_->wwidth / head_->boxPanel()->wwidth);
    headPanel_->addChild(head_);
    conns_.push_back(headPanel_->addEventListener(engine::Event::TOUCH, [this](engine::Event& e) { onHeadTouch(e); }));
  }
  if (putBtn_) conns_.push_back(putBtn_->triggeredSignal.add([this] { put(); }));
  if (demountBtn_) conns_.push_back(demountBtn_->triggeredSignal.add([this] { take(); }));
}

void TeamChooserRow::showStars(int rank) {
  if (!stars_ || rank <= 0) return;
  // Rank 3 shows stars1 to stars3 and hides the other two; a rank above 5 shows all five.
  for (int i = 1; i <= 5; ++i)
    if (auto star = stars_->sonDisplay("stars" + std::to_string(i))) star->setVisible(i <= rank);
}

void TeamChooserRow::showPlaced(bool placed) {
  if (placedMark_) placedMark_->setVisible(placed);
  if (demountBtn_) demountBtn_->setVisible(placed);
  if (putBtn_) putBtn_->setVisible(!placed);
}

void TeamChooserRow::onHeadTouch(engine::Event& e) {
  // movieNum is how far a touch may move and still count as a tap, so scrolling the list doesn't
  // open the detail.
  if (!headPanel_ || !tap_.tapped(e, headPanel_.get(), static_cast<float>(GameConfig::getInstance().movieNum))) return;
  openDetail();
}

void TeamChooserRow::dispose() {
  // The handlers capture this, so they are disconnected before the base class takes the row apart.
  conns_.clear();
  BasicItemRenderer::dispose();
}

}  // namespace dorvane
