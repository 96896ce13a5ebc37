#pragma once
// Award kind 4: a titled message (reward descriptions, activity instructions) over a darker
// mask, sliding to the left edge. It never runs a completion.

#include "application/view/ui/components/award/AwardPopuoView.h"

namespace dorvane {

class AwardMessagePopuoView : public AwardPopuoView {
 public:
  AwardMessagePopuoView(std::shared_ptr<AwardObject> award, DelFun delFun);

 protected:
  bool fillPanel() override;
  float targetX() const override { return 0; }
  // The shared award record may still hold the completion of an earlier award.
  bool runsCompletion() const override { return false; }
};

}  // namespace dorvane
