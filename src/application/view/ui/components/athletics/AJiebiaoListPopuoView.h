#pragma once
// The raid list of the athletics scene: the carts open to a raid, filtered by kind, the raids left
// and the purchase of one more, and the buttons to raid the chosen cart, ask again and open the
// escort reports.

#include <memory>
#include <string>
#include <vector>

#include "application/view/ui/components/athletics/AJiebiaoListItemView.h"
#include "application/view/ui/components/athletics/AthleticsListPopuoView.h"
#include "application/vo/object/BiaocheObject.h"
#include "engine/ui/ToggleGroup.h"
#include "system/utils/tcontrol/TRadio.h"
#include "system/utils/tcontrol/TText.h"

namespace dorvane {

class AJiebiaoListPopuoView : public AthleticsListPopuoView {
 public:
  static constexpr const char* kArrivedText = "此镖车已到达目的地，不能再劫，请刷新镖车列表！";
  static constexpr const char* kChooseText = "请选择你要劫的镖车！";
  static constexpr const char* kNoRaidText = "劫镖次数为零，可以使用元宝立即增加劫镖次数！";
  static constexpr const char* kShortOfIngots = "元宝不足，是否充值？";

  AJiebiaoListPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host, const Payload& args);

  void updataInfo();

  // The raid button's tap.
  void plunder();
  // The buy button's tap.
  void buyRaid();

  int filter() const { return filter_; }
  int buyPrice() const { return buyPrice_; }
  const std::shared_ptr<BiaocheObject>& currentBiaoche() const { return current_; }

 private:
  void build() override;
  void closing() override;
  void fillList();
  void selectionChanged(int index);
  void leaveForReports();

  TTextPtr count_;
  TButtonPtr buy_, plunder_, refresh_, report_;
  engine::ToggleGroup radios_;
  // Places in BiaoProxy.jiebiaoArr of the carts that pass the filter.
  std::vector<std::size_t> shownAt_;
  std::vector<std::shared_ptr<BiaocheObject>> shown_;
  std::shared_ptr<BiaocheObject> current_;
  std::vector<std::weak_ptr<AJiebiaoListItemView>> rows_;
  int filter_ = 0;
  int buyPrice_ = 0;
  int fills_ = 0;
};

}  // namespace dorvane
