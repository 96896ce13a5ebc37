#pragma once
// The sweep popup of a won difficulty: the items sweeps can yield, one sweep or ten. A sweep
// needs the stamina of all its runs; the reply's handler shows the result and brings the stage
// popup back. The bottom bar stays untouchable while the popup is open.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "application/view/ui/components/PopupPanelView.h"
#include "system/utils/tcontrol/TButton.h"
#include "system/utils/tcontrol/TList.h"

namespace dorvane {

class TollgateShowPopuoView : public PopupPanelView<FeatureSubView> {
 public:
  static constexpr float kItemPitch = 140;

  // args: "point_id", "level" (the difficulty) and "close", the host's close function.
  TollgateShowPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host, const Payload& args);

  // Sends the sweep of `num` runs, or offers stamina when there is too little.
  void sendSaoDang(int num);
  void delPanel() override;
  void dispose() override;
  void initCommon() override {}
  void initLevel() override {}
  // Pops out, then asks for the stage popup again.
  void close() override;
  std::string shortName() const override { return "TollgateShowPopuoView"; }

  int pointId() const { return pointId_; }
  int level() const { return level_; }
  const TListPtr& list() const { return list_; }

 private:
  void build() override;
  void clearPanel() override;

  int pointId_ = 0, level_ = 0;
  std::function<void()> delFun_;
  TListPtr list_;
};

}  // namespace dorvane
