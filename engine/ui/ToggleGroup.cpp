/*
 * Keeps several toggles to one selection by listening to the change signal of each. A change made
 * by a tap or by code arrives in itemChanged, which passes it to select; select writes the state
 * of every live toggle, and a flag keeps those writes from coming back as new requests.
 */
#include "engine/ui/ToggleGroup.h"

namespace engine {

void ToggleGroup::addItem(const ToggleButtonPtr& item) {
  if (!item || indexOf(item.get()) >= 0) return;
  ToggleButton* raw = item.get();
  Entry e;
  e.item = item;
  // The handler captures a raw pointer, since an owning one stored in the item's own signal would
  // keep the item alive.
  e.conn = item->changeSignal.add([this, raw](bool selected) { itemChanged(raw, selected); });
  items_.push_back(std::move(e));
  const int index = numItems() - 1;
  if (item->isSelected()) {
    select(index);
  } else if (required_ && selected_ < 0) {
    select(index);
  }
}

void ToggleGroup::removeItem(const ToggleButton* item) {
  const int index = indexOf(item);
  if (index < 0) return;
  items_.erase(items_.begin() + index);
  if (selected_ == index) {
    // Cleared first so that select(0) sees a change: when item 0 goes, its successor also has
    // index 0, and the listeners must still hear of it.
    selected_ = -1;
    if (required_ && !items_.empty()) {
      select(0);
    } else {
      changeSignal.dispatch(selected_);
    }
  } else if (selected_ > index) {
    // The same toggle stays selected; only its position moved.
    selected_--;
  }
}

void ToggleGroup::removeAllItems() {
  items_.clear();
  if (selected_ != -1) {
    selected_ = -1;
    changeSignal.dispatch(selected_);
  }
}

ToggleButtonPtr ToggleGroup::itemAt(int index) const {
  if (index < 0 || index >= numItems()) return nullptr;
  return items_[index].item.lock();
}

int ToggleGroup::indexOf(const ToggleButton* item) const {
  if (!item) return -1;
  for (int i = 0; i < numItems(); ++i)
    if (items_[i].item.lock().get() == item) return i;
  return -1;
}

void ToggleGroup::setSelectedIndex(int index) {
  if (index < -1 || index >= numItems()) return;
  if (index == -1 && required_ && !items_.empty()) return;
  select(index);
}

void ToggleGroup::setSelectionRequired(bool v) {
  required_ = v;
  if (required_ && selected_ < 0 && !items_.empty()) select(0);
}

void ToggleGroup::select(int index) {
  const bool changed = index != selected_;
  selected_ = index;
  updating_ = true;
  for (int i = 0; i < numItems(); ++i)
    if (auto t = items_[i].item.lock()) t->setSelected(i == index);
  // Lowered before the dispatch, so a listener may choose another item from inside the signal.
  updating_ = false;
  if (changed) changeSignal.dispatch(selected_);
}

void ToggleGroup::itemChanged(ToggleButton* item, bool selected) {
  if (updating_) return;
  const int index = indexOf(item);
  if (index < 0) return;
  if (selected) {
    select(index);
  } else if (index == selected_) {
    if (required_) {
      // The selected one stays selected until another is chosen.
      updating_ = true;
      item->setSelected(true);
      updating_ = false;
    } else {
      select(-1);
    }
  }
}

}  // namespace engine
