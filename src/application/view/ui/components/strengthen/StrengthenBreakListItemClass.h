#pragma once
// The breakthrough screen's one cell: the hero's small icon in the frame and the count of spares
// over the count needed, green when there are enough and red otherwise. The row's data is
// {"type", "icon", "currtNum", "num"}.

#include <memory>

#include "engine/display/Image.h"
#include "system/utils/tcontrol/BasicItemRenderer.h"
#include "system/utils/tcontrol/TImage.h"
#include "system/utils/tcontrol/TText.h"

namespace dorvane {

class StrengthenBreakListItemClass : public BasicItemRenderer {
 public:
  static constexpr std::uint32_t kEnough = 0x009900;
  static constexpr std::uint32_t kShort = 0xFF0000;

  explicit StrengthenBreakListItemClass(pugi::xml_node panelXml = {});
  ~StrengthenBreakListItemClass() override;

  void commitData() override;
  void dispose() override;

  std::string countText() const { return num_ ? num_->text() : ""; }
  std::uint32_t countColor() const;

 protected:
  void showPanel() override;

 private:
  TImagePtr frame_;
  TTextPtr num_;
  engine::ImagePtr icon_;
  int load_ = 0;
};

}  // namespace dorvane
