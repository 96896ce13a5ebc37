#pragma once
// Hero strengthening: up to five spare cards fed to one hero for silver. The screen previews the
// experience, the cost, the level reached with its HP and attack gains and the skills it opens,
// checks the request in a fixed order, sends it, and after the two particle stages shows the
// hero as the server left it.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "application/model/CDataModel.h"
#include "application/utils/StaticFunctionClass.h"
#include "application/view/ui/components/FeatureSubView.h"
#include "application/view/ui/components/login/EntryViewSupport.h"
#include "application/view/ui/components/strengthen/StrengView.h"
#include "application/view/ui/components/strengthen/StrengthenSupport.h"
#include "engine/signal/Connection.h"
#include "system/utils/tcontrol/TButton.h"
#include "system/utils/tcontrol/TImage.h"
#include "system/utils/tcontrol/TPanel.h"
#include "system/utils/tcontrol/TText.h"

namespace dorvane {

class CardImgView;

class StrengthenCardPopuoView : public FeatureSubView {
 public:
  static constexpr const char* kNoHero = "没有选择强化镖师";
  static constexpr const char* kNoMaterial = "没有选择强化材料";
  static constexpr const char* kNoSilver = "银币不足";
  static constexpr const char* kTopLevel = "镖师卡牌已经强化到最高等级";
  static constexpr const char* kCapLevel = "镖师卡牌已经强化到当前能强化的最高等级";
  static constexpr const char* kOverflow = "强化经验溢出是否继续，是否继续？";
  static constexpr const char* kSenior = "强化素材卡中包含有高星级卡片，是否继续强化？";
  static constexpr const char* kNoSpare = "没有1-3星可强化的卡牌";
  static constexpr float kSlotPitch = 140;

  // args: "card" (the hero record), "selectArr" (std::shared_ptr<CDataModel::CopyList>, edited in
  // place), "returnFun", "close".
  StrengthenCardPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host, const Payload& args);
  ~StrengthenCardPopuoView() override;

  void refreshSlots();
  void preview();
  void userInfo();
  void tapSlot(const StrengView::ItemPtr& item);
  void openChooser();
  void autoFill();
  void strengthen();
  void goBack();
  // The success sequence, as the request's callback runs it.
  void strengthened();

  void delPanel() override;
  void initCommon() override {}
  void initLevel() override {}
  void close() override;
  std::string shortName() const override { return "StrengthenCardPopuoView"; }

  const CardPtr& card() const { return card_; }
  const std::shared_ptr<CDataModel::CopyList>& selection() const { return selectArr_; }
  const std::vector<StrengViewPtr>& slots() const { return slots_; }
  const StaticFunctionClass::ExpAndMoney& dataObj() const { return dataObj_; }
  int vipNum() const { return vipNum_; }
  int previewLevel() const { return level_; }
  std::string text(const char* name) const;
  bool shown(const char* name) const;
  const std::vector<std::string>& missingControls() const { return ui_.missingControls(); }

 private:
  void build();
  void bindControls();
  void showVip();
  void send();
  void pulse(const TTextPtr& t, bool on);
  void stage(const char* set, bool travel, std::function<void()> next);
  void finishSuccess();

  CardPtr card_;
  std::shared_ptr<CDataModel::CopyList> selectArr_;
  std::function<void()> returnFun_, closeFun_;
  StaticFunctionClass::ExpAndMoney dataObj_;
  int vipNum_ = 100;
  int level_ = 0;
  EntryViewSupport ui_{"strengthenCard"};
  TPanelPtr top_, panel_, head_, items_, vipPanel_;
  TTextPtr name_, silver_, ingots_, hp_, atk_, level1_, level2_, hpJia_, atkJia_, exp_, consume_, skill1_, skill2_;
  TImagePtr bar_, grey_;
  float barWidth_ = 0;
  TButtonPtr return_, qianghua_, zidong_;
  std::shared_ptr<engine::DisplayObjectContainer> faceHost_;
  std::shared_ptr<CardImgView> face_;
  std::vector<StrengViewPtr> slots_;
  std::vector<TTextPtr> pulsing_;
  StrengthenSupport::Stages stages_;
  bool built_ = false, closed_ = false;
  std::vector<engine::Connection> conns_;
  engine::Connection added_;
};

}  // namespace dorvane
