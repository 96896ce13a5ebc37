#pragma once
// Award kind 3: one line of text, word-wrapped.

#include "application/view/ui/components/award/AwardPopuoView.h"

namespace dorvane {

class AwardThreePopuoView : public AwardPopuoView {
 public:
  AwardThreePopuoView(std::shared_ptr<AwardObject> award, DelFun delFun);

 protected:
  bool fillPanel() override;
};

}  // namespace dorvane
