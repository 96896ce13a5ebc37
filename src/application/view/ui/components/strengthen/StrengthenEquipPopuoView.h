#pragma once
// Equipment strengthening: up to five spare pieces of the same kind fed to one piece for silver.
// The twin of the hero screen with its own differences: the silver test ignores the VIP share,
// the only level test is the piece's own maximum, overflow is measured up to level 50, the
// preview is not capped, and only the gain the piece has (HP or attack) is shown.

#include <memory>
#include <string>

#include "application/view/ui/components/strengthen/StrengthenFeedView.h"
#include "application/vo/object/EquipObject.h"

namespace dorvane {

class StrengthenEquipPopuoView : public StrengthenFeedView {
 public:
  static constexpr const char* kNoEquip = "没有选择强化装备";
  static constexpr const char* kTopLevel = "装备卡牌已经强化到最高等级";

  // args: "equip" (the piece's record), "selectArr" (std::shared_ptr<CDataModel::CopyList>, edited
  // in place), "returnFun", "close".
  StrengthenEquipPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host, const Payload& args);
  ~StrengthenEquipPopuoView() override;

  std::string shortName() const override { return "StrengthenEquipPopuoView"; }

  const EquipPtr& equip() const { return equip_; }

 private:
  const BaseCardObject* target() const override { return equip_.get(); }
  int rank() const override { return equip_->equipRank; }
  int hpAt(int level) const override;
  int atkAt(int level) const override;
  bool showsHp() const override { return equip_->hp > 0; }
  bool showsAtk() const override { return equip_->atk > 0; }
  const char* refusal() const override;
  Payload withTarget(Payload data) const override;
  CDataModel::CopyList autoPicks() const override;
  void fillSlot(StrengView& slot, const StrengView::ItemPtr& item) override;
  std::shared_ptr<CardFaceView> makeFace(const CardFaceView::HostPtr& host) override;
  void showOwnInfo() override;

  EquipPtr equip_;
};

}  // namespace dorvane
