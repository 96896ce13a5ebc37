#pragma once
// Message box kind 3: ok and no buttons on the challenge panel.

#include "application/view/ui/components/prompt/PromptPopuoView.h"

namespace dorvane {

class PromptThreePopuoView : public PromptPopuoView {
 public:
  PromptThreePopuoView(std::shared_ptr<PromptObject> request, DelFun delFun);

 protected:
  void fillPanel() override;
};

}  // namespace dorvane
