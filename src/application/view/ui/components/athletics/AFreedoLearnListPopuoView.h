#pragma once
// The athletics scene's free duel list: the rivals offered, a duel with the chosen one (fight
// kind 2, played turn by turn) and a refresh. It tests no count, price or cool-down; the
// cool-down panel of the rank list stands beside it unwired, with the layout's own text.

#include <memory>
#include <string>
#include <vector>

#include "application/model/FreePKProxy.h"
#include "application/view/ui/components/athletics/AthleticsListPopuoView.h"

namespace dorvane {

class AFreedoLearnListPopuoView : public AthleticsListPopuoView {
 public:
  static constexpr const char* kNoRival = "请选择你要切磋的对手！";

  AFreedoLearnListPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host, const Payload& args);

  void updataInfo();

  // What the taps do.
  void startPVPFight();
  void refresh();

  const FreePKProxy::RivalPtr& currentRival() const { return currentRival_; }

 private:
  void build() override;
  void chooseRival(int index);

  TPanelPtr listPanel_, coolPanel_;
  TButtonPtr fighting_, refurbish_;
  std::vector<FreePKProxy::RivalPtr> rivals_;
  FreePKProxy::RivalPtr currentRival_;
};

}  // namespace dorvane
