#pragma once
// The login-day packs popup: the packs not yet taken, in day order, over a dark veil; it pops in
// from its centre and shrinks away when closed.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "application/view/ui/components/PopupPanelView.h"
#include "application/view/ui/components/activity/PackList.h"
#include "engine/signal/Connection.h"
#include "system/utils/tcontrol/TButton.h"
#include "system/utils/tcontrol/TList.h"
#include "system/utils/tcontrol/TPanel.h"

namespace dorvane {

class DailyLogListPopuoView : public PopupPanelView<BaseMediator> {
 public:
  DailyLogListPopuoView(std::string name, std::weak_ptr<BaseMediator> host, std::optional<Payload> data = std::nullopt);

  void close();

  // The list from the packs not taken; an emptied list shows empty.
  void refresh();
  const TListPtr& list() const { return packs_.list(); }

 private:
  void build() override;
  void clearPanel() override;

  PackList packs_;
  TButtonPtr close_;
};

}  // namespace dorvane
