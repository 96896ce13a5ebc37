#pragma once
// The base of the tutorial step actions. The runner builds an action from its element, then runs
// onExecute; an action either completes inside onExecute or waits until the runner calls
// onCommandComplete (a matching report, a dismissing tap). delAction takes away what it showed, at
// the end of its step.

#include <functional>
#include <memory>

#include <pugixml.hpp>

#include "engine/event/EventDispatcher.h"

namespace dorvane {

class GameConfig;
class TutorialView;

class TutorialAction : public engine::EventDispatcher {
 public:
  using Complete = std::function<void()>;

  TutorialAction(pugi::xml_node actionXML, Complete complete, std::weak_ptr<TutorialView> tutorialMC);
  ~TutorialAction() override = default;

  virtual void onExecute() {}
  virtual void onCommandComplete() {}
  virtual void delAction() {}

  const pugi::xml_node& actionXML() const { return actionXML_; }
  GameConfig& config() const;

 protected:
  // Reports completion to the runner, at most once.
  void finish();
  std::shared_ptr<TutorialView> overlay() const { return tutorialMC_.lock(); }
  // The element's name attribute equals this class's name.
  bool isNamed(const char* className) const;

  pugi::xml_node actionXML_;
  Complete complete_;
  std::weak_ptr<TutorialView> tutorialMC_;
  bool done_ = false;
};

}  // namespace dorvane
