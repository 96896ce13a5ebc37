#include "engine/ui/ItemRenderer.h"

#include "engine/ui/List.h"

namespace engine {

ItemRenderer::ItemRenderer() : tracker_(*this) {
  setFillsTouchArea(true);
  tracker_.onEnded = [this](const Touch&, bool, bool tap) {
    if (tap) tapped();
  };
}

ItemRenderer::~ItemRenderer() = default;

void ItemRenderer::setData(const nlohmann::json& data) {
  if (data_ == data) return;
  data_ = data;
  dataDirty_ = true;
  markSubtreeDirty();  // drawn anew, so that the next draw refreshes the row
}

void ItemRenderer::setIndex(int index) {
  if (index_ == index) return;
  index_ = index;
  dataDirty_ = true;
  markSubtreeDirty();  // drawn anew, so that the next draw refreshes the row
}

void ItemRenderer::setOwner(List* owner) {
  if (owner_ == owner) return;
  owner_ = owner;
  dataDirty_ = true;
  markSubtreeDirty();  // drawn anew, so that the next draw refreshes the row
}

void ItemRenderer::setSelected(bool selected) {
  if (selected_ == selected) return;
  selected_ = selected;
  layoutDirty_ = true;
  markSubtreeDirty();
  if (owner_) owner_->rendererSelectionChanged(*this);
}

void ItemRenderer::setSelectedByOwner(bool selected) {
  if (selected_ == selected) return;
  selected_ = selected;
  layoutDirty_ = true;
  markSubtreeDirty();
}

void ItemRenderer::validate() {
  if (!initialized_) {
    initialized_ = true;
    initialize();
  }
  const bool any = dataDirty_ || layoutDirty_;
  if (dataDirty_) {
    dataDirty_ = false;
    commitData();
  }
  if (any) {
    layoutDirty_ = false;
    layoutItem();
  }
}

void ItemRenderer::render(Painter& painter, const Matrix& toStage, float alpha) {
  validate();
  Control::render(painter, toStage, alpha);
}

void ItemRenderer::tapped() {
  if (owner_ && owner_->isSelectable()) setSelected(true);
}

}  // namespace engine
