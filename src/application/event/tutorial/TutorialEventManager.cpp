/*
 * Drives one step at a time: getActionFun loads the entries, startAction builds and executes the
 * action at actionIndex_, and its completion comes back through actionComplete, which starts the
 * next entry or calls stepDone. These calls can nest, because an action may complete inside
 * onExecute and a report may end the whole step. State is therefore set before calling out, and a
 * shared pointer keeps the action in use alive. The view is held weakly, and calls to it are
 * skipped once it is gone.
 */
#include "application/event/tutorial/TutorialEventManager.h"

#include <cstdio>
#include <cstdlib>

#include "application/event/tutorial/GotoSceneAction.h"
#include "application/event/tutorial/ShowArrowAction.h"
#include "application/event/tutorial/ShowDialogAction.h"
#include "application/event/tutorial/ShowMaskAction.h"
#include "application/event/tutorial/WaitEventAction.h"
#include "application/model/TutorialProxy.h"
#include "application/view/ui/components/tutorial/TutorialView.h"
#include "engine/event/Event.h"
#include "system/utils/tcontrol/TPanel.h"

namespace dorvane {

namespace {

constexpr std::size_t kReportPrefix = 8;  // "tutorial"

// Chooses the class by entry.name, whereas the report callbacks compare the name attribute of
// entry.data, so both must hold the same text. A new action class needs a branch here, or
// startAction skips its entries.
std::shared_ptr<TutorialAction> makeAction(const TutorialEventManager::ActionEntry& entry, TutorialAction::Complete done,
                                           std::weak_ptr<TutorialView> view) {
  if (entry.name == "GotoSceneAction") return std::make_shared<GotoSceneAction>(entry.data, std::move(done), view);
  if (entry.name == "WaitEventAction") return std::make_shared<WaitEventAction>(entry.data, std::move(done), view);
  if (entry.name == "ShowDialogAction") return std::make_shared<ShowDialogAction>(entry.data, std::move(done), view);
  if (entry.name == "ShowMaskAction") return std::make_shared<ShowMaskAction>(entry.data, std::move(done), view);
  if (entry.name == "ShowArrowAction") return std::make_shared<ShowArrowAction>(entry.data, std::move(done), view);
  return nullptr;
}

}  // namespace

TutorialEventManager& TutorialEventManager::getInstance() {
  static TutorialEventManager instance;
  return instance;
}

// The pointer leads into actionArr_, so it is no longer valid once a completion or callback has
// replaced or cleared that array.
const TutorialEventManager::ActionEntry* TutorialEventManager::currentEntry() const {
  return currentAction_ && actionIndex_ < actionArr_.size() ? &actionArr_[actionIndex_] : nullptr;
}

void TutorialEventManager::getActionFun(std::vector<ActionEntry> entries) {
  resetOverlay();
  actionArr_ = std::move(entries);
  actionIndex_ = 0;
  startAction();
}

void TutorialEventManager::startAction() {
  // The loop repeats only for entries without a class: with an unknown entry at 0 and a mask at 1,
  // the first pass moves the index to 1 and the second runs the mask and returns.
  while (actionIndex_ < actionArr_.size()) {
    const ActionEntry& entry = actionArr_[actionIndex_];
    // Filled in once the action exists: the completion names the action it belongs to, so a stale
    // completion (from an action of an earlier step) is ignored.
    auto self = std::make_shared<std::weak_ptr<TutorialAction>>();
    // The callback holds the action weakly. The action owns this callback, so a shared pointer
    // here would form a cycle and neither would be freed.
    auto action = makeAction(entry, [this, self] { actionComplete(self->lock()); }, tutorialMC_);
    if (!action) {
      // An unknown action would hold the step for ever; it is passed over.
      std::fprintf(stderr, "[tutorial] unknown action \"%s\" passed over\n", entry.name.c_str());
      ++actionIndex_;
      continue;
    }
    *self = action;
    // Must be set before onExecute: an action that completes inside it would otherwise fail the
    // comparison in actionComplete, and the step would stall.
    currentAction_ = action;
    actions_.push_back(action);
    action->onExecute();
    return;
  }
  // A step without a runnable action ends at once instead of holding the tutorial.
  stepDone();
}

void TutorialEventManager::actionComplete(const std::shared_ptr<TutorialAction>& action) {
  if (!action || action != currentAction_) return;
  // With three entries, completing index 1 gives 2 < 3 and starts the last one; completing index 2
  // gives 3 < 3, which is false, so the step ends.
  if (actionIndex_ + 1 < actionArr_.size()) {
    ++actionIndex_;
    startAction();
    return;
  }
  stepDone();
}

void TutorialEventManager::stepDone() {
  resetOverlay();
  // A late report must not find the finished step's last action still current.
  currentAction_.reset();
  // Emptied before the view is told, so that a next step started from within completeTutorialStep
  // is not wiped afterwards.
  actionArr_.clear();
  actionIndex_ = 0;
  if (auto view = tutorialMC()) view->completeTutorialStep();
}

void TutorialEventManager::resetOverlay() {
  // Kept alive while their clean-ups run: one may be the action whose completion got us here.
  auto built = std::move(actions_);
  actions_.clear();
  for (const auto& action : built) action->delAction();
  if (auto view = tutorialMC()) view->hideParts();
}

void TutorialEventManager::WaitEventActionCallback(const std::string& value, int node) {
  const ActionEntry* entry = currentEntry();
  if (!entry) return;
  const pugi::xml_node& xml = entry->data;
  if (std::string(xml.attribute("name").as_string()) != "WaitEventAction") return;
  // Both parts must match exactly; an entry without a node attribute waits for node 0.
  if (value != xml.attribute("value").as_string() || xml.attribute("node").as_int(0) != node) return;
  std::fprintf(stderr, "新手教程：%s//%d\n", value.c_str(), node);
  TutorialProxy& proxy = TutorialProxy::getInstance();
  // "tutorial12" has 10 characters, so the number is read from offset 8 and gives 12. A bare
  // "tutorial" leaves newbieTID as it was. Both ids are stored before the completion, which may
  // already start another step.
  if (value.size() > kReportPrefix) proxy.newbieTID = std::atoi(value.c_str() + kReportPrefix);
  proxy.newbieSID = node;
  auto action = currentAction_;
  action->onCommandComplete();
}

void TutorialEventManager::ShowDialogActionCallback() {
  const ActionEntry* entry = currentEntry();
  if (!entry || std::string(entry->data.attribute("name").as_string()) != "ShowDialogAction") return;
  // This copy keeps the action alive across the end function, so the comparison below cannot be
  // fooled by a new action at the same address. The entry pointer is not used after that call, as
  // it may dangle.
  auto action = currentAction_;
  dialogEndRunFun();
  // The end function may have moved the tutorial on.
  if (action == currentAction_) action->onCommandComplete();
}

void TutorialEventManager::MoveMapActionCallback() {
  const ActionEntry* entry = currentEntry();
  if (!entry || std::string(entry->data.attribute("name").as_string()) != "MoveMapAction") return;
  auto action = currentAction_;
  action->onCommandComplete();
}

void TutorialEventManager::HideTutorialUi() {
  auto view = tutorialMC();
  if (!TutorialProxy::getInstance().isRun || !view) return;
  view->hideParts();
}

void TutorialEventManager::dialogEndRunFun() {
  if (!dialogEndFunction) return;
  // Taken out before the call, so a function that sets a new dialogEndFunction does not have it
  // erased on return.
  auto fn = std::move(dialogEndFunction);
  dialogEndFunction = nullptr;
  fn();
}

void TutorialEventManager::enforceCloseTutorial() {
  resetOverlay();
  currentAction_.reset();
  actionArr_.clear();
  actionIndex_ = 0;
  if (auto view = tutorialMC()) view->closeMe();
}

void TutorialEventManager::delArrowFun() {
  auto view = tutorialMC();
  if (view && view->tutorialWord_panel() && view->tutorialWord_panel()->visible())
    view->tutorialWord_panel()->setVisible(false);
}

void TutorialEventManager::delMaskMCFun() {
  auto view = tutorialMC();
  if (view && view->maskMC()->visible()) view->maskMC()->setVisible(false);
}

void TutorialEventManager::setEvent(const std::string& name, std::any payload) {
  engine::Event e(name, false, std::move(payload));
  dispatchEvent(e);
}

// Unlike stepDone, this does not report the step as completed, and it also drops a pending
// dialogEndFunction.
void TutorialEventManager::clear() {
  auto built = std::move(actions_);
  actions_.clear();
  for (const auto& action : built) action->delAction();
  currentAction_.reset();
  actionArr_.clear();
  actionIndex_ = 0;
  dialogEndFunction = nullptr;
  if (auto view = tutorialMC()) view->hideParts();
}

}  // namespace dorvane
