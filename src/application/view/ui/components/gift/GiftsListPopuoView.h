#pragma once
// The gift box: the gifts the proxy holds, in their order, each claimable on its own, and a
// claim-all button. It always opens on the reply of the gift list request, so on a fresh list.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "application/model/GiftProxy.h"
#include "application/view/ui/components/PopupPanelView.h"
#include "engine/signal/Connection.h"
#include "system/utils/tcontrol/TButton.h"
#include "system/utils/tcontrol/TList.h"
#include "system/utils/tcontrol/TPanel.h"

namespace dorvane {

class GiftsListPopuoView : public PopupPanelView<BaseMediator> {
 public:
  static constexpr const char* kGroup = "giftUi";
  static constexpr const char* kNothingText = "没有能领取的礼包";

  GiftsListPopuoView(std::string name, std::weak_ptr<BaseMediator> host, std::optional<Payload> data = std::nullopt);

  // Reads the proxy's list; a missing list leaves the rows as they are.
  void refresh();
  void claimAll();
  void close();

  const TListPtr& list() const { return list_; }
  // The ids listed, top to bottom.
  std::vector<int> shownIds() const;

 private:
  void build() override;
  void clearPanel() override;

  TListPtr list_;
  TButtonPtr close_, getAll_;
  std::optional<GiftProxy::GiftList> read_;
};

}  // namespace dorvane
