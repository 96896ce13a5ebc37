/*
 * Draws one owned item in a list row and keeps its toggle in step with a selection that the rows
 * share. commitData finds the item by the id in the row's data, while a tap goes through
 * tapSelect, in one case a prompt, and then choose, which edits the shared list. Each change ends
 * in selectFun, through which the chooser updates its counters and has the visible rows run
 * isMaxNum. The row's creator must set selectItem, or taps do nothing.
 */
#include "application/view/ui/components/strengthen/StrengDataListItemClass.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "application/model/AppModelList.h"
#include "application/model/StrengProxy.h"
#include "application/utils/StaticFunctionClass.h"
#include "application/utils/effect/GrayScaleFilter.h"
#include "application/view/ui/common/CommonView.h"
#include "engine/data/Json.h"
#include "system/utils/tcontrol/NumberWordMediator.h"

namespace dorvane {

StrengDataListItemClass::StrengDataListItemClass(pugi::xml_node panelXml, bool equipMode)
    : BasicItemRenderer(panelXml), equipMode_(equipMode) {}

StrengDataListItemClass::~StrengDataListItemClass() = default;

void StrengDataListItemClass::showPanel() {
  headPanel_ = itemPanel->sonDisplayAs<TPanel>("head_panel");
  stars_ = itemPanel->sonDisplayAs<TPanel>("rank_panel");
  levelPanel_ = itemPanel->sonDisplayAs<TPanel>("level_panel");
  expPanel_ = itemPanel->sonDisplayAs<TPanel>("exp_panel");
  name_ = itemPanel->sonDisplayAs<TText>("name_txt");
  select_ = itemPanel->sonDisplayAs<TButton>("select_btn");
  if (!headPanel_ || !stars_ || !levelPanel_ || !expPanel_ || !name_ || !select_)
    std::fprintf(stderr, "[strengData] the row template lacks a control\n");
  // The head is scaled to the panel's width: a 160 wide box in an 80 wide panel gets the scale
  // 0.5.
  if (headPanel_) {
    head_ = std::make_shared<CommonView>();
    if (head_->boxPanel() && head_->boxPanel()->wwidth > 0) head_->setScale(headPanel_->wwidth / head_->boxPanel()->wwidth);
    headPanel_->addChild(head_);
  }
  if (select_) conns_.push_back(select_->triggeredSignal.add([this] { tapSelect(); }));
}

// The model is asked on each call, so a row that gets new data follows it without a stored item to
// renew. A null result makes commitData, tapSelect and choose return early.
std::shared_ptr<BaseCardObject> StrengDataListItemClass::item() const {
  const CDataModel& model = AppModelList::getInstance().cdataModel();
  const double id = engine::readDouble(data(), "id");
  if (equipMode_) return model.getEquip(id);
  return model.getCard(id);
}

int StrengDataListItemClass::expOf(const BaseCardObject& item) {
  // An item that is neither card nor equipment gives 0.
  double exp = 0;
  if (const auto* c = dynamic_cast<const CardObject*>(&item)) exp = StaticFunctionClass::getCardExp(*c);
  else if (const auto* e = dynamic_cast<const EquipObject*>(&item)) exp = StaticFunctionClass::getEquipExp(*e);
  return static_cast<int>(std::floor(exp));
}

void StrengDataListItemClass::digits(const TPanelPtr& panel, int value, const char* style, int pitch) {
  if (!panel) return;
  // A row is filled more than once, so the old number has to go before the new one is added.
  panel->removeChildren(0, -1, true);
  if (auto n = NumberWordMediator::getInstance().getNumberSprite(value, style, pitch)) {
    n->setName("number");
    panel->addChild(n);
  }
}

void StrengDataListItemClass::commitData() {
  if (!itemPanel) return;
  const auto it = item();
  if (!it) return;
  int rank = 0;
  if (auto c = std::dynamic_pointer_cast<CardObject>(it)) {
    if (head_) head_->setCard(c);
    if (name_) name_->setText(c->cardName);
    rank = c->cardRank;
  } else if (auto e = std::dynamic_pointer_cast<EquipObject>(it)) {
    if (head_) head_->setEquip(e);
    if (name_) name_->setText(e->equipName);
    rank = e->equipRank;
  }
  if (stars_) StaticFunctionClass::addStarLevel(*stars_, stars_->wwidth, rank);
  digits(levelPanel_, it->level, "numberW", kLevelPitch);
  digits(expPanel_, expOf(*it), "numberY", kExpPitch);
  // The search compares pointers, so a row counts as selected only if the list holds the very
  // object the model returns.
  const bool in = selectItem && std::find(selectItem->begin(), selectItem->end(), it) != selectItem->end();
  selected_ = in;
  if (select_) select_->setIsTrue(in);
  if (selectFun) selectFun();
  // This reads selected_, so it must come after that flag is set above.
  isMaxNum();
}

void StrengDataListItemClass::tapSelect() {
  const bool want = !selected_;
  const auto it = item();
  if (!it || !selectItem) return;
  // The limit stops only additions. With a limit of 5 and five items chosen, a tap on a sixth row
  // ends here, while a tap on a chosen row still takes it out.
  if (want && static_cast<int>(selectItem->size()) >= StrengProxy::getInstance().strengLeng) return;
  if (want && !equipMode_) {
    auto c = std::dynamic_pointer_cast<CardObject>(it);
    if (c && !cardName.empty() && c->cardName == cardName) {
      // The answer may come after the row is gone, hence the weak pointer. Until then neither the
      // selection nor the toggle changes.
      std::weak_ptr<StrengDataListItemClass> weak =
          std::static_pointer_cast<StrengDataListItemClass>(shared_from_this());
      StaticFunctionClass::promptMsg(kSameName, 1, "okno", [weak] {
        if (auto self = weak.lock()) self->choose(true);
      });
      return;
    }
  }
  choose(want);
}

void StrengDataListItemClass::choose(bool on) {
  const auto it = item();
  if (!it || !selectItem) return;
  // The confirmation may come after the selection filled up by other rows.
  if (on && static_cast<int>(selectItem->size()) >= StrengProxy::getInstance().strengLeng &&
      std::find(selectItem->begin(), selectItem->end(), it) == selectItem->end())
    on = false;
  // Set after the limit check, so the flag, the button and the list agree even when the request
  // was turned down.
  selected_ = on;
  if (select_) select_->setIsTrue(on);
  if (on) {
    // The item is added only if it is not there yet, so confirming twice cannot count it twice.
    if (std::find(selectItem->begin(), selectItem->end(), it) == selectItem->end()) selectItem->push_back(it);
  } else {
    std::erase(*selectItem, it);
  }
  // Comes last because the listener counts the list as it now stands.
  if (selectFun) selectFun();
}

void StrengDataListItemClass::isMaxNum() {
  const bool grey = selectItem && static_cast<int>(selectItem->size()) >= StrengProxy::getInstance().strengLeng &&
                    !selected_;
  // The filter is touched only when the state changes, so repeated refreshes do not apply it
  // again.
  if (itemPanel && grey != greyed_) {
    if (grey) GrayScaleFilter::getInstance().setfiltersFun(*itemPanel);
    else GrayScaleFilter::getInstance().delfiltersFun(*itemPanel);
  }
  greyed_ = grey;
}

void StrengDataListItemClass::dispose() {
  conns_.clear();
  head_.reset();
  BasicItemRenderer::dispose();
}

}  // namespace dorvane
