/*
 * Ties a list's selection to its scroll position, with one row pitch as the page that scrolling
 * snaps to. Taps and data changes lead to followCentre, which selects the middle row;
 * setSelectedIndex goes the other way, moving the wheel first and then selecting.
 */
#include "engine/ui/WheelList.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr double kTurnDuration = 0.3;
}

WheelList::WheelList() {
  setSnapToPages(true);
  setHorizontalScrollPolicy(ScrollPolicy::Off);
}

ListLayout WheelList::resolvedLayout() const {
  ListLayout l = layout();
  l.type = ListLayoutType::Vertical;
  const float itemH = itemSize().y;
  // With a height of 200 and rows of 40 the padding is 80, so row 0 is centred at scroll position
  // 0.
  l.paddingTop = l.paddingBottom = std::max(0.0f, (controlHeight() - itemH) / 2);
  return l;
}

float WheelList::pageHeight() const {
  const float pitch = itemPitch();
  return pitch > 0 ? pitch : ScrollContainer::pageHeight();
}

int WheelList::centredIndex() const {
  if (numItems() == 0) return -1;
  const float pitch = itemPitch();
  if (pitch <= 0) return 0;
  // At position 130 with a pitch of 40, 3.25 rounds to row 3; the clamp covers positions beyond
  // either end.
  return std::clamp(static_cast<int>(std::lround(verticalScrollPosition() / pitch)), 0, numItems() - 1);
}

void WheelList::setSelectedIndex(int index) {
  if (index < 0 || index >= numItems()) return;
  stopScrolling();
  setVerticalScrollPosition(scrollPositionOf(index));
  List::setSelectedIndex(index);
}

void WheelList::followCentre() { List::setSelectedIndex(centredIndex()); }

void WheelList::dataChanged() {
  if (numItems() == 0) return;
  if (!isScrolling()) clampScrollPositions();
  followCentre();
}

void WheelList::rendererSelectionChanged(ItemRenderer& renderer) {
  const int target = renderer.index();
  const bool wanted = renderer.isSelected();
  // A tapped row is turned to the middle; the selection follows when the wheel stops.
  syncSelection();
  if (!wanted || target < 0 || target == selectedIndex()) return;
  scrollToIndex(target, kTurnDuration);
  // If no turn is under way, no completion will follow, so the selection is settled here.
  if (!isScrolling()) followCentre();
}

void WheelList::scrollCompleted() { followCentre(); }

void WheelList::sizeChanged() {
  List::sizeChanged();
  updateRenderers();
}

}  // namespace engine
