#pragma once
// The base of every battle action: built with the battle scene, the action record and the end
// callback, started once, and ended once. The end callback runs at most once on every path (a
// second end does nothing), so the round player can never be told twice that one action is over.
//
// A dispatcher (the default attack, skill 8, the common skills) picks its side action by the
// actor's side with sideActionName and starts it through dispatchSide, handing it its own end as
// the side action's end callback:
//
//   void FightSkillAction0::startAction() { dispatchSide(0); }

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "application/vo/object/FightActionObject.h"
#include "application/vo/object/FightDataObject.h"
#include "engine/event/EventDispatcher.h"

namespace dorvane {

class FightSceneView;

class FightSkillBaseAction : public engine::EventDispatcher, public std::enable_shared_from_this<FightSkillBaseAction> {
 public:
  // The package the skill actions of a type live in.
  static constexpr const char* kSkillPackage = "application.view.fight.PVE.action.skill";

  FightSkillBaseAction(std::weak_ptr<FightSceneView> scene, std::shared_ptr<FightActionObject> action,
                       std::function<void()> endCallback);
  ~FightSkillBaseAction() override = default;

  virtual void startAction() {}
  // Removes the listeners, then calls the end callback; only the first call does anything.
  virtual void endAction();
  virtual void delEvent() {}

  bool ended() const { return ended_; }

  // The qualified name of the side action for an actor's side (`playerType`), the skill type and
  // the single-or-group flag `d1` (type 0 only); empty for a side that has no action. Types other
  // than 0 and 8 play through the common skill actions.
  static const std::string& sideActionName(int playerType, int type, int d1);

  std::weak_ptr<FightSceneView> fight_panel;
  FightDataPtr fightData;
  std::shared_ptr<FightActionObject> actionInfo;
  std::function<void()> endCallAction;
  // The skill's effect and sound lists, split when asked (most actions never ask, and every hit
  // builds an action).
  std::vector<std::string> effectList() const;
  std::vector<std::string> unEffectList() const;
  std::vector<std::string> soundList() const;
  std::vector<std::string> unSoundList() const;
  // A dispatcher's side action, kept while it plays.
  std::shared_ptr<FightSkillBaseAction> skillAction;

 protected:
  // The dispatch rule: builds the side action of this record for `type` and starts it. With no
  // scene or record, or a side action that is not built yet, the dispatcher ends at once.
  void dispatchSide(int type);

 private:
  bool ended_ = false;
};

using FightSkillActionPtr = std::shared_ptr<FightSkillBaseAction>;

}  // namespace dorvane
