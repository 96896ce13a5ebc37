/*
 * Turns a table of entries into rows of menu buttons and routes taps and badges by entry.
 * buildRows expects entries_ to be filled; it creates the buttons, connects each to touchFun and
 * places them. entries_ and buttons_ run in parallel by index, which the badge methods rely on, so
 * neither may be reordered alone.
 */
#include "application/view/ui/components/mian/HallMenuView.h"

#include <algorithm>
#include <cstdio>

#include "engine/event/Event.h"

namespace dorvane {

namespace {

// The layout button's size: the badge, hidden or pulsing, takes no part in the spacing.
float widthOf(const CueBtnView& b) { return b.button() ? b.button()->width() : b.width(); }
float heightOf(const CueBtnView& b) { return b.button() ? b.button()->height() : b.height(); }

}  // namespace

void HallMenuView::buildRows(float (*rowTop)(int row, float height)) {
  for (const auto& e : entries_) {
    auto btn = CueBtnView::create(e.name);
    if (!btn->button()) std::fprintf(stderr, "[hall menu] layout lacks \"%s\"\n", e.name.c_str());
    const std::string name = e.name;
    keep(btn->addEventListener(engine::Event::TRIGGERED, [this, name](engine::Event&) {
      // The screen a tap opens may close the hall, and the menu with it, within the call.
      auto alive = shared_from_this();
      touchFun(name);
    }));
    // Added even when the layout button is absent, to keep the index equal to the entry's.
    buttons_.push_back(btn);
  }
  for (std::size_t first = 0; first < buttons_.size(); first += kPerRow) {
    const std::size_t n = std::min<std::size_t>(kPerRow, buttons_.size() - first);
    const int row = static_cast<int>(first / kPerRow) + 1;
    float sum = 0;
    for (std::size_t i = 0; i < n; ++i) sum += widthOf(*buttons_[first + i]);
    // A short row is spaced as a full row of buttons of its average width, from the left.
    if (n < static_cast<std::size_t>(kPerRow)) sum = sum / static_cast<float>(n) * kPerRow;
    // Five buttons 120 wide sum to 600 and leave six gaps of 28. Two such buttons count as 240 / 2
    // * 5 = 600 and get the same 28, so they line up with the columns above.
    const float gap = (kDesignWidth - sum) / (kPerRow + 1);
    float left = 0;
    for (std::size_t i = 0; i < n; ++i) {
      auto& btn = buttons_[first + i];
      const float w = widthOf(*btn), h = heightOf(*btn);
      btn->setPivotX(w / 2);
      btn->setPivotY(h / 2);
      // The position is that of the pivot, set to the middle so that a pressed button grows evenly
      // around it: with gap 28 and width 120 the first x is 88, the second 236.
      btn->setX(left + gap * static_cast<float>(i + 1) + w / 2);
      btn->setY(rowTop(row, h) + h / 2);
      left += w;
      addChild(btn);
    }
  }
}

void HallMenuView::removeBtn(const std::string& event, bool shown) {
  // Before buildRows has run there are entries without buttons; the shorter length bounds the
  // index.
  const std::size_t n = std::min(entries_.size(), buttons_.size());
  for (std::size_t i = 0; i < n; ++i) {
    if (entries_[i].CEvent != event) continue;
    buttons_[i]->tishi(shown);
    return;
  }
}

void HallMenuView::delPanel() {
  if (closed_) return;
  closed_ = true;
  // Connections go before the children, so no tap is handled during the removal.
  conns_.clear();
  for (const auto& b : buttons_) b->delPanel();
  removeChildren(0, -1, true);
}

CueBtnViewPtr HallMenuView::button(const std::string& name) const {
  for (const auto& b : buttons_)
    if (b->name() == name) return b;
  return nullptr;
}

const HallMenuView::Entry* HallMenuView::entry(const std::string& name) const {
  for (const auto& e : entries_)
    if (e.name == name) return &e;
  return nullptr;
}

const HallMenuView::Entry* HallMenuView::entryFor(const std::string& event) const {
  for (const auto& e : entries_)
    if (e.CEvent == event) return &e;
  return nullptr;
}

bool HallMenuView::badgeShown(const std::string& event) const {
  const std::size_t n = std::min(entries_.size(), buttons_.size());
  for (std::size_t i = 0; i < n; ++i)
    if (entries_[i].CEvent == event) return buttons_[i]->badge() && buttons_[i]->badge()->visible();
  return false;
}

}  // namespace dorvane
