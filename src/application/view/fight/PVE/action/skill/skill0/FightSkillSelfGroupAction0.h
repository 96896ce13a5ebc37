#pragma once
// The player's played cards strike every standing monster at once: the clips fly to one aim
// point (the cards fade from the table), a hit clip plays on each monster, then the monsters
// shake ±6 points one after another under their numbers; with a chase hit the strike comes again
// unless every monster is down. The HP change of the action goes to the player just before the
// end.
//
// What the scene lacks is skipped, never waited for: no played card or no flight row, no flight;
// no hit row (or every monster at 0 HP), no hit clips; no standing monster, nothing to strike.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "application/view/fight/PVE/action/skill/FightSkillBaseAction.h"
#include "engine/anim/Animation.h"
#include "application/view/fight/PVE/effect/FightSkillAttackEffect.h"
#include "application/view/fight/PVE/effect/FightSkillHarmEffect.h"
#include "application/vo/object/EnemyObject.h"

namespace dorvane {

class FightSkillSelfGroupAction0 : public FightSkillBaseAction {
 public:
  static constexpr float kAimX = 385;
  static constexpr float kAimY = 300;
  static constexpr double kMove = 0.1;
  static constexpr float kShake = 6;
  static constexpr double kCardFade = 0.2;
  static constexpr int kNumberPitch = 18;

  using FightSkillBaseAction::FightSkillBaseAction;
  ~FightSkillSelfGroupAction0() override;

  void startAction() override;
  void delEvent() override;

  std::vector<EnemyPtr> enemyList;
  std::vector<EffectPoint> attackArr;
  std::optional<EffectPoint> acceptObj;
  int chaseIndex = 1;
  bool isChase = false;
  bool isAcceptEffect = false;
  std::size_t acceptHPIndex = 0;
  std::vector<std::string> attackValue, chaseValue;
  int myHpValue = 0;
  std::shared_ptr<FightSkillAttackEffect> attackEffect;
  std::vector<std::shared_ptr<FightSkillHarmEffect>> harmEffects;

 private:
  void runLaunchEffect();
  void fadePlayedCards();
  void runHits();
  void showHit(std::size_t k);
  void completeHarmAction();
  void finish();

  std::vector<engine::Connection> flightConns_, hitConns_;
  // What the action moves, stopped if it is dropped mid-way.
  std::vector<std::weak_ptr<engine::Animation>> motions_;
};

}  // namespace dorvane
