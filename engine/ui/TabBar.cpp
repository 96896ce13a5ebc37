/*
 * Turns a list of labels into a row of toggle buttons whose selection is held by a toggle group.
 * New labels or a new factory discard the tabs and build them again, then lay them out. Selection
 * changes made by the group are passed on to listeners, except during a rebuild, which reports at
 * most one change at its end.
 */
#include "engine/ui/TabBar.h"

#include <algorithm>

#include "engine/display/Quad.h"

namespace engine {

TabBar::TabBar() {
  groupConn_ = group_.changeSignal.add([this](int index) {
    if (building_) return;
    changeSignal.dispatch(index);
    dispatchEventWith(Event::CHANGE);
  });
}

ToggleButtonPtr TabBar::makeTab(const std::string& label) {
  ToggleButtonPtr tab = factory_ ? factory_() : nullptr;
  if (!tab) {
    tab = ToggleButton::create();
    tab->setUpSkin(Quad::create(100, 40, 0x505050));
    tab->setSelectedUpSkin(Quad::create(100, 40, 0x3070d0));
    tab->setFontColor(0xffffff);
  }
  // Applied to factory tabs too: a tap on the selected tab must not leave the bar without a
  // selection.
  tab->setTapDeselects(false);
  tab->setLabel(label);
  return tab;
}

void TabBar::setData(std::vector<std::string> labels) {
  const int keep = selectedIndex();
  labels_ = std::move(labels);
  rebuild(keep);
}

void TabBar::setTabFactory(TabFactory factory) {
  factory_ = std::move(factory);
  rebuild(selectedIndex());
}

// Indices are compared, not labels: with tab 2 selected, going from three labels to two reports a
// change, while three other labels keep index 2 and report none.
void TabBar::rebuild(int keep) {
  const int before = selectedIndex();
  building_ = true;
  group_.removeAllItems();
  for (auto& t : tabs_) t->removeFromParent(true);
  tabs_.clear();
  for (const auto& label : labels_) {
    auto tab = makeTab(label);
    tabs_.push_back(tab);
    addChild(tab);
    group_.addItem(tab);
  }
  if (keep >= 0 && keep < numTabs()) group_.setSelectedIndex(keep);
  building_ = false;
  layoutTabs();
  if (selectedIndex() != before) {
    changeSignal.dispatch(selectedIndex());
    dispatchEventWith(Event::CHANGE);
  }
}

void TabBar::setGap(float gap) {
  gap_ = std::max(0.0f, gap);
  layoutTabs();
}

ToggleButtonPtr TabBar::tabAt(int index) const {
  if (index < 0 || index >= numTabs()) return nullptr;
  return tabs_[index];
}

void TabBar::setSelectedIndex(int index) {
  if (index < 0 || index >= numTabs()) return;
  group_.setSelectedIndex(index);
}

void TabBar::layoutTabs() {
  const int n = numTabs();
  float x = 0, tallest = 0;
  const bool share = hasExplicitWidth() && n > 0;
  // Width 320 with gap 10 and three tabs gives (320 - 20) / 3 = 100 each; gaps wider than the
  // control give 0.
  const float each = share ? std::max(0.0f, (controlWidth() - gap_ * (n - 1)) / n) : 0;
  for (auto& t : tabs_) {
    if (share) t->setWidth(each);
    if (hasExplicitHeight()) t->setHeight(controlHeight());
    t->setPosition(x, 0);
    x += t->controlWidth() + gap_;
    tallest = std::max(tallest, t->controlHeight());
  }
  // x has run one gap past the last tab.
  setMeasuredSize(n > 0 ? x - gap_ : 0, tallest);
}

void TabBar::sizeChanged() { layoutTabs(); }

}  // namespace engine
