#pragma once
// The avatar chooser: the gender's default head, then the head of every card of the card table.
// OK sends the chosen head when it differs from the player's and closes; choosing the current one
// says so and stays open. The chooser does not wait for the reply.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "application/view/ui/components/setting/SettingOverlayView.h"
#include "engine/signal/Connection.h"
#include "system/utils/tcontrol/TButton.h"
#include "system/utils/tcontrol/TList.h"
#include "system/utils/tcontrol/TPanel.h"

namespace dorvane {

class HeadListPopuoView : public SettingOverlayView {
 public:
  static constexpr const char* kSameText = "已经是该头像";
  static constexpr long long kMaleHead = 90000003;
  static constexpr long long kFemaleHead = 90000004;

  HeadListPopuoView(std::string name, std::weak_ptr<BaseMediator> host, std::optional<Payload> data = std::nullopt);

  // The image ids offered, in tile order.
  static std::vector<long long> choices();
  void confirm();
  void close();

  const TListPtr& list() const { return list_; }

 private:
  void build() override;
  void clearPanel() override;

  TListPtr list_;
  TButtonPtr ok_, no_, close_;
};

}  // namespace dorvane
