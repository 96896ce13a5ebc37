#pragma once
// One row of the sell screen: the entry's head, name, level over cap, stars and price, and the
// toggle that picks it into the screen's selection. The row's data is {"id": owned id}; whether
// it is a hero or a piece of equipment is the row's kind.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "application/model/CDataModel.h"
#include "engine/signal/Connection.h"
#include "system/utils/tcontrol/BasicItemRenderer.h"
#include "system/utils/tcontrol/TButton.h"
#include "system/utils/tcontrol/TPanel.h"
#include "system/utils/tcontrol/TText.h"

namespace dorvane {

class CommonView;

class SellListItemClass : public BasicItemRenderer {
 public:
  static constexpr float kStarScale = 0.7f;

  // equip: the row holds equipment, not a hero.
  SellListItemClass(pugi::xml_node panelXml, bool equip);
  ~SellListItemClass() override;

  // The screen's selection, shared with every row, and its redraw of the totals.
  std::shared_ptr<CDataModel::CopyList> selectArr;
  std::function<void()> delectItem;

  std::shared_ptr<BaseCardObject> entry() const;
  bool picked() const;
  // The toggle's trigger.
  void tapSelect();
  std::string text(const char* name) const;

  void commitData() override;
  void dispose() override;

 protected:
  void showPanel() override;

 private:
  bool equip_ = false;
  TPanelPtr headPanel_, stars_;
  TTextPtr name_, level_, money_;
  TButtonPtr select_;
  std::shared_ptr<CommonView> head_;
  std::vector<engine::Connection> conns_;
};

}  // namespace dorvane
