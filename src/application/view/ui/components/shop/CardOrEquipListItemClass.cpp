/*
 * Fills one row of a purchase list from a vector of entries that the rows share and do not change.
 * A row's own data carries only an index; commitData looks the entry up, asks the formula helpers
 * for life and attack, and writes into the controls that showPanel found by name. The head view is
 * built anew on each successful commit.
 */
#include "application/view/ui/components/shop/CardOrEquipListItemClass.h"

#include <cstdio>
#include <string>

#include "application/utils/StaticFunctionClass.h"
#include "engine/data/Json.h"

namespace dorvane {

CardOrEquipListItemClass::CardOrEquipListItemClass(pugi::xml_node panelXml, Entries entries)
    : BasicItemRenderer(panelXml), entries_(std::move(entries)) {}

void CardOrEquipListItemClass::showPanel() {
  name_ = itemPanel->sonDisplayAs<TText>("name_txt");
  hp_ = itemPanel->sonDisplayAs<TText>("hp_txt");
  atk_ = itemPanel->sonDisplayAs<TText>("atk_txt");
  stars_ = itemPanel->sonDisplayAs<TPanel>("star_panel");
  if (!name_ || !hp_ || !atk_ || !stars_) std::fprintf(stderr, "[shop] the purchase row template lacks a control\n");
}

// A missing index reads as -1 and is refused like one past the end. The row then keeps whatever it
// showed before, since nothing is touched until the entry is known.
void CardOrEquipListItemClass::commitData() {
  if (!itemPanel || !entries_) return;
  const int index = engine::readInt(data(), "index", -1);
  if (index < 0 || static_cast<std::size_t>(index) >= entries_->size()) return;
  const Entry& e = (*entries_)[static_cast<std::size_t>(index)];
  // A row can be given data again, so the old head leaves the panel first; otherwise heads would
  // pile up at the same spot.
  if (head_) head_->removeFromParent(true);
  head_ = std::make_shared<CommonView>();
  head_->setName("row_head");
  head_->setPosition(kHeadX, kHeadY);
  itemPanel->addChild(head_);
  std::string name;
  int hp = 0, atk = 0, rank = 0;
  if (e.card) {
    name = e.card->cardName;
    hp = StaticFunctionClass::getCardHpFormula(*e.card);
    atk = StaticFunctionClass::getCardAtkFormula(*e.card);
    rank = e.card->cardRank;
    head_->setCard(e.card);
  } else if (e.equip) {
    name = e.equip->equipName;
    hp = StaticFunctionClass::getEquipHpFormula(*e.equip);
    atk = StaticFunctionClass::getEquipAtkFormula(*e.equip);
    rank = e.equip->equipRank;
    head_->setEquip(e.equip);
  }
  if (name_) name_->setText(name);
  if (hp_) hp_->setText(std::to_string(hp));
  if (atk_) atk_->setText(std::to_string(atk));
  if (stars_) StaticFunctionClass::addStarLevel(*stars_, stars_->wwidth, rank);
}

int CardOrEquipListItemClass::stars() const { return stars_ ? stars_->numChildren() : 0; }

TTextPtr CardOrEquipListItemClass::text(const std::string& name) const {
  return itemPanel ? itemPanel->sonDisplayAs<TText>(name) : nullptr;
}

// The row lets go of its own reference to the head before the base class takes the rest down.
void CardOrEquipListItemClass::dispose() {
  head_.reset();
  BasicItemRenderer::dispose();
}

}  // namespace dorvane
