#pragma once
// Plays one battle round back, action after action: each action of the round's "a2" gets its
// skill and its actor's side, is announced by the skill-name banner (a skill) and handed to the
// skill action that animates it (or, for the opposing player's reveal, to the reveal), and the next starts
// when that one reports its end. After the last action the unplayed hand cards fly back to the
// pile and the scene decides what comes next.
//
// Every action is awaited once: its end callback counts only the first time, and an action that
// never calls back is ended by a watchdog after kWatchdog seconds of the engine clock, so no round
// can freeze. delEvent (the scene closes, the player skips or flees) abandons the round.

#include <functional>
#include <memory>

#include "application/view/fight/PVE/FightEnemyReadyMediator.h"
#include "application/view/fight/PVE/FightPhaseMediator.h"
#include "application/view/fight/PVE/action/skill/FightSkillBaseAction.h"
#include "engine/data/Json.h"

namespace dorvane {

class FightSceneView;

class FightRoundMediator : public FightPhaseMediator, public std::enable_shared_from_this<FightRoundMediator> {
 public:
  static constexpr double kWatchdog = 10;
  static constexpr const char* kSkillPackage = FightSkillBaseAction::kSkillPackage;

  explicit FightRoundMediator(std::weak_ptr<FightSceneView> hub);
  ~FightRoundMediator() override;

  // Starts the playback with action 0.
  void start();
  void getAction(int index);
  // The continuation of the current action.
  void nextAction();
  void endAction();
  void delEvent() override;
  bool ended() const { return ended_; }
  int index() const { return index_; }

  // The class the registry builds for an action of skill type 0 or 8; the other types play
  // through the common skill actions.
  static const std::string& formalActionName(int actionType);
  // The action record of a raw entry, with its skill, skill type and side worked out.
  static std::shared_ptr<FightActionObject> actionOf(const nlohmann::json& entry, const FightSceneView* hub);

 private:
  void runFrom(int index);
  void play(int index);
  void armWatchdog(int index);
  void playFormal(int index, const std::shared_ptr<FightActionObject>& action);
  void returnHandToPile();
  std::function<void()> continuation(int index);

  // The round's actions, read from the merged round data rather than copied: only the next
  // round's merge changes them, and a player of a round that was merged over has no actions left.
  const nlohmann::json& actions() const;

  std::weak_ptr<FightSceneView> hub_;
  std::shared_ptr<const FightDataObject> round_;
  int roundMerge_ = 0;
  int index_ = 0;
  // The action whose end is awaited; -1 while none is.
  int awaited_ = -1;
  bool running_ = false;
  bool pending_ = false;
  bool returning_ = false;
  bool ended_ = false;
  FightSkillActionPtr current_;
  FightSkillActionPtr previous_;
  std::shared_ptr<FightEnemyReadyMediator> reveal_, previousReveal_;
};

}  // namespace dorvane
