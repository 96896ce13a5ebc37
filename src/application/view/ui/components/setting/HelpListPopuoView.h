#pragma once
// The help list: one picture row per topic of the help table, in file order. It scrolls only
// when the topics do not fit.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "application/view/BaseMediator.h"
#include "application/view/ui/components/login/EntryViewSupport.h"
#include "engine/signal/Connection.h"
#include "system/utils/tcontrol/TList.h"
#include "system/utils/tcontrol/TPanel.h"

namespace dorvane {

class HelpListPopuoView : public BaseMediator {
 public:
  static constexpr float kTopHeight = 99;
  static constexpr float kBgTop = 84.6f;
  static constexpr float kBarHeight = 130;

  HelpListPopuoView(std::string name, std::weak_ptr<BaseMediator> host, std::optional<Payload> data = std::nullopt);

  void delPanel() override;

  const TListPtr& list() const { return list_; }
  const std::vector<std::string>& missingControls() const { return ui_.missingControls(); }

 private:
  void build();

  EntryViewSupport ui_{"helpList"};
  TPanelPtr panel_;
  TListPtr list_;
  bool built_ = false, closed_ = false;
  engine::Connection added_;
};

}  // namespace dorvane
