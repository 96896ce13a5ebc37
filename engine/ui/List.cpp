/*
 * Shows the rows near the scroll position with a pool of renderers, held in active_ by item index
 * and in spare_ when idle. Changes of data, factory or layout go through itemsChanged, while
 * scrolling and resizing call updateRenderers, which finds the range in view, frees renderers
 * outside it and assigns one to each index inside. Selection lives in selected_ and is copied to
 * the renderers; their own changes come back through rendererSelectionChanged. Renderers point
 * back with a raw pointer, cleared when the list lets them go.
 */
#include "engine/ui/List.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// itemAt returns a reference, so the null value needs static lifetime.
const nlohmann::json& nullRow() {
  static const nlohmann::json empty;
  return empty;
}

// With no pitch to spread them, rows would all stand on one spot; show a bounded number.
constexpr int kRowsWithoutPitch = 32;

}  // namespace

List::List() = default;

List::~List() {
  // Renderers may be held elsewhere; they must not point at a list that is gone.
  for (auto& [i, r] : active_) r->owner_ = nullptr;
  for (auto& r : spare_) r->owner_ = nullptr;
}

const nlohmann::json& List::itemAt(int index) const {
  if (index < 0 || index >= numItems()) return nullRow();
  return data_[index];
}

void List::setData(std::vector<nlohmann::json> rows) {
  data_ = std::move(rows);
  const bool hadSelection = selected_ != -1;
  // Cleared before the rows are assigned, so none shows the old selection; listeners hear of it
  // once the new rows are in place.
  selected_ = -1;
  itemsChanged();
  if (hadSelection) {
    changeSignal.dispatch(selected_);
    dispatchEventWith(Event::CHANGE);
  }
  dataChanged();
}

void List::setItemAt(int index, nlohmann::json row) {
  if (index < 0 || index >= numItems()) return;
  data_[index] = std::move(row);
  if (auto it = active_.find(index); it != active_.end()) {
    // A row out of view needs nothing here, as assign hands it the current data when it comes into
    // view.
    it->second->setData(data_[index]);
    it->second->validate();
  }
}

void List::addItem(nlohmann::json row) { addItemAt(numItems(), std::move(row)); }

void List::addItemAt(int index, nlohmann::json row) {
  // Out-of-range positions are pulled in: -5 inserts at the front, and anything past the end
  // appends.
  index = std::clamp(index, 0, numItems());
  data_.insert(data_.begin() + index, std::move(row));
  // The selected item keeps its selection; its index moves with it.
  if (selected_ >= index) selected_++;
  itemsChanged();
  dataChanged();
}

void List::removeItemAt(int index) {
  if (index < 0 || index >= numItems()) return;
  data_.erase(data_.begin() + index);
  bool changed = false;
  if (selected_ == index) {
    selected_ = -1;
    changed = true;
  } else if (selected_ > index) {
    // The same item stays selected, so no signal fires: with 5 selected, removing 2 leaves 4.
    selected_--;
  }
  itemsChanged();
  if (changed) {
    changeSignal.dispatch(selected_);
    dispatchEventWith(Event::CHANGE);
  }
  dataChanged();
}

// The first pass measures the typical size that contentSize relies on. The second lays the rows
// out from the scroll position that holds after contentChanged.
void List::itemsChanged() {
  updateRenderers();
  contentChanged();
  updateRenderers();
}

void List::setItemRendererFactory(RendererFactory factory) {
  discardRenderers();
  factory_ = std::move(factory);
  // The next update measures a renderer from the new factory.
  typicalKnown_ = false;
  itemsChanged();
}

void List::setLayout(const ListLayout& layout) {
  layout_ = layout;
  itemsChanged();
}

void List::setRowVisualSize(Point size) {
  rowVisual_ = size;
  itemsChanged();
}

void List::setSelectable(bool v) {
  selectable_ = v;
  if (!v) setSelectedIndex(-1);
}

void List::setSelectedIndex(int index) {
  if (index < -1 || index >= numItems()) index = -1;
  if (!selectable_ && index != -1) index = -1;
  if (index == selected_) {
    // Rows are brought back in line even when the index is unchanged, but no signal fires.
    syncSelection();
    return;
  }
  selected_ = index;
  syncSelection();
  changeSignal.dispatch(selected_);
  dispatchEventWith(Event::CHANGE);
}

void List::rendererSelectionChanged(ItemRenderer& r) {
  // Selection changes a row makes while it is being assigned are not taken as the user's choice.
  if (updating_) return;
  if (!selectable_) {
    // Undone through the silent setter, which does not report back here.
    r.setSelectedByOwner(false);
    return;
  }
  if (r.isSelected()) setSelectedIndex(r.index());
  else if (r.index() == selected_) setSelectedIndex(-1);
}

void List::syncSelection() {
  // Copies: a hook may scroll the list and so change the renderers in view.
  auto shown = visibleRenderers();
  // All flags are set before any hook runs, so a hook sees the final selection on every row.
  for (auto& r : shown) r->setSelectedByOwner(r->index() == selected_);
  for (auto& r : shown) {
    r->ownerSelectionChanged();
    r->validate();
  }
}

Point List::itemSize() const {
  return {layout_.itemWidth > 0 ? layout_.itemWidth : typical_.x,
          layout_.itemHeight > 0 ? layout_.itemHeight : typical_.y};
}

float List::itemPitch() const {
  const ListLayout l = resolvedLayout();
  const Point s = itemSize();
  return (l.type == ListLayoutType::Horizontal ? s.x : s.y) + l.gap;
}

int List::columnsFor(const ListLayout& l) const {
  if (l.type != ListLayoutType::Tiled) return 1;
  if (l.columns > 0) return l.columns;
  const float step = itemSize().x + l.columnGap;
  if (step <= 0) return 1;
  // One gap is added because n columns have only n - 1 gaps. Width 340 with paddings of 10, items
  // of 100 and a gap of 10 gives 330 / 110 = 3 columns; without the extra gap it would be 2.
  const float room = controlWidth() - l.paddingLeft - l.paddingRight + l.columnGap;
  return std::max(1, static_cast<int>(std::floor(room / step)));
}

Point List::positionOf(const ListLayout& l, int index) const {
  const Point s = itemSize();
  switch (l.type) {
    case ListLayoutType::Vertical:
      return {l.paddingLeft, l.paddingTop + index * (s.y + l.gap)};
    case ListLayoutType::Horizontal:
      return {l.paddingLeft + index * (s.x + l.gap), l.paddingTop};
    case ListLayoutType::Tiled: {
      const int cols = columnsFor(l);
      // With 3 columns, index 7 lands in column 1 of row 2, both counted from 0.
      return {l.paddingLeft + (index % cols) * (s.x + l.columnGap), l.paddingTop + (index / cols) * (s.y + l.gap)};
    }
  }
  return {};
}

float List::scrollPositionOf(int index) const {
  if (index <= 0) return 0;
  const ListLayout l = resolvedLayout();
  const int row = index / columnsFor(l);
  // Leading padding is left out, so row 0 is at 0. Index 7 with 3 columns and a pitch of 50 gives
  // 100.
  return row * itemPitch();
}

void List::scrollToIndex(int index, double duration) {
  if (numItems() == 0) return;
  index = std::clamp(index, 0, numItems() - 1);
  const float p = scrollPositionOf(index);
  if (resolvedLayout().type == ListLayoutType::Horizontal)
    scrollToPosition(std::clamp(p, 0.0f, maxHorizontalScrollPosition()), verticalScrollPosition(), duration);
  else
    scrollToPosition(horizontalScrollPosition(), std::clamp(p, 0.0f, maxVerticalScrollPosition()), duration);
}

Point List::contentSize() const {
  const ListLayout l = resolvedLayout();
  const Point s = itemSize();
  const int n = numItems();
  const int cols = columnsFor(l);
  // Rounds up, so a part-filled row counts: 7 items in 3 columns make 9 / 3 = 3 rows.
  const int rows = (n + cols - 1) / cols;
  // Gaps count only between items: 3 of size 40 with a gap of 10 span 140.
  auto span = [](int count, float size, float gap) { return count > 0 ? count * size + (count - 1) * gap : 0.0f; };
  // Past the last row's box, at least what that row draws beyond it.
  const float bottom = n > 0 ? std::max(l.paddingBottom, rowVisual_.y - s.y) : l.paddingBottom;
  const float right = n > 0 ? std::max(l.paddingRight, rowVisual_.x - s.x) : l.paddingRight;
  switch (l.type) {
    case ListLayoutType::Vertical:
      return {l.paddingLeft + s.x + l.paddingRight, l.paddingTop + span(n, s.y, l.gap) + bottom};
    case ListLayoutType::Horizontal:
      return {l.paddingLeft + span(n, s.x, l.gap) + right, l.paddingTop + s.y + l.paddingBottom};
    case ListLayoutType::Tiled:
      return {l.paddingLeft + span(std::min(n, cols), s.x, l.columnGap) + l.paddingRight,
              l.paddingTop + span(rows, s.y, l.gap) + bottom};
  }
  return {};
}

ItemRendererPtr List::makeRenderer() {
  if (!factory_) return nullptr;
  ItemRendererPtr r = factory_();
  if (!r) return nullptr;
  content()->addChild(r);
  return r;
}

void List::measureTypical() {
  if (typicalKnown_ || !factory_) return;
  ItemRendererPtr r = spare_.empty() ? makeRenderer() : spare_.back();
  if (!r) return;
  // A renderer made just to be measured is kept as a hidden spare, ready for the first row.
  if (spare_.empty()) {
    r->setVisible(false);
    spare_.push_back(r);
  }
  typical_ = {r->controlWidth(), r->controlHeight()};
  typicalKnown_ = true;
}

void List::assign(const ItemRendererPtr& r, int index, const ListLayout& l) {
  if (layout_.itemWidth > 0) r->setWidth(layout_.itemWidth);
  if (layout_.itemHeight > 0) r->setHeight(layout_.itemHeight);
  // Owner, index and data are set before validate, so commitData sees them together and runs at
  // most once. Assigning a row what it already has does not run it again.
  r->setOwner(this);
  r->setIndex(index);
  r->setData(data_[index]);
  r->setSelectedByOwner(index == selected_);
  const Point p = positionOf(l, index);
  r->setPosition(p.x, p.y);
  r->setVisible(true);
  r->validate();
}

void List::updateRenderers() {
  // A disposed list makes no more rows, even when its last scroll settles on the way out.
  if (updating_ || isDisposed()) return;
  if (!factory_) {
    discardRenderers();
    return;
  }
  // While this is set, nested calls to updateRenderers return at once.
  updating_ = true;
  measureTypical();
  const ListLayout l = resolvedLayout();
  const int n = numItems();
  const bool across = l.type == ListLayoutType::Horizontal;
  const float pos = across ? horizontalScrollPosition() : verticalScrollPosition();
  const float view = across ? controlWidth() : controlHeight();
  const float lead = across ? l.paddingLeft : l.paddingTop;
  const float pitch = itemPitch();
  const int cols = columnsFor(l);
  const int rows = (n + cols - 1) / cols;
  int first = 0, last = -1;
  if (n > 0) {
    if (pitch <= 0) {
      last = std::min(n, kRowsWithoutPitch) - 1;
    } else {
      // One row more on each side: rows that draw past their own box still show while entering.
      const int firstRow = std::clamp(static_cast<int>(std::floor((pos - lead) / pitch)) - 1, 0, rows - 1);
      // At position 120 with a view of 200, pitch 50 and no padding, the rows are floor(2.4) - 1 =
      // 1 to floor(6.4) + 1 = 7. The clamp keeps both ends within the data.
      const int lastRow = std::clamp(static_cast<int>(std::floor((pos + view - lead) / pitch)) + 1, 0, rows - 1);
      first = firstRow * cols;
      last = std::min(n - 1, (lastRow + 1) * cols - 1);
    }
  }
  // Freeing comes before filling, so the loop below can reuse these renderers instead of making
  // new ones.
  for (auto it = active_.begin(); it != active_.end();) {
    if (it->first < first || it->first > last) {
      it->second->setVisible(false);
      spare_.push_back(it->second);
      it = active_.erase(it);
    } else {
      ++it;
    }
  }
  for (int i = first; i <= last; ++i) {
    auto it = active_.find(i);
    ItemRendererPtr r;
    if (it != active_.end()) {
      r = it->second;
    } else {
      if (!spare_.empty()) {
        r = spare_.back();
        spare_.pop_back();
      } else {
        r = makeRenderer();
      }
      // Without a renderer from the factory, the remaining indices stay unshown.
      if (!r) break;
      active_[i] = r;
    }
    assign(r, i, l);
  }
  updating_ = false;
}

std::vector<ItemRendererPtr> List::visibleRenderers() const {
  std::vector<ItemRendererPtr> out;
  out.reserve(active_.size());
  for (auto& [i, r] : active_) out.push_back(r);
  return out;
}

ItemRendererPtr List::rendererFor(int index) const {
  auto it = active_.find(index);
  return it == active_.end() ? nullptr : it->second;
}

void List::refreshRenderers() {
  for (auto& r : visibleRenderers()) {
    // Set directly, because setData with an equal row would change nothing and skip commitData.
    r->dataDirty_ = true;
    r->validate();
  }
}

void List::discardRenderers() {
  std::vector<ItemRendererPtr> all;
  for (auto& [i, r] : active_) all.push_back(r);
  for (auto& r : spare_) all.push_back(r);
  // Both containers are emptied before removal starts, so code that runs during it finds no
  // renderer still listed.
  active_.clear();
  spare_.clear();
  for (auto& r : all) {
    r->owner_ = nullptr;
    r->removeFromParent(true);
  }
}

void List::scrolled() {
  updateRenderers();
  // Hooks run after the rows are reassigned, over a copy, so a hook may scroll again without
  // upsetting the loop.
  for (auto& r : visibleRenderers()) r->ownerScrolled();
}

void List::sizeChanged() {
  ScrollContainer::sizeChanged();
  updateRenderers();
}

void List::dispose() {
  // Renderers are unlinked and forgotten before the base disposes, so one held elsewhere no longer
  // reaches this list.
  for (auto& [i, r] : active_) r->owner_ = nullptr;
  for (auto& r : spare_) r->owner_ = nullptr;
  active_.clear();
  spare_.clear();
  ScrollContainer::dispose();
}

}  // namespace engine
