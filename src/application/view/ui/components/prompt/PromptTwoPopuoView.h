#pragma once
// Message box kind 2: ok, no and recharge buttons, for shortages.

#include "application/view/ui/components/prompt/PromptPopuoView.h"

namespace dorvane {

class PromptTwoPopuoView : public PromptPopuoView {
 public:
  PromptTwoPopuoView(std::shared_ptr<PromptObject> request, DelFun delFun);

 protected:
  void fillPanel() override;
};

}  // namespace dorvane
