#pragma once
// The login-day packs popup: the packs not yet taken, in day order, over a dark veil; it pops in
// from its centre and shrinks away when closed.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "application/view/BaseMediator.h"
#include "application/view/ui/components/login/EntryViewSupport.h"
#include "engine/display/Quad.h"
#include "engine/signal/Connection.h"
#include "system/utils/tcontrol/TButton.h"
#include "system/utils/tcontrol/TList.h"
#include "system/utils/tcontrol/TPanel.h"

namespace dorvane {

class DailyLogListPopuoView : public BaseMediator {
 public:
  DailyLogListPopuoView(std::string name, std::weak_ptr<BaseMediator> host, std::optional<Payload> data = std::nullopt);

  void loadTextureComplete() override;
  void delPanel() override;
  void close();

  // The list from the packs not taken; an emptied list shows empty.
  void refresh();
  const TListPtr& list() const { return list_; }
  const TPanelPtr& panel() const { return panel_; }
  bool closed() const { return closed_; }
  const std::vector<std::string>& missingControls() const { return ui_.missingControls(); }

 private:
  void build();

  EntryViewSupport ui_{"dailyLog"};
  std::shared_ptr<engine::Quad> shade_;
  TPanelPtr panel_;
  TListPtr list_;
  TButtonPtr close_;
  bool built_ = false, closed_ = false, closing_ = false;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  std::vector<engine::Connection> conns_;
  engine::Connection added_;
};

}  // namespace dorvane
