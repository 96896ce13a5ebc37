/*
 * Shows one slot of the line-up as a small head and reports when it is picked. showHeads() equips
 * a list with these rows; showPanel() then finds the controls and adds the plus and the head box,
 * and commitData() shows what the slot's status calls for. Which slot wears the frame is not
 * stored here but asked of the current function on each commit. A touch runs through onTouch() to
 * select(), which hands the slot number to the change function and leaves the selection itself to
 * the screen.
 */
#include "application/view/ui/components/team/TeamHeadListItemClass.h"

#include <cstdio>

#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "application/model/RankPKProxy.h"
#include "application/utils/effect/UtilsAlpha.h"
#include "application/view/ui/common/CommonView.h"
#include "application/view/ui/components/team/TeamListItemInfoView.h"
#include "engine/data/Json.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/TouchEvent.h"
#include "engine/event/Event.h"
#include "system/utils/tcontrol/UIMediator.h"

namespace dorvane {

TeamHeadListItemClass::TeamHeadListItemClass(pugi::xml_node panelXml, ChangeFun change, CurrentFun current, int type)
    : BasicItemRenderer(panelXml), change_(std::move(change)), current_(std::move(current)), type_(type) {
  touch_ = addEventListener(engine::Event::TOUCH, [this](engine::Event& e) { onTouch(e); });
}

// plus_ may still be registered with UtilsAlpha, so it is taken out before the row goes.
TeamHeadListItemClass::~TeamHeadListItemClass() { hidePlus(); }

void TeamHeadListItemClass::showHeads(const TListPtr& list, ChangeFun change, CurrentFun current, int type) {
  if (!list || !list->listPanel) return;
  const pugi::xml_node row = list->itemXml;
  auto& heads = *list->listPanel;
  heads.setSelectable(false);
  heads.setItemRendererFactory([row, change, current, type] {
    return std::make_shared<TeamHeadListItemClass>(row, change, current, type);
  });
  engine::ListLayout layout = engine::ListLayout::horizontal(kHeadGap);
  layout.paddingRight = kHeadTrail;
  heads.setLayout(layout);
  heads.setVerticalScrollPolicy(engine::ScrollPolicy::Off);
  list->showList();
}

void TeamHeadListItemClass::showPanel() {
  // A fully transparent quad at the bottom of the panel spans the whole row, so the row keeps its
  // full extent whichever controls are hidden.
  auto hitArea = engine::Quad::create(itemPanel->wwidth, itemPanel->hheight);
  hitArea->setAlpha(0);
  itemPanel->addChildAt(hitArea, 0);
  lockPanel_ = itemPanel->sonDisplayAs<TPanel>("teamLock_panel");
  levelTxt_ = lockPanel_ ? lockPanel_->sonDisplayAs<TText>("level_txt") : nullptr;
  headPanel_ = itemPanel->sonDisplayAs<TPanel>("teamHeadImg_panel");
  frame_ = itemPanel->sonDisplayAs<TImage>("xuanzhongkuang_Image");
  if (levelTxt_) levelTxt_->isStop = true;
  if (!lockPanel_ || !levelTxt_ || !headPanel_ || !frame_)
    std::fprintf(stderr, "[teamHead] the row template lacks a control\n");
  if (auto texture = UIMediator::getInstance().getTexture("jia_Image", "teamUi")) {
    auto plus = engine::Image::create(texture);
    plus->setName("jia_Image");
    plus->setTouchable(false);
    // Half of the space left over goes on each side: a plus 40 wide in a row 100 wide starts at
    // 30.
    plus->setPosition((itemPanel->wwidth - plus->width()) / 2, (itemPanel->hheight - plus->height()) / 2);
    itemPanel->addChild(plus);
    plus_ = plus;
  }
  if (headPanel_) {
    head_ = std::make_shared<CommonView>();
    head_->setTouchable(false);
    // Fits the head box to the panel's width: a panel 60 wide and a box 120 wide give a scale of
    // 0.5. The width check rules out a division by zero.
    if (head_->boxPanel() && head_->boxPanel()->wwidth > 0) head_->setScale(headPanel_->wwidth / head_->boxPanel()->wwidth);
    headPanel_->addChild(head_);
  }
}

void TeamHeadListItemClass::hidePlus() {
  if (!plus_) return;
  plus_->setVisible(false);
  UtilsAlpha::getInstance().remove(plus_);
}

void TeamHeadListItemClass::commitData() {
  if (!itemPanel) return;
  // Everything is hidden first and then shown by status, so nothing from the row's previous data
  // stays visible.
  hidePlus();
  if (lockPanel_) lockPanel_->setVisible(false);
  if (headPanel_) headPanel_->setVisible(false);
  if (frame_) frame_->setVisible(false);
  if (levelTxt_) levelTxt_->setText("");
  if (head_) head_->setVisible(false);

  const int status = engine::readInt(data(), "status");
  if (status == TeamSlotEntry::Locked) {
    const int level = engine::readInt(data(), "level");
    // A locked slot without a level above 0 stays blank, with neither lock nor text.
    if (level > 0 && lockPanel_) {
      lockPanel_->setVisible(true);
      if (levelTxt_) levelTxt_->setText(std::to_string(level));
    }
  } else if (status == TeamSlotEntry::Empty) {
    if (plus_) {
      plus_->setVisible(true);
      UtilsAlpha::getInstance().add(plus_);
    }
  } else if (status == TeamSlotEntry::Occupied) {
    const double id = engine::readDouble(data(), "card");
    // Type 2 shows another player's line-up: the rank arena's rival heroes.
    const CardPtr card =
        type_ == 2 ? RankPKProxy::getInstance().getCard(id) : AppModelList::getInstance().cdataModel().getCard(id);
    // The panel is shown even if no card is found for the id; the head box inside it then stays
    // hidden.
    if (headPanel_) headPanel_->setVisible(true);
    if (head_ && card) {
      head_->setCard(card);
      head_->setVisible(true);
    }
  }
  // Runs for every status, so a locked or empty slot can wear the frame too.
  if (frame_) frame_->setVisible(current_ && current_() == engine::readInt(data(), "index"));
}

void TeamHeadListItemClass::onTouch(engine::Event& e) {
  auto* touches = dynamic_cast<engine::TouchEvent*>(&e);
  if (!touches) return;
  if (touches->getTouch(this, engine::TouchPhase::Began)) {
    down_ = true;
    // Cleared at the start of each touch; owner_scrollHandler() sets it again if the list scrolls
    // before the finger lifts.
    moved_ = false;
    return;
  }
  // An end without a beginning on this row is ignored, so a touch that started elsewhere does not
  // select it.
  if (!touches->getTouch(this, engine::TouchPhase::Ended) || !down_) return;
  down_ = false;
  if (!moved_) select();
}

void TeamHeadListItemClass::select() {
  const int index = engine::readInt(data(), "index");
  // Slot numbers start at 1, so 0 or less means the row has no slot. Picking the framed slot again
  // does nothing.
  if (index <= 0 || (current_ && current_() == index)) return;
  if (change_) change_(index);
}

bool TeamHeadListItemClass::showsLock() const { return lockPanel_ && lockPanel_->visible(); }
bool TeamHeadListItemClass::showsPlus() const { return plus_ && plus_->visible(); }
bool TeamHeadListItemClass::showsHero() const { return head_ && head_->visible(); }
bool TeamHeadListItemClass::showsFrame() const { return frame_ && frame_->visible(); }
std::string TeamHeadListItemClass::lockText() const { return levelTxt_ ? levelTxt_->text() : ""; }

void TeamHeadListItemClass::dispose() {
  touch_.disconnect();
  if (frame_) frame_->setVisible(false);
  hidePlus();
  BasicItemRenderer::dispose();
}

}  // namespace dorvane
