#pragma once
// A row of the wheel picker: the item's picture under a nearly clear cover that makes the whole
// row take touches. A tap reports where it ended, but only when the finger moved at most 5 points,
// so a short drag of the wheel is not taken as a choice.

#include <functional>
#include <memory>

#include "engine/display/Quad.h"
#include "engine/ui/ItemRenderer.h"

namespace dorvane {

class TSortItemClass : public engine::ItemRenderer {
 public:
  // The item control of an id; the picker keeps the items, the list's rows hold only their ids.
  using ItemLookup = std::function<engine::DisplayObjectPtr(int id)>;

  TSortItemClass(float width, float height, ItemLookup lookup);
  ~TSortItemClass() override;

  void commitData() override;
  // The touch phases as the row sees them, at the given vertical stage position.
  void touchBegan(float stageY);
  void touchEnded(float stageY);

  int id() const;
  bool hasScrolled() const { return hasScrolled_; }

  std::function<void(int id, float y)> clickFun;
  float wwidth = 0, hheight = 0;

 protected:
  void ownerScrolled() override { hasScrolled_ = true; }

 private:
  void onTouch(engine::Event& e);

  ItemLookup lookup_;
  engine::DisplayObjectPtr item_;
  std::shared_ptr<engine::Quad> cover_;
  float startY_ = 0;
  bool hasScrolled_ = false;
  engine::Connection touchConn_;
};

using TSortItemClassPtr = std::shared_ptr<TSortItemClass>;

}  // namespace dorvane
