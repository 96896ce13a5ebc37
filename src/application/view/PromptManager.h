#pragma once
// The prompt layer: one message box at a time over a half-black mask. A new request closes the
// open box without running any of its functions.

#include <memory>

#include "application/vo/object/PromptObject.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/signal/Connection.h"

namespace dorvane {

class ApplicationMediator;

class PromptManager : public engine::Sprite {
 public:
  explicit PromptManager(std::weak_ptr<ApplicationMediator> app);

  void showPrompt(const std::shared_ptr<PromptObject>& request);
  // Removes and disposes the box and its mask.
  void delSprite();
  const engine::DisplayObjectPtr& promptView() const { return promptView_; }
  const std::shared_ptr<engine::Quad>& mask() const { return mask_; }

 private:
  std::weak_ptr<ApplicationMediator> app_;
  engine::DisplayObjectPtr promptView_;
  std::shared_ptr<engine::Quad> mask_;
  engine::Connection request_;
};

}  // namespace dorvane
