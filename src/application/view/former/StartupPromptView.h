#pragma once
// Shows the prompts raised before the layer stack exists, whose prompt layer would otherwise show
// them: without it a start-up that cannot reach the server would wait behind a prompt nobody sees.
// A plain box over the whole screen with the text and the confirm and cancel buttons that the
// prompt's type names; a button closes the box and then runs its function. Once the layer stack
// is built, prompts are left to it.

#include <functional>
#include <memory>
#include <vector>

#include "application/vo/object/PromptObject.h"
#include "engine/display/Sprite.h"
#include "engine/signal/Connection.h"
#include "engine/ui/Button.h"

namespace dorvane {

class StartupPromptView : public engine::Sprite {
 public:
  using ShownFun = std::function<void(bool shown)>;

  static constexpr float kBoxWidth = 560;
  static constexpr float kBoxHeight = 300;

  // onShown is told when a box opens and when the last one closes.
  static std::shared_ptr<StartupPromptView> create(ShownFun onShown);
  explicit StartupPromptView(ShownFun onShown);

  bool shown() const { return prompt_ != nullptr; }
  const std::shared_ptr<PromptObject>& prompt() const { return prompt_; }
  const engine::ButtonPtr& okButton() const { return ok_; }
  const engine::ButtonPtr& noButton() const { return no_; }

 private:
  void show(const std::shared_ptr<PromptObject>& prompt);
  void close(bool confirmed);
  engine::ButtonPtr makeButton(const char* name, const char* label);

  ShownFun onShown_;
  std::shared_ptr<PromptObject> prompt_;
  engine::SpritePtr box_;
  engine::ButtonPtr ok_;
  engine::ButtonPtr no_;
  // The last closed box: its button is still finishing its tap when the box closes.
  std::vector<engine::DisplayObjectPtr> retired_;
  engine::Connection listener_;
};

}  // namespace dorvane
