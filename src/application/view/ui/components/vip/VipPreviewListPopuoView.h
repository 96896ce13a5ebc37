#pragma once
// The VIP level preview: every level of the VIP table with the recharged total it needs.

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

class VipPreviewListPopuoView : public BaseMediator {
 public:
  static constexpr const char* kGroup = "vipUi";
  static constexpr float kRowHeight = 41;

  VipPreviewListPopuoView(std::string name, std::weak_ptr<BaseMediator> host,
                          std::optional<Payload> data = std::nullopt);

  void loadTextureComplete() override;
  void delPanel() override;
  void close();

  const TListPtr& list() const { return list_; }
  bool closed() const { return closed_; }
  const std::vector<std::string>& missingControls() const { return ui_.missingControls(); }

 private:
  void build();
  // Closes and leaves the host's layer.
  void leaveHost();

  EntryViewSupport ui_{"vipPreview"};
  std::shared_ptr<engine::Quad> shade_;
  TPanelPtr panel_;
  TListPtr list_;
  TButtonPtr close_;
  bool built_ = false, closing_ = false, closed_ = false;
  std::vector<engine::Connection> conns_;
  engine::Connection added_;
};

}  // namespace dorvane
