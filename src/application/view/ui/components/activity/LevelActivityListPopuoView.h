#pragma once
// The level packs panel: the packs not yet taken, lowest level first. Its list refresh sits in
// the refresh slot the login packs share; the slot holds the panel weakly, so a refresh after
// the panel closed reaches nothing.

#include <memory>
#include <string>
#include <vector>

#include "application/view/ui/components/FeatureSubView.h"
#include "application/view/ui/components/activity/PackList.h"
#include "application/view/ui/components/login/EntryViewSupport.h"
#include "system/utils/tcontrol/TList.h"
#include "system/utils/tcontrol/TPanel.h"

namespace dorvane {

class LevelActivityListPopuoView : public FeatureSubView {
 public:
  static constexpr float kAboveBar = 10;

  // args: "panelName", "activity".
  LevelActivityListPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host, const Payload& args);

  void delPanel() override;
  void initCommon() override {}
  // Fits the list down to 10 points above the bottom bar.
  void initLevel() override;
  void close() override {}
  std::string shortName() const override { return "LevelActivityListPopuoView"; }

  // The list from the packs not taken; an emptied list shows empty.
  void refresh();
  const TListPtr& list() const { return packs_.list(); }
  const std::vector<std::string>& missingControls() const { return ui_.missingControls(); }

 private:
  void build();

  EntryViewSupport ui_{"levelActivity"};
  TPanelPtr panel_;
  PackList packs_;
  bool closed_ = false;
};

}  // namespace dorvane
