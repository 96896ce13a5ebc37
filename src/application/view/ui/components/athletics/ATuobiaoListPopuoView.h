#pragma once
// The own-cart list of the athletics scene: the player's carts on the road with their countdowns,
// and the buttons to take a new cart on, to ask again and to open the escort reports.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "application/view/ui/components/FeatureSubView.h"
#include "application/view/ui/components/athletics/ATuoBiaoListItemView.h"
#include "application/view/ui/components/login/EntryViewSupport.h"
#include "engine/signal/Connection.h"
#include "system/utils/tcontrol/TButton.h"
#include "system/utils/tcontrol/TList.h"
#include "system/utils/tcontrol/TPanel.h"

namespace dorvane {

class ATuobiaoListPopuoView : public FeatureSubView {
 public:
  // args: "close", the scene's close function, kept and never called.
  ATuobiaoListPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host, const Payload& args);

  void updataInfo();
  void delPanel() override;
  void initCommon() override {}
  void initLevel() override {}
  void close() override {}
  std::string shortName() const override { return "ATuobiaoListPopuoView"; }

  bool closed() const { return closed_; }
  const TListPtr& list() const { return list_; }
  const std::vector<std::string>& missingControls() const { return ui_.missingControls(); }

 private:
  void build();
  void leaveFor(const char* name);

  std::function<void()> delFun_;
  EntryViewSupport ui_{"escortCarts"};
  TPanelPtr panel_;
  TListPtr list_;
  TButtonPtr accept_, refresh_, report_;
  std::vector<std::weak_ptr<ATuoBiaoListItemView>> rows_;
  int fills_ = 0;
  bool built_ = false, closed_ = false;
  std::vector<engine::Connection> conns_;
  engine::Connection added_;
};

}  // namespace dorvane
