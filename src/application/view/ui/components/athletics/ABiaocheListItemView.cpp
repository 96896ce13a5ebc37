/*
 * Fills a cart row and counts down its remaining time. commitData() finds the cart by its place in
 * the list the subclass supplies, shows its texts and registers a clock callback, which tick()
 * removes when the time runs out. The cart record is shared with that list, so its arrival is
 * written back there.
 */
#include "application/view/ui/components/athletics/ABiaocheListItemView.h"

#include <cstdio>

#include "engine/data/Json.h"
#include "engine/ui/List.h"
#include "system/manager/SysTimeEventManager.h"
#include "system/utils/tools/DateTools.h"

namespace dorvane {

ABiaocheListItemView::ABiaocheListItemView(pugi::xml_node panelXml, const char* what)
    : AthleticsListItemView(panelXml), what_(what) {}

// The clock's callback holds a raw pointer to this row, so it must be removed before the row is
// destroyed.
ABiaocheListItemView::~ABiaocheListItemView() { stopCountdown(); }

std::string ABiaocheListItemView::clockText(int seconds) {
  return DateTools::getHourMinutesTime(static_cast<double>(seconds) * 1000, true, false);
}

void ABiaocheListItemView::showPanel() {
  const bool highlight = bindHighlight();
  name_ = itemPanel->sonDisplayAs<TText>("name_txt");
  type_ = itemPanel->sonDisplayAs<TText>("type_txt");
  robbed_ = itemPanel->sonDisplayAs<TText>("robbed_txt");
  time_ = itemPanel->sonDisplayAs<TText>("time_txt");
  const bool income = bindIncome();
  if (!highlight || !name_ || !type_ || !robbed_ || !time_ || !income)
    std::fprintf(stderr, "[escort] a %s row template lacks a control\n", what_);
}

void ABiaocheListItemView::commitData() {
  showHighlight();
  const nlohmann::json& d = data();
  if (!itemPanel || !d.is_object() || !d.contains("cart")) return;
  const Carts& list = carts();
  const int i = engine::readInt(d, "cart", -1);
  if (!list || i < 0 || static_cast<std::size_t>(i) >= list->size() || !(*list)[static_cast<std::size_t>(i)]) return;
  cart_ = (*list)[static_cast<std::size_t>(i)];
  show(time_, "");
  show(name_, cart_->name);
  show(type_, cart_->expressName);
  show(robbed_, std::to_string(cart_->robNum));
  showIncome(*cart_);
  // A row never holds two callbacks: a row filled again restarts from the record's time.
  stopCountdown();
  countdown_ = cart_->time;
  if (countdown_ > 0) {
    SysTimeEventManager::getInstance().addFunction(this, [this](double) { tick(); });
    // Set before the direct tick(): with one second left that call already finishes the countdown,
    // and stopCountdown() would skip the removal if the flag were still false. A time of 3 shows 3
    // at once, then 2, then the done text.
    ticking_ = true;
    tick();
  } else {
    show(time_, kDoneText);
  }
}

void ABiaocheListItemView::tick() {
  show(time_, clockText(countdown_));
  --countdown_;
  if (countdown_ > 0) return;
  // The last second is never shown: the cart has arrived (and can no longer be raided).
  countdown_ = 0;
  show(time_, kDoneText);
  // The raid screen tests this same record's time, so zero here makes it refuse the cart.
  if (cart_) cart_->time = 0;
  stopCountdown();
}

void ABiaocheListItemView::stopCountdown() {
  if (!ticking_) return;
  ticking_ = false;
  SysTimeEventManager::getInstance().delFunction(this);
}

}  // namespace dorvane
