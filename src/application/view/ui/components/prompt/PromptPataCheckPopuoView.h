#pragma once
// Message box kind 4: the tower's reward confirmation with a do-not-ask-again check box whose
// choice is saved at once.

#include "application/view/ui/components/prompt/PromptPopuoView.h"

namespace dorvane {

class PromptPataCheckPopuoView : public PromptPopuoView {
 public:
  PromptPataCheckPopuoView(std::shared_ptr<PromptObject> request, DelFun delFun);

 protected:
  void fillPanel() override;
  bool placedByRequest() const override { return false; }

 private:
  void saveChoice(bool ticked);
  nlohmann::json settings_;
  engine::Connection check_;
};

}  // namespace dorvane
