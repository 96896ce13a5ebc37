#pragma once
// The step runner and the hook screens report guided actions through. It builds the actions of
// the running step by name and runs them one after another; a screen reports with
// WaitEventActionCallback("tutorial<id>", node) and the step advances only when its current
// action waits for exactly that report. Reports are not remembered: one that comes before its
// step has started is lost.

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/event/EventDispatcher.h"

namespace dorvane {

class TutorialAction;
class TutorialView;

class TutorialEventManager : public engine::EventDispatcher {
 public:
  struct ActionEntry {
    std::string name;   // the action element's name attribute
    pugi::xml_node data;  // the action element
  };

  static TutorialEventManager& getInstance();
  TutorialEventManager(const TutorialEventManager&) = delete;
  TutorialEventManager& operator=(const TutorialEventManager&) = delete;

  // Runs a step made of these entries, after clearing what the previous step showed.
  void getActionFun(std::vector<ActionEntry> entries);

  // A screen reports a guided action: value "tutorial<id>", node the place in that tutorial.
  void WaitEventActionCallback(const std::string& value, int node);
  // The tap that dismisses a dialog.
  void ShowDialogActionCallback();
  void MoveMapActionCallback();
  // Hides the overlay while a tutorial runs (a fight plays with it hidden); the step still waits.
  void HideTutorialUi();
  void dialogEndRunFun();
  // Ends the running tutorial at once.
  void enforceCloseTutorial();
  void delArrowFun();
  void delMaskMCFun();
  void fullMaskMCFun() {}
  void setEvent(const std::string& name, std::any payload = {});

  std::shared_ptr<TutorialView> tutorialMC() const { return tutorialMC_.lock(); }
  void setTutorialMC(const std::shared_ptr<TutorialView>& view) { tutorialMC_ = view; }

  // Run once when a dialog is dismissed, then cleared.
  std::function<void()> dialogEndFunction;

  // The action whose completion is awaited; none between tutorials.
  const TutorialAction* currentAction() const { return currentAction_.get(); }
  const ActionEntry* currentEntry() const;
  // Nothing of a step stays: the clean-ups run and the current action is cleared (logout).
  void clear();

 private:
  TutorialEventManager() = default;

  void startAction();
  void actionComplete(const std::shared_ptr<TutorialAction>& action);
  void stepDone();
  void resetOverlay();

  std::vector<ActionEntry> actionArr_;
  std::size_t actionIndex_ = 0;
  std::shared_ptr<TutorialAction> currentAction_;
  std::vector<std::shared_ptr<TutorialAction>> actions_;  // every action built in the step
  std::weak_ptr<TutorialView> tutorialMC_;
};

}  // namespace dorvane
