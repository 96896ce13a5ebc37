#pragma once
// Breakthrough: a hero's level cap raised by five for one spare card of the same name and
// silver. Shows the breakthroughs done and left, the cap before and after, the player level
// needed, the cost and the spares owned; the first spare in owned-card order goes, unasked.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "application/model/CDataModel.h"
#include "application/view/ui/components/strengthen/StrengthenPanelView.h"
#include "system/utils/tcontrol/TList.h"

namespace dorvane {

class CardImgView;

class StrengthenBreakPopuoView : public StrengthenPanelView {
 public:
  static constexpr const char* kLowLevel = "等级不够，请先升级";
  static constexpr const char* kNoSpare = "同名卡的数量不够";
  static constexpr const char* kNoBreakLeft = "该卡牌已达到突破上限";
  static constexpr const char* kNoSilver = "银币不足";

  // args: "card" (the hero's record), "returnFun", "close".
  StrengthenBreakPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host, const Payload& args);
  ~StrengthenBreakPopuoView() override;

  // Owned cards of the hero's name outside the line-up, other than the hero, in owned order.
  static CDataModel::CardList sparesOf(const CardPtr& hero);

  void showTexts();
  void breakThrough();
  // After the server's answer: the first spare goes, the texts and the cell follow.
  void broken();

  std::string shortName() const override { return "StrengthenBreakPopuoView"; }

  const CardPtr& card() const { return card_; }
  const CDataModel::CardList& spares() const { return spares_; }
  int money() const { return money_; }
  const TListPtr& list() const { return list_; }

 private:
  void build() override;
  void clearPanel() override;
  void bindControls();
  void showCell();
  std::shared_ptr<CardImgView> face(const TPanelPtr& panel);

  CardPtr card_;
  CDataModel::CardList spares_;
  int up_ = 0;
  int money_ = 0;
  TPanelPtr card1_, card2_;
  TTextPtr break1_, break2_, level1_, level2_, need_, exp_;
  TListPtr list_;
  TButtonPtr break_, left_, right_;
  std::vector<std::shared_ptr<CardImgView>> faces_;
};

}  // namespace dorvane
