#pragma once
// A list for wheel pickers: a column that always comes to rest with one row in the middle of the
// viewport, and whose selected index is that row. Paddings above and below are set so that the
// first and the last row can reach the middle; a tap on a row turns the wheel to it. Setting the
// selected index turns the wheel there at once.

#include <memory>

#include "engine/ui/List.h"

namespace engine {

class WheelList : public List {
 public:
  WheelList();
  static std::shared_ptr<WheelList> create() { return std::make_shared<WheelList>(); }

  // An index out of range is ignored: a wheel with rows always has one chosen.
  void setSelectedIndex(int index) override;
  // The row in the middle now (the selection follows when the wheel comes to rest).
  int centredIndex() const;
  float pageHeight() const override;

 protected:
  ListLayout resolvedLayout() const override;
  void dataChanged() override;
  void rendererSelectionChanged(ItemRenderer& renderer) override;
  void scrollCompleted() override;
  void sizeChanged() override;

 private:
  void followCentre();
};

using WheelListPtr = std::shared_ptr<WheelList>;

}  // namespace engine
