#pragma once
// The VIP level preview: every level of the VIP table with the recharged total it needs.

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

class VipPreviewListPopuoView : public PopupPanelView<BaseMediator> {
 public:
  static constexpr const char* kGroup = "vipUi";
  static constexpr float kRowHeight = 41;

  VipPreviewListPopuoView(std::string name, std::weak_ptr<BaseMediator> host,
                          std::optional<Payload> data = std::nullopt);

  void close();

  const TListPtr& list() const { return list_; }

 private:
  void build() override;
  void clearPanel() override;
  void giveTexturesBack() override;

  TListPtr list_;
  TButtonPtr close_;
};

}  // namespace dorvane
