#pragma once
// The tower's level rewards: every level with a one-time reward, opened at the first one not yet
// claimed. A row refreshes itself after its own claim; nothing else refreshes the list.

#include <memory>
#include <optional>
#include <string>

#include "application/view/ui/components/PopupPanelView.h"
#include "system/utils/tcontrol/TList.h"

namespace dorvane {

class PataAwardListPopuoView : public PopupPanelView<BaseMediator> {
 public:
  PataAwardListPopuoView(std::string name, std::weak_ptr<BaseMediator> host, std::optional<Payload> data = std::nullopt);

  // Pops out, then goes.
  void close();

  const TListPtr& list() const { return list_; }

 private:
  void build() override;
  void clearPanel() override;

  TListPtr list_;
};

}  // namespace dorvane
