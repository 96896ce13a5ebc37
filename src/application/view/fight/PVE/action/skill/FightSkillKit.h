#pragma once
// What the skill actions show, written once: the short hold of a casting card, the hop of a card
// or box, the pulse of a monster, the rising skill-name label and the floating value word; the
// look-ups of a target on the battle scene; and FightSkillSideAction, the base of the side actions
// that reads the record's fields, opens with the actor or the skill's name, and counts the targets
// down to the one end.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "application/view/fight/PVE/action/skill/FightSkillBaseAction.h"
#include "application/view/fight/PVE/components/FightEnemyCardContainer.h"
#include "application/view/ui/components/card/CardImgView.h"
#include "application/vo/object/EnemyObject.h"
#include "application/vo/object/SkillObject.h"
#include "engine/display/DisplayObjectContainer.h"

namespace dorvane {

class FightSceneView;

namespace skillkit {

constexpr double kHold = 0.2;
constexpr double kHalf = 0.3;
constexpr float kHopRise = 30;
constexpr float kPulseGrow = 0.3f;
constexpr double kLabelTime = 2.0;
constexpr float kLabelY = 220;
constexpr float kLabelRise = 120;
constexpr double kWordTime = 0.5;
constexpr float kWordRise = 60;

using Done = std::function<void()>;

// Holds `target` still for `seconds` (a tween of y to its present y), or waits that long when
// there is no target; then `done`.
void hold(const engine::DisplayObjectPtr& target, double seconds, Done done);
// y - 30 in `half` seconds and back in `half`.
void hop(const engine::DisplayObjectPtr& target, Done done, double half = kHalf);
// Both scales + 0.3 in `half` seconds and back in `half`.
void pulse(const engine::DisplayObjectPtr& target, Done done, double half = kHalf);
// The skill's name in "nameFont" 50, 0x0033FF, centred on the stage width at y 220; it rises 120
// points while fading to half in 2 s, then goes and `done` runs. Without a skill record or a name
// there is nothing to show: `done` runs at once.
// The own side's family label stands lower and in black: `y` and `color` say so.
void nameLabel(const std::shared_ptr<FightSceneView>& scene, const SkillPtr& skill, Done done, float y = kLabelY,
               std::uint32_t color = 0x0033FF);
// "atk +25", "atk -25"; empty for 0.
std::string valueWord(int value);
// The value word in "Arial" 30 bold 0xFF9900, centred on (x - 10, y - 15) of `parent`; it rises 60
// points in 0.5 s and goes. Nothing for 0.
void showValueWord(const std::shared_ptr<engine::DisplayObjectContainer>& parent, int value, float x, float y);

// Where `object` stands in the scene's coordinates: its position when the scene holds it, else
// its origin carried over from its own parent (a card face still in its hand box).
engine::Point placeInScene(const FightSceneView& scene, const engine::DisplayObjectPtr& object);

// The player's card view of a short id: a record of type 1 and a hand box holding its face.
CardImgViewPtr ownCard(const FightSceneView& scene, int shortId);
// The monster of a short id: a record of type 2 with its record on the scene.
EnemyPtr monster(const FightSceneView& scene, int shortId);
// The opposing card's revealed box on the opponent panel.
FightEnemyCardPtr revealedBox(const FightSceneView& scene, int shortId);

// The monster of a short id pulses, then `done`; false, and nothing shown, when it is not on the
// field.
bool pulseMonster(const FightSceneView& scene, int shortId, Done done);
// The opposing card's revealed box hops, then `done`; false, and nothing shown, when the box has
// already been sent away.
bool hopRevealedBox(const FightSceneView& scene, int shortId, Done done);

}  // namespace skillkit

// A side action of a skill: its startAction reads attackSid, acceptSidArr, skillIndex and
// skillValue from the record, then runs play(). The target step counts every target once, shown
// or not, so the action ends when the last shown target has finished.
class FightSkillSideAction : public FightSkillBaseAction {
 public:
  using FightSkillBaseAction::FightSkillBaseAction;

  void startAction() final;

  // The record's fields as the side actions read them.
  struct Fields {
    int attackSid = 0;
    std::vector<int> acceptSidArr;
    int skillIndex = 0;
    int skillValue = 0;
  };
  static Fields readFields(const FightActionObject& action);

  int attackSid = 0;
  std::vector<int> acceptSidArr;
  int skillIndex = 0;
  int skillValue = 0;
  int acceptEndNum = 0;

 protected:
  virtual void play() = 0;
  std::shared_ptr<FightSceneView> scene() const { return fight_panel.lock(); }
  // `fn` run later only while this action lives and has not ended.
  std::function<void()> guarded(std::function<void()> fn);
  // The target step: `show(shortId, done)` starts what a target shows and returns true, or returns
  // false when it shows nothing; such a target counts as finished at once. Without targets, or
  // when the last target finishes, the action ends.
  void acceptTargets(const std::function<bool(int shortId, skillkit::Done done)>& show);
  // The same with the type of each target's record (1 own card, 2 monster, 3 opposing card); a
  // short id without a record shows nothing.
  void acceptTargetsByType(const std::function<bool(int shortId, int recordType, skillkit::Done done)>& show);
  // The opening of a monster's side: at the actor's first skill step the acting monster pulses, at
  // a later step the skill's name rises; then `next`. A monster not on the field shows nothing and
  // `next` runs at once.
  void monsterOrSkillName(skillkit::Done next);
  // The opening of the opposing side: the acting card's revealed box hops, or the skill's name
  // rises; then `next`. A box already sent away shows nothing and `next` runs at once.
  void boxOrSkillName(skillkit::Done next);

 private:
  // `showActor(next)` at the first skill step (false: nothing shown), else the name.
  void actorOrSkillName(const std::function<bool(skillkit::Done next)>& showActor, skillkit::Done next);
  void completeAcceptAction();
};

}  // namespace dorvane
