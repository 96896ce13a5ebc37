#pragma once
// One selected of many toggles (radios, tabs): selecting one deselects the rest. With selection
// required (the default) the first toggle added is selected and the selected one cannot be
// deselected. The group holds its toggles weakly: they belong to the display list.

#include <memory>
#include <vector>

#include "engine/signal/Signal.h"
#include "engine/ui/ToggleButton.h"

namespace engine {

class ToggleGroup {
 public:
  ToggleGroup() = default;
  ToggleGroup(const ToggleGroup&) = delete;
  ToggleGroup& operator=(const ToggleGroup&) = delete;

  void addItem(const ToggleButtonPtr& item);
  void removeItem(const ToggleButton* item);
  void removeAllItems();
  int numItems() const { return static_cast<int>(items_.size()); }
  // Null for an index out of range or a toggle that is gone.
  ToggleButtonPtr itemAt(int index) const;
  int indexOf(const ToggleButton* item) const;

  // -1 for none. An index out of range is ignored; -1 is accepted only when selection is not required.
  int selectedIndex() const { return selected_; }
  void setSelectedIndex(int index);
  ToggleButtonPtr selectedItem() const { return itemAt(selected_); }

  bool isSelectionRequired() const { return required_; }
  void setSelectionRequired(bool v);

  // The new selected index.
  Signal<int> changeSignal;

 private:
  struct Entry {
    std::weak_ptr<ToggleButton> item;
    Connection conn;
  };
  void itemChanged(ToggleButton* item, bool selected);
  void select(int index);
  std::vector<Entry> items_;
  int selected_ = -1;
  bool required_ = true;
  bool updating_ = false;
};

}  // namespace engine
