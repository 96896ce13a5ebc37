#pragma once
// The tutorial overlay, above the scenes and popups: a mask layer, a narrator layer (a portrait
// over an invisible catch-all quad), the dialog panel and the arrow panel, bottom to top. It steps
// through one tutorial's steps; the runner plays each step's actions on these four parts.
//
// Events: "start_tutorial" (no data), "send_tutorial" and "close_tutorial" (data: the tutorial
// element, a pugi::xml_node).

#include <memory>
#include <string>

#include <pugixml.hpp>

#include "engine/display/Sprite.h"

namespace dorvane {

class TPanel;
class TText;
class TScrollText;

class TutorialView : public engine::Sprite {
 public:
  static constexpr const char* START_TUTORIAL = "start_tutorial";
  static constexpr const char* SEND_TUTORIAL = "send_tutorial";
  static constexpr const char* CLOSE_TUTORIAL = "close_tutorial";
  static constexpr const char* kSpeakerName = "玄武";

  static std::shared_ptr<TutorialView> create();
  TutorialView();

  // Runs tutorial `id` from its first step; nothing when the table has no such tutorial.
  void getData(int id);
  // The running step's last action has completed.
  void completeTutorialStep();
  // Ends the tutorial at once.
  void closeMe();
  // The invisible quad of the design size at the container's bottom: a touch anywhere lands.
  static void showBgMask(engine::DisplayObjectContainer& container);

  // Hides the four parts and clears the dialog text.
  void hideParts();
  void setDialogText(const std::string& html);
  std::string dialogText() const;
  // Brings the overlay's parts to the device's layout scale (after a screen size change too).
  void adaptParts();

  int tutorialID = 0;
  int stepID = 0;
  pugi::xml_node tutorialInfo;
  pugi::xml_node stepInfo;

  const std::shared_ptr<engine::Sprite>& maskMC() const { return maskMC_; }
  const std::shared_ptr<engine::Sprite>& narratorMC() const { return narratorMC_; }
  const std::shared_ptr<TPanel>& tutorialWord_panel() const { return tutorialWord_panel_; }
  const std::shared_ptr<TPanel>& tutorialArrow_panel() const { return tutorialArrow_panel_; }
  const std::shared_ptr<TText>& NPCName_txt() const { return NPCName_txt_; }
  const std::shared_ptr<TScrollText>& tutorialWord_txt() const { return tutorialWord_txt_; }

 private:
  void build();
  void startStep(int k);
  void raise(const char* type, bool withTutorial);

  std::shared_ptr<engine::Sprite> maskMC_;
  std::shared_ptr<engine::Sprite> narratorMC_;
  std::shared_ptr<TPanel> tutorialWord_panel_;
  std::shared_ptr<TPanel> tutorialArrow_panel_;
  std::shared_ptr<TText> NPCName_txt_;
  std::shared_ptr<TScrollText> tutorialWord_txt_;
  bool built_ = false;
};

}  // namespace dorvane
