#pragma once
// Hero strengthening: up to five spare cards fed to one hero for silver. Beside the shared
// preview it caps the level reached by the hero's current break-throughs and shows the skills
// the level opens; the silver test counts the VIP share, and the level tests are the hero's top
// level and the cap its break-throughs and the same-name spares allow.

#include <memory>
#include <string>

#include "application/view/ui/components/strengthen/StrengthenFeedView.h"
#include "application/vo/object/CardObject.h"
#include "system/utils/tcontrol/TText.h"

namespace dorvane {

class StrengthenCardPopuoView : public StrengthenFeedView {
 public:
  static constexpr const char* kNoHero = "没有选择强化镖师";
  static constexpr const char* kTopLevel = "镖师卡牌已经强化到最高等级";
  static constexpr const char* kCapLevel = "镖师卡牌已经强化到当前能强化的最高等级";

  // args: "card" (the hero record), "selectArr" (std::shared_ptr<CDataModel::CopyList>, edited in
  // place), "returnFun", "close".
  StrengthenCardPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host, const Payload& args);
  ~StrengthenCardPopuoView() override;

  std::string shortName() const override { return "StrengthenCardPopuoView"; }

  const CardPtr& card() const { return card_; }

 private:
  const BaseCardObject* target() const override { return card_.get(); }
  int rank() const override { return card_->cardRank; }
  int hpAt(int level) const override;
  int atkAt(int level) const override;
  int capped(int level) const override;
  void previewMore() override;
  const char* refusal() const override;
  Payload withTarget(Payload data) const override;
  CDataModel::CopyList autoPicks() const override;
  void fillSlot(StrengView& slot, const StrengView::ItemPtr& item) override;
  std::shared_ptr<CardFaceView> makeFace(const CardFaceView::HostPtr& host) override;
  void bindOwn() override;
  void showOwnInfo() override;

  CardPtr card_;
  TTextPtr skill1_, skill2_;
};

}  // namespace dorvane
