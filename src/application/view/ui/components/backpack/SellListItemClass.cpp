/*
 * Draws one sellable entry and lets its button add the entry to, or take it from, a selection list
 * that the screen shares with its rows. The row keeps no picked state: picked() searches the
 * shared list each time, so a reused row or a selection changed elsewhere shows correctly once
 * redrawn. After a change it calls delectItem, which lets the screen refresh its totals.
 */
#include "application/view/ui/components/backpack/SellListItemClass.h"

#include <algorithm>
#include <cstdio>

#include "application/model/AppModelList.h"
#include "application/utils/StaticFunctionClass.h"
#include "application/view/ui/common/CommonView.h"
#include "engine/data/Json.h"
#include "engine/display/Sprite.h"

namespace dorvane {

SellListItemClass::SellListItemClass(pugi::xml_node panelXml, bool equip) : BasicItemRenderer(panelXml), equip_(equip) {}

SellListItemClass::~SellListItemClass() = default;

void SellListItemClass::showPanel() {
  headPanel_ = itemPanel->sonDisplayAs<TPanel>("head_panel");
  stars_ = itemPanel->sonDisplayAs<TPanel>("rank_panel");
  name_ = itemPanel->sonDisplayAs<TText>("name_txt");
  level_ = itemPanel->sonDisplayAs<TText>("level_txt");
  money_ = itemPanel->sonDisplayAs<TText>("money_txt");
  select_ = itemPanel->sonDisplayAs<TButton>("select_btn");
  if (!headPanel_ || !stars_ || !name_ || !level_ || !money_ || !select_)
    std::fprintf(stderr, "[sell] the row template lacks a control\n");
  if (level_) level_->isStop = true;
  if (headPanel_) {
    head_ = std::make_shared<CommonView>();
    // Fits the head box to the width of its slot: a slot 60 wide and a box 120 wide give a scale
    // of 0.5. A box without width is skipped to avoid dividing by zero.
    if (head_->boxPanel() && head_->boxPanel()->wwidth > 0) head_->setScale(headPanel_->wwidth / head_->boxPanel()->wwidth);
    headPanel_->addChild(head_);
  }
  if (select_) conns_.push_back(select_->triggeredSignal.add([this] { tapSelect(); }));
}

std::shared_ptr<BaseCardObject> SellListItemClass::entry() const {
  const CDataModel& model = AppModelList::getInstance().cdataModel();
  const double id = engine::readDouble(data(), "id");
  if (equip_) return model.getEquip(id);
  return model.getCard(id);
}

// Compares pointers, not ids, so the selection must hold the same objects that the model returns.
bool SellListItemClass::picked() const {
  const auto e = entry();
  return e && selectArr && std::find(selectArr->begin(), selectArr->end(), e) != selectArr->end();
}

void SellListItemClass::commitData() {
  if (!itemPanel) return;
  const auto e = entry();
  if (!e) return;
  int rank = 0;
  if (auto c = std::dynamic_pointer_cast<CardObject>(e)) {
    if (name_) name_->setText(c->cardName);
    // For heroes the cap is worked out: a levelBaseMax of 20 with upgradeCaps 2 gives 20 + 2 * 5 =
    // 30, so level 12 reads 12/30. Equipment carries its cap ready-made.
    if (level_) level_->setText(std::to_string(c->level) + "/" + std::to_string(c->levelBaseMax + c->upgradeCaps * 5));
    if (head_) head_->setCard(c);
    rank = c->cardRank;
  } else if (auto q = std::dynamic_pointer_cast<EquipObject>(e)) {
    if (name_) name_->setText(q->equipName);
    if (level_) level_->setText(std::to_string(q->level) + "/" + std::to_string(q->levelMax));
    if (head_) head_->setEquip(q);
    rank = q->equipRank;
  }
  if (stars_) {
    // commitData can run again on the same row, so the old stars go first or they would pile up.
    stars_->removeChildren(0, -1, true);
    auto row = engine::Sprite::create();
    row->setName("stars");
    StaticFunctionClass::starLevel(*row, rank);
    row->setScale(kStarScale);
    stars_->addChild(row);
  }
  if (select_) select_->setIsTrue(picked());
  if (money_) money_->setText(std::to_string(StaticFunctionClass::getExpMoney(*e)));
  if (delectItem) delectItem();
}

// A tap flips membership in the shared list, then redraws the toggle from that list instead of
// from the button's own state. Without an entry or a selection it does nothing.
void SellListItemClass::tapSelect() {
  const auto e = entry();
  if (!e || !selectArr) return;
  if (picked()) std::erase(*selectArr, e);
  else selectArr->push_back(e);
  if (select_) select_->setIsTrue(picked());
  if (delectItem) delectItem();
}

std::string SellListItemClass::text(const char* name) const {
  auto t = itemPanel ? itemPanel->sonDisplayAs<TText>(name) : nullptr;
  return t ? t->text() : "";
}

void SellListItemClass::dispose() {
  // The button's slot holds a bare this and must not fire once the row is taken apart.
  conns_.clear();
  head_.reset();
  BasicItemRenderer::dispose();
}

}  // namespace dorvane
