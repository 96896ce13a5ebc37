#pragma once
// The arena hub, the athletics scene's first screen: five entries in one list (free duels, the
// rank challenge, the tower, raids and own carts), each with its lowest level and an open or
// coming-soon status. It builds itself at once, listens to nothing and sends no request.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "application/view/ui/components/FeatureSubView.h"
#include "application/view/ui/components/login/EntryViewSupport.h"
#include "system/utils/tcontrol/TList.h"
#include "system/utils/tcontrol/TPanel.h"

namespace dorvane {

class AthleticsNavigateView : public FeatureSubView {
 public:
  // args: "close", the scene's close function, kept and never called.
  AthleticsNavigateView(const std::string& name, std::weak_ptr<BaseMediator> host, const Payload& args);

  // The entries in list order: {id, CEvent, status, level}.
  static const std::vector<nlohmann::json>& contestBtnArr();

  // Nothing: the scene removes and disposes the hub's display objects.
  void delPanel() override {}
  void initCommon() override {}
  void initLevel() override {}
  void close() override {}
  std::string shortName() const override { return "AthleticsNavigateView"; }

  const TPanelPtr& panel() const { return panel_; }
  const TListPtr& list() const { return list_; }
  const std::function<void()>& delFun() const { return delFun_; }
  const std::vector<std::string>& missingControls() const { return ui_.missingControls(); }

 private:
  std::function<void()> delFun_;
  EntryViewSupport ui_{"athleticsNavigate"};
  TPanelPtr panel_;
  TListPtr list_;
};

}  // namespace dorvane
