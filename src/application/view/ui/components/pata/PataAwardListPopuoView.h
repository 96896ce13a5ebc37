#pragma once
// The tower's level rewards: every level with a one-time reward, opened at the first one not yet
// claimed. A row refreshes itself after its own claim; nothing else refreshes the list.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "application/view/BaseMediator.h"
#include "application/view/ui/components/login/EntryViewSupport.h"
#include "engine/display/Quad.h"
#include "engine/signal/Connection.h"
#include "system/utils/tcontrol/TList.h"
#include "system/utils/tcontrol/TPanel.h"

namespace dorvane {

class PataAwardListPopuoView : public BaseMediator {
 public:
  static constexpr float kShade = 0.6f;

  PataAwardListPopuoView(std::string name, std::weak_ptr<BaseMediator> host, std::optional<Payload> data = std::nullopt);

  void delPanel() override;
  // Pops out, then goes.
  void close();

  const TPanelPtr& panel() const { return panel_; }
  const TListPtr& list() const { return list_; }
  const std::vector<std::string>& missingControls() const { return ui_.missingControls(); }

 private:
  void build();

  EntryViewSupport ui_{"towerRewards"};
  std::shared_ptr<engine::Quad> shade_;
  TPanelPtr panel_;
  TListPtr list_;
  bool built_ = false, closed_ = false, closing_ = false;
  std::vector<engine::Connection> conns_;
  engine::Connection added_;
};

}  // namespace dorvane
