#pragma once
// The bandit list: every bandit known to the player, newest first, each with its state and escape
// countdown; the player chooses one and fights it. It also shows the fight cool-down, which can be
// cleared, and asks for the list again.

#include <memory>
#include <string>
#include <vector>

#include "application/model/BanditsProxy.h"
#include "application/view/ui/components/bandits/BanditsListItemClass.h"
#include "application/view/ui/components/bandits/BanditsSideView.h"
#include "system/utils/tcontrol/TList.h"

namespace dorvane {

class BanditsListPopuoView : public BanditsSideView {
 public:
  static constexpr const char* kChooseText = "请先选择盗匪";
  static constexpr float kRowPitch = 150;

  // args: "time" (the cool-down), "returnFun", "close".
  BanditsListPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host, const Payload& args);

  std::string shortName() const override { return "BanditsListPopuoView"; }

  // The controls.
  void fight() override;
  void refresh();
  void goBack() override;

  void choose(const BanditsProxy::BanditPtr& bandit);
  const BanditsProxy::BanditPtr& selected() const { return selected_; }
  const TListPtr& list() const { return list_; }
  std::shared_ptr<BanditsListItemClass> row(int index) const;

 private:
  void build() override;
  void sideAction() override { refresh(); }
  void clearPanel() override;
  void fillList();
  void listArrived(int fightCD);

  TListPtr list_;
  BanditsProxy::BanditPtr selected_;
  std::vector<std::weak_ptr<BanditsListItemClass>> rows_;
  int fills_ = 0;
};

}  // namespace dorvane
