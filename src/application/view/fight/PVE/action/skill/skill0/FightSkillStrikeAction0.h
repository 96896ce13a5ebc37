#pragma once
// What the default attack's side actions share: the chase flag and HP change read from the
// record, an effect played to its end (or passed over when it made no clip), the played cards
// fading from the table, a struck monster's number and shake, the hit on the player's side, and
// the end that gives the action's HP change to the player.

#include <functional>
#include <memory>
#include <vector>

#include "application/view/fight/PVE/action/skill/FightSkillBaseAction.h"
#include "application/view/fight/PVE/effect/FightSkillBaseEffect.h"
#include "application/view/fight/PVE/effect/FightSkillHarmEffect.h"
#include "application/vo/object/EnemyObject.h"
#include "engine/anim/Animation.h"

namespace dorvane {

class FightSkillStrikeAction0 : public FightSkillBaseAction {
 public:
  static constexpr double kMove = 0.1;
  static constexpr double kCardFade = 0.2;
  static constexpr float kHitY = 700;
  static constexpr double kShakeSeconds = 0.3;

  using FightSkillBaseAction::FightSkillBaseAction;
  ~FightSkillStrikeAction0() override;

  void delEvent() override;

  bool isChase = false;
  int myHpValue = 0;

 protected:
  using Step = std::function<void()>;

  // Reads whether a chase hit follows (d3) and the action's HP change (d4); returns isChase.
  bool readChase();
  // Plays `effect` with its listeners in `conns`: `onStart` when its clips appear (may be empty),
  // `next` when it ends, or at once when it made no clip.
  void playEffect(std::vector<engine::Connection>& conns, const FightSkillEffectPtr& effect, Step onStart, Step next);
  // The played cards fade from the table; a card's hand box goes when its fade is done.
  void fadePlayedCards();
  // The number floats over the monster and its figure shakes ±`amplitude` points; then `next`.
  void shakeUnderNumber(const EnemyPtr& enemy, int value, int pitch, float amplitude, Step next);
  // The hit clip on the player's side (the screen shakes with it when the setting is on); when it
  // is over the player loses `damage` HP, then `next`.
  void strikePlayer(std::shared_ptr<FightSkillHarmEffect>& keep, int damage, Step next);
  // The action's HP change goes to the player, then the action ends.
  void finish();

  std::vector<engine::Connection> flightConns_, hitConns_;
  // What the action moves, stopped if it is dropped mid-way.
  std::vector<std::weak_ptr<engine::Animation>> motions_;
};

}  // namespace dorvane
