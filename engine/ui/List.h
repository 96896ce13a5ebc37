#pragma once
// A scrolling list of items drawn by item renderers. The data provider is a vector of
// nlohmann::json rows (screens keep their records' fields there; an item that is not plain data is
// referred to by a key in its row). Renderers come from a factory and are recycled: only the rows
// in view, plus one on each side, have a renderer, and scrolling hands the same renderers new rows.
// Items are placed by a ListLayout: a column, a row, or tiles. A tap on a row selects it unless the
// touch became a scroll.

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ui/ItemRenderer.h"
#include "engine/ui/ListLayout.h"
#include "engine/ui/ScrollContainer.h"

namespace engine {

class List : public ScrollContainer {
 public:
  using RendererFactory = std::function<ItemRendererPtr()>;

  List();
  ~List() override;
  static std::shared_ptr<List> create() { return std::make_shared<List>(); }

  // Replacing the data clears the selection.
  void setData(std::vector<nlohmann::json> rows);
  const std::vector<nlohmann::json>& data() const { return data_; }
  int numItems() const { return static_cast<int>(data_.size()); }
  // A null value for an index out of range.
  const nlohmann::json& itemAt(int index) const;
  void setItemAt(int index, nlohmann::json row);
  void addItem(nlohmann::json row);
  void addItemAt(int index, nlohmann::json row);
  void removeItemAt(int index);

  // Changing the factory discards the renderers made so far.
  void setItemRendererFactory(RendererFactory factory);
  const ListLayout& layout() const { return layout_; }
  void setLayout(const ListLayout& layout);
  // The size a row draws at. A row may measure less than it draws (rows that measure zero draw
  // their whole visual past their box); the end of the content then leaves room for the last
  // row's visual whatever the trailing padding, so that row can be scrolled whole into view.
  void setRowVisualSize(Point size);
  Point rowVisualSize() const { return rowVisual_; }

  int selectedIndex() const { return selected_; }
  // -1 or an index out of range clears the selection.
  virtual void setSelectedIndex(int index);
  // A null value when nothing is selected.
  const nlohmann::json& selectedItem() const { return itemAt(selected_); }
  bool isSelectable() const { return selectable_; }
  void setSelectable(bool v);

  // Distance between consecutive rows (or tile rows) along the scroll direction.
  float itemPitch() const;
  // The scroll position that brings the item to where the first item is at position 0.
  float scrollPositionOf(int index) const;
  // Scrolls the item into that place, at once or eased over the duration; clamped to the range.
  void scrollToIndex(int index, double duration = 0);

  // Renderers made and kept, in view or spare.
  int numRenderers() const { return static_cast<int>(active_.size() + spare_.size()); }
  // The renderers in view, in item order.
  std::vector<ItemRendererPtr> visibleRenderers() const;
  // The renderer showing the item, or null when it is out of view.
  ItemRendererPtr rendererFor(int index) const;
  // Runs commitData of every renderer in view again (their rows read outside state).
  void refreshRenderers();

  // The new selected index; Event::CHANGE is dispatched too.
  Signal<int> changeSignal;

  void dispose() override;

 protected:
  Point contentSize() const override;
  void scrolled() override;
  void sizeChanged() override;
  // The layout in force; variants adjust the one they were given.
  virtual ListLayout resolvedLayout() const { return layout_; }
  // After the data changed (replaced, or items added or removed).
  virtual void dataChanged() {}
  // A renderer's selection changed by a tap or by the renderer's own code.
  virtual void rendererSelectionChanged(ItemRenderer& renderer);
  // Sets every renderer in view to the list's own selection.
  void syncSelection();
  // Size of one item (the layout's, else the first renderer's).
  Point itemSize() const;
  // Lays the renderers out again and refreshes what is in view.
  void updateRenderers();

 private:
  friend class ItemRenderer;
  int columnsFor(const ListLayout& l) const;
  Point positionOf(const ListLayout& l, int index) const;
  ItemRendererPtr makeRenderer();
  void measureTypical();
  void assign(const ItemRendererPtr& r, int index, const ListLayout& l);
  void discardRenderers();
  void itemsChanged();

  std::vector<nlohmann::json> data_;
  RendererFactory factory_;
  ListLayout layout_;
  std::map<int, ItemRendererPtr> active_;
  std::vector<ItemRendererPtr> spare_;
  Point typical_;
  Point rowVisual_;
  bool typicalKnown_ = false;
  int selected_ = -1;
  bool selectable_ = true;
  bool updating_ = false;
};

using ListPtr = std::shared_ptr<List>;

}  // namespace engine
