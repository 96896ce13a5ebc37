#pragma once
// The sign-in list: one row per day not yet claimed, in table order, each with its rewards and a
// claim button that only a claimable day enables. Opened by name from the hall; no request at
// opening. While open, the sign-in proxy's refresh slot points at this list.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "application/view/ui/components/PopupPanelView.h"
#include "engine/signal/Connection.h"
#include "system/utils/tcontrol/TButton.h"
#include "system/utils/tcontrol/TList.h"
#include "system/utils/tcontrol/TPanel.h"

namespace dorvane {

class SigninListPopuoView : public PopupPanelView<BaseMediator> {
 public:
  static constexpr const char* kGroup = "suitUi";

  SigninListPopuoView(std::string name, std::weak_ptr<BaseMediator> host, std::optional<Payload> data = std::nullopt);

  // Shows exactly the days getSigninList gives.
  void refresh();
  // Pops out, then closes.
  void close();

  const TListPtr& list() const { return list_; }
  // The login days listed, top to bottom.
  const std::vector<int>& shownDays() const { return shown_; }

 private:
  void build() override;
  void clearPanel() override;

  TListPtr list_;
  TButtonPtr close_;
  std::vector<int> shown_;
};

}  // namespace dorvane
