#pragma once
// The handbook: every hero of one camp, or every piece of equipment of one type, from the game
// tables in one vertical list of star boxes (5 stars first); what the player does not own is grey.
// The owned indexes are taken once per opening, each when its kind is first shown.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "application/view/BaseMediator.h"
#include "application/view/ui/components/armedEquip/ArmedEquipBoxView.h"
#include "application/view/ui/components/login/EntryViewSupport.h"
#include "engine/signal/Connection.h"
#include "system/utils/tcontrol/TButton.h"
#include "system/utils/tcontrol/TPanel.h"
#include "system/utils/tcontrol/TScrollContainer.h"
#include "system/utils/tcontrol/TTabBar.h"

namespace dorvane {

class ArmedEquipListPopuoView : public BaseMediator {
 public:
  static constexpr float kBoxGap = 20;

  ArmedEquipListPopuoView(std::string name, std::weak_ptr<BaseMediator> host, std::optional<Payload> data = std::nullopt);

  void delPanel() override;

  void selectBook(int tab);
  void selectCamp(int camp);
  void selectType(int type);
  void goBack();

  const std::vector<ArmedEquipBoxViewPtr>& boxes() const { return boxes_; }
  const TScrollContainerPtr& scroll() const { return rank_; }
  const TTabBarPtr& bookTabs() const { return book_; }
  const TTabBarPtr& campTabs() const { return armed_; }
  const TTabBarPtr& typeTabs() const { return equip_; }
  int heroIndexTakes() const { return heroTakes_; }
  int equipIndexTakes() const { return equipTakes_; }
  const std::vector<std::string>& missingControls() const { return ui_.missingControls(); }

 private:
  void build();
  void fill(const std::vector<ArmedEquipView::Item>& entries, const std::optional<ArmedEquipView::ItemDic>& dic);
  void clearBoxes();

  EntryViewSupport ui_{"handbook"};
  TPanelPtr panel_;
  TScrollContainerPtr rank_;
  TTabBarPtr book_, armed_, equip_;
  TButtonPtr return_;
  std::optional<ArmedEquipView::ItemDic> armedDic_, equipDic_;
  std::vector<ArmedEquipBoxViewPtr> boxes_;
  float lenH_ = -kBoxGap;
  int heroTakes_ = 0, equipTakes_ = 0;
  bool built_ = false, closed_ = false;
  std::vector<engine::Connection> conns_;
  engine::Connection added_;
};

}  // namespace dorvane
