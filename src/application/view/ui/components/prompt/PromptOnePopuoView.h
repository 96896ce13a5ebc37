#pragma once
// Message box kind 1: plain text shrunk to fit, ok and no buttons.

#include "application/view/ui/components/prompt/PromptPopuoView.h"

namespace dorvane {

class PromptOnePopuoView : public PromptPopuoView {
 public:
  PromptOnePopuoView(std::shared_ptr<PromptObject> request, DelFun delFun);

 protected:
  void fillPanel() override;
};

}  // namespace dorvane
