#pragma once
// One star's box of the handbook: the star row and the entries of that star, five to a row, each
// grey unless the owned index holds it. The box grows with its rows.

#include <memory>
#include <optional>
#include <vector>

#include "application/view/ui/components/armedEquip/ArmedEquipView.h"
#include "engine/display/Sprite.h"
#include "engine/signal/Connection.h"

namespace dorvane {

class ArmedEquipBoxView : public engine::Sprite {
 public:
  static constexpr int kPerRow = 5;
  static constexpr float kGap = 9;
  static constexpr float kInnerX = 25.85f, kInnerY = 40.75f;
  static constexpr float kBoxW = 642, kBoxH = 442, kInnerW = 592, kInnerH = 375;
  // The margin below the inner frame, as an integer.
  static constexpr int kBelow = static_cast<int>(kBoxH - kInnerY - kInnerH);

  // Builds its pieces when first displayed: display it before rank, itemDic and initView.
  ArmedEquipBoxView();

  void setRank(int rank);
  int rank() const { return rank_; }
  void setItemDic(std::optional<ArmedEquipView::ItemDic> dic) { itemDic_ = std::move(dic); }
  const std::optional<ArmedEquipView::ItemDic>& itemDic() const { return itemDic_; }
  void initView(const std::vector<ArmedEquipView::Item>& entries);
  void dispose() override;

  const std::vector<ArmedEquipViewPtr>& entries() const { return entries_; }
  int starCount() const;
  float boxHeight() const;

 private:
  void build();

  int rank_ = 0;
  std::optional<ArmedEquipView::ItemDic> itemDic_;
  engine::DisplayObjectPtr box_, inner_;
  std::shared_ptr<engine::Sprite> stars_, content_;
  std::vector<ArmedEquipViewPtr> entries_;
  bool built_ = false;
  engine::Connection added_;
};

using ArmedEquipBoxViewPtr = std::shared_ptr<ArmedEquipBoxView>;

}  // namespace dorvane
