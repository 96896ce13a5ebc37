#pragma once
// A guide line: the speaker's portrait in the narrator layer and the text in the dialog panel at
// the bottom of the screen. With isSkip 0 it completes at once and stays up while the rest of the
// step runs; with isSkip 1 it waits for a tap on the dialog, the narrator layer or the mask.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "application/event/tutorial/TutorialAction.h"
#include "engine/display/Image.h"
#include "engine/signal/Connection.h"

namespace dorvane {

class ShowDialogAction : public TutorialAction {
 public:
  static constexpr float kPortraitScale = 1.4f;
  static constexpr float kPortraitX = 200.0f;
  static constexpr float kPortraitY = 600.0f;
  // A portrait moved clear of the next tap keeps this margin from the screen's edge and the target,
  // and is never drawn narrower than this share of its width.
  static constexpr float kPortraitMargin = 4.0f;
  static constexpr float kSmallestShare = 0.4f;

  using TutorialAction::TutorialAction;
  void onExecute() override;
  void onCommandComplete() override;
  void delAction() override;

  int isSkip = 0;
  std::string word;
  int speaker = 1;
  const std::shared_ptr<engine::Image>& narratorImg() const { return narratorImg_; }
  bool dialogShown() const { return dialogShown_; }

 private:
  void loadPortrait(const std::string& speakerText);
  void showPortrait(const std::shared_ptr<engine::Texture>& texture);
  // Where the player is to tap next: the arrow of this step, else the hole the next step's mask
  // opens; in the overlay's space, nothing when neither is known.
  std::optional<engine::Rectangle> nextTapTarget() const;
  void keepClearOfNextTap();
  void listenForTap();

  std::shared_ptr<engine::Image> narratorImg_;
  // Dropped at the clean-up, so that a portrait arriving after its step is not shown.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::vector<engine::Connection> taps_;
  bool dialogShown_ = false;
};

}  // namespace dorvane
