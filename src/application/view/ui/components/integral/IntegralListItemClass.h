#pragma once
// One goods of the points shop: its cost in points, what it gives (the first entry of its item
// string) and the exchange button, whose look tells whether the points reach the cost. The
// row's data is {"goodsId"}.

#include <cstdint>
#include <functional>
#include <memory>

#include "application/view/ui/common/AwardView.h"
#include "application/vo/object/GoodsObject.h"
#include "engine/signal/Connection.h"
#include "system/utils/tcontrol/BasicItemRenderer.h"
#include "system/utils/tcontrol/TButton.h"
#include "system/utils/tcontrol/TPanel.h"
#include "system/utils/tcontrol/TText.h"

namespace dorvane {

class IntegralListItemClass : public BasicItemRenderer {
 public:
  static constexpr float kCellWidth = 195;
  static constexpr float kCellHeight = 235;

  IntegralListItemClass(pugi::xml_node panelXml, std::function<void()> redrawAll);

  void commitData() override;
  void dispose() override;
  // Cost, award and button look again (after an exchange changed the points).
  void redraw();
  void exchange();

  const GoodsPtr& goods() const { return goods_; }
  std::int64_t cost() const { return goods_ ? goods_->effectivePrice() : 0; }
  // The up look: the points reach the cost.
  bool affordable() const;
  const TButtonPtr& exchangeButton() const { return btn_; }
  const AwardViewPtr& award() const { return award_; }

 protected:
  void showPanel() override;

 private:
  std::function<void()> redrawAll_;
  GoodsPtr goods_;
  TTextPtr cost_;
  TPanelPtr box_;
  TButtonPtr btn_;
  AwardViewPtr award_;
  engine::Connection tap_;
};

}  // namespace dorvane
