#pragma once
// The help list: one picture row per topic of the help table, in file order. It scrolls only
// when the topics do not fit.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "application/view/ui/components/PopupPanelView.h"
#include "engine/signal/Connection.h"
#include "system/utils/tcontrol/TList.h"
#include "system/utils/tcontrol/TPanel.h"

namespace dorvane {

class HelpListPopuoView : public PopupPanelView<BaseMediator> {
 public:
  static constexpr float kTopHeight = 99;
  static constexpr float kBgTop = 84.6f;
  static constexpr float kBarHeight = 130;

  HelpListPopuoView(std::string name, std::weak_ptr<BaseMediator> host, std::optional<Payload> data = std::nullopt);


  const TListPtr& list() const { return list_; }

 private:
  void build() override;
  void clearPanel() override;

  TListPtr list_;
};

}  // namespace dorvane
