#pragma once
// The start view of the login scene, which no screen opens: its "rechangeAndLogin_panel" leads to
// the login view; its other controls have no behaviour.

#include <functional>
#include <string>
#include <vector>

#include "application/view/BaseMediator.h"
#include "application/view/ui/components/login/EntryViewSupport.h"
#include "engine/signal/Connection.h"
#include "system/utils/tcontrol/TPanel.h"

namespace dorvane {

class LoginInitPopuoView : public BaseMediator {
 public:
  explicit LoginInitPopuoView(std::function<void()> closeFun = nullptr);

  void delPanel() override;

  const TPanelPtr& panel() const { return panel_; }
  const std::vector<std::string>& missingControls() const { return ui_.missingControls(); }

 private:
  void build();
  void backToLogin();

  std::function<void()> closeFun_;
  EntryViewSupport ui_{"loginInit"};
  TPanelPtr panel_;
  bool built_ = false, closed_ = false;
  std::vector<engine::Connection> conns_;
  engine::Connection added_;
};

}  // namespace dorvane
