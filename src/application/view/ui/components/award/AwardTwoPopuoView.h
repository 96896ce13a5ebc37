#pragma once
// Award kind 2: one card or piece of equipment, found by the award's cardId: a head box, its
// stars and its name. An id that finds nothing ends the view at once, completion included, so a
// sequence of awards moves on.

#include "application/view/ui/common/CommonView.h"
#include "application/view/ui/components/award/AwardPopuoView.h"

namespace dorvane {

class AwardTwoPopuoView : public AwardPopuoView {
 public:
  AwardTwoPopuoView(std::shared_ptr<AwardObject> award, DelFun delFun);

  const CommonViewPtr& head() const { return head_; }
  const CardPtr& card() const { return card_; }
  const EquipPtr& equip() const { return equip_; }

 protected:
  bool fillPanel() override;

 private:
  void findItem();

  CommonViewPtr head_;
  CardPtr card_;
  EquipPtr equip_;
};

}  // namespace dorvane
