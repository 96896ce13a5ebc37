#pragma once
// Breakthrough: a hero's level cap raised by five for one spare card of the same name and
// silver. Shows the breakthroughs done and left, the cap before and after, the player level
// needed, the cost and the spares owned; the first spare in owned-card order goes, unasked.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "application/model/CDataModel.h"
#include "application/view/ui/components/FeatureSubView.h"
#include "application/view/ui/components/login/EntryViewSupport.h"
#include "engine/signal/Connection.h"
#include "system/utils/tcontrol/TButton.h"
#include "system/utils/tcontrol/TImage.h"
#include "system/utils/tcontrol/TList.h"
#include "system/utils/tcontrol/TPanel.h"
#include "system/utils/tcontrol/TText.h"

namespace dorvane {

class CardImgView;

class StrengthenBreakPopuoView : public FeatureSubView {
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
  void userInfo();
  void breakThrough();
  void goBack();
  // After the server's answer: the first spare goes, the texts and the cell follow.
  void broken();

  void delPanel() override;
  void initCommon() override {}
  void initLevel() override {}
  void close() override;
  std::string shortName() const override { return "StrengthenBreakPopuoView"; }

  const CardPtr& card() const { return card_; }
  const CDataModel::CardList& spares() const { return spares_; }
  int money() const { return money_; }
  int vipNum() const { return vipNum_; }
  const TListPtr& list() const { return list_; }
  std::string text(const char* name) const;
  bool shown(const char* name) const;
  const std::vector<std::string>& missingControls() const { return ui_.missingControls(); }

 private:
  void build();
  void bindControls();
  void showCell();
  void showVip();
  std::shared_ptr<CardImgView> face(const TPanelPtr& panel);

  CardPtr card_;
  std::function<void()> returnFun_, closeFun_;
  CDataModel::CardList spares_;
  int up_ = 0;
  int money_ = 0;
  int vipNum_ = 100;
  EntryViewSupport ui_{"strengthenBreak"};
  TPanelPtr top_, panel_, card1_, card2_, vipPanel_;
  TTextPtr name_, silver_, ingots_, break1_, break2_, level1_, level2_, need_, exp_;
  TImagePtr grey_;
  TListPtr list_;
  TButtonPtr return_, break_, left_, right_;
  std::vector<std::shared_ptr<CardImgView>> faces_;
  std::vector<TTextPtr> pulsing_;
  bool built_ = false, closed_ = false;
  std::vector<engine::Connection> conns_;
  engine::Connection added_;
};

}  // namespace dorvane
