#pragma once
// A row of the contents preview: the item's icon, its name in its colour, the count (props in
// units of ten thousand, "5万") and its description.

#include <string>

#include "application/view/ui/common/GoodsView.h"
#include "system/utils/tcontrol/BasicItemRenderer.h"
#include "system/utils/tcontrol/TText.h"

namespace dorvane {

class ShopPreviewListItemClass : public BasicItemRenderer {
 public:
  static constexpr float kIconX = 20;
  static constexpr float kIconY = 20;

  explicit ShopPreviewListItemClass(pugi::xml_node panelXml = {});

  void commitData() override;

  // A prop count in units of ten thousand, in its shortest form: 50000 "5万", 100 "0.01万".
  static std::string tenThousands(long long count);

  const GoodsViewPtr& icon() const { return icon_; }
  TTextPtr text(const std::string& name) const;

 protected:
  void showPanel() override;

 private:
  TTextPtr nameTxt_, numTxt_, depictTxt_;
  GoodsViewPtr icon_;
};

}  // namespace dorvane
