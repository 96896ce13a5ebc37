#pragma once
// Award kind 1: the silver and the experience gained.

#include "application/view/ui/components/award/AwardPopuoView.h"

namespace dorvane {

class AwardOnePopuoView : public AwardPopuoView {
 public:
  AwardOnePopuoView(std::shared_ptr<AwardObject> award, DelFun delFun);

 protected:
  bool fillPanel() override;
};

}  // namespace dorvane
