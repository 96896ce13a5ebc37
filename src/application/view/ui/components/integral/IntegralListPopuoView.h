#pragma once
// The points shop: two tabs (cards, equipment) of points goods from the goods table, each cell
// with its cost and an exchange button, and the player's points. No request at opening.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "application/view/ui/components/PopupPanelView.h"
#include "engine/signal/Connection.h"
#include "system/utils/tcontrol/TButton.h"
#include "system/utils/tcontrol/TList.h"
#include "system/utils/tcontrol/TPanel.h"
#include "system/utils/tcontrol/TTabBar.h"
#include "system/utils/tcontrol/TText.h"

namespace dorvane {

class IntegralListPopuoView : public PopupPanelView<BaseMediator> {
 public:
  static constexpr const char* kGroup = "IntegralShop";
  static constexpr int kColumns = 3;

  IntegralListPopuoView(std::string name, std::weak_ptr<BaseMediator> host,
                        std::optional<Payload> data = std::nullopt);

  // Tab 0 the cards (goods type 6), 1 the equipment (7); a type with nothing on sale keeps the
  // rows shown.
  void selectTab(int tab);
  void showPoints();
  // Every cell again, after an exchange.
  void redrawCells();
  void close();

  const TListPtr& list() const { return list_; }
  const TTabBarPtr& tabBar() const { return tabs_; }
  const std::vector<int>& shownGoods() const { return shown_; }

 private:
  void build() override;
  void clearPanel() override;

  TListPtr list_;
  TTabBarPtr tabs_;
  TTextPtr points_;
  TButtonPtr close_;
  std::vector<int> shown_;
};

}  // namespace dorvane
