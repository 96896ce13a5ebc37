#pragma once
// The growth fund screen: the player's silver and ingots, the purchase (or bought) button and
// one row per fund day. A fund notice that arrives while it is open switches it to the bought
// state without reopening.

#include <memory>
#include <string>
#include <vector>

#include "application/view/ui/components/PopupPanelView.h"
#include "system/utils/tcontrol/TButton.h"
#include "system/utils/tcontrol/TList.h"
#include "system/utils/tcontrol/TText.h"

namespace dorvane {

class FundListPopuoView : public PopupPanelView<FeatureSubView> {
 public:
  // The two callbacks this screen hands out, as types of their own, so that the screen can tell
  // at closing whether the slots still hold its own and clear only those.
  struct MoneyRefresh {
    std::weak_ptr<BaseMediator> view;
    void operator()() const;
  };
  struct BoughtCompletion {
    std::weak_ptr<BaseMediator> view;
    void operator()() const;
  };

  FundListPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host, const Payload& args);

  void initCommon() override {}
  void initLevel() override {}
  void close() override { delPanel(); }
  std::string shortName() const override { return "FundListPopuoView"; }

  void showMoney();
  // The purchase: with enough ingots the payment of the fund product, else the ingots prompt.
  void buy();
  // The fund notice came: bought buttons, rows redrawn.
  void bought();
  void showBuyButtons();
  void redrawRows();

  const TListPtr& list() const { return list_; }
  const TButtonPtr& buyButton() const { return buy_; }
  const TButtonPtr& boughtButton() const { return bought_; }

 private:
  void build() override;
  void clearPanel() override;
  void fitAboveBar();

  TPanelPtr top_;
  TListPtr list_;
  TButtonPtr buy_, bought_;
  TTextPtr silver_, ingots_;
  float scale_ = 1;
};

}  // namespace dorvane
