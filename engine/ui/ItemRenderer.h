#pragma once
// A row of a List. The list makes only as many renderers as it shows and hands them new items as it
// scrolls, so a renderer builds its look once (initialize) and refreshes it for each item
// (commitData), removing first what it built for the previous item. Setting data, index or owner to
// the value it already has changes nothing; a change makes commitData run once, before the next
// drawing. A renderer measures its explicit size (zero unless set), which the list's layout may use
// as the item size.

#include <memory>

#include <nlohmann/json.hpp>

#include "engine/ui/Control.h"
#include "engine/ui/TapTracker.h"

namespace engine {

class List;

class ItemRenderer : public Control {
 public:
  ItemRenderer();
  ~ItemRenderer() override;

  const nlohmann::json& data() const { return data_; }
  void setData(const nlohmann::json& data);
  // The item's position in the list's data; -1 when the renderer shows none.
  int index() const { return index_; }
  void setIndex(int index);
  // The list showing the renderer; the list owns it, never the other way round.
  List* owner() const { return owner_; }
  void setOwner(List* owner);
  bool isSelected() const { return selected_; }
  // Tells the owner, which takes its selected index from it.
  void setSelected(bool selected);

  // Runs initialize once, commitData when data, index or owner changed, then layoutItem.
  void validate();
  // Refreshes the look for the item (the base does nothing).
  virtual void commitData() {}

  void render(Painter& painter, const Matrix& toStage, float alpha) override;

 protected:
  // Once, before the first commitData: build the parts every item shows.
  virtual void initialize() {}
  // After commitData, and after a change of selection.
  virtual void layoutItem() {}
  // The owner list scrolled, or its selection changed.
  virtual void ownerScrolled() {}
  virtual void ownerSelectionChanged() {}
  // A tap that no scroll took over; the base selects the row when its list allows selection.
  virtual void tapped();

 private:
  friend class List;
  // The list's own selection, set without reporting back.
  void setSelectedByOwner(bool selected);
  nlohmann::json data_;
  int index_ = -1;
  List* owner_ = nullptr;
  bool selected_ = false;
  bool initialized_ = false;
  bool dataDirty_ = true;
  bool layoutDirty_ = true;
  TapTracker tracker_;
};

using ItemRendererPtr = std::shared_ptr<ItemRenderer>;

}  // namespace engine
