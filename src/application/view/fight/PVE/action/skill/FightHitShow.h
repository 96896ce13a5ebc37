#pragma once
// What the battle's attacks show of a hit, shared by the default attacks and the skill actions:
// the damage text of an action record read into values, the player's HP changed and its bar
// refreshed, an enemy's HP lowered, and a bitmap number floated over a target.
//
//   const int change = FightHitShow::sumHpChange(action.d4);      // "1,300;0,100" gives -200
//   FightHitShow::changeSelfHp(*hub, change);                      // held between 0 and the total
//   FightHitShow::floatNumber(*hub, 120, "numberG", 18, {cx, top}, [] { /* risen and gone */ });

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "application/view/fight/PVE/effect/FightSkillBaseEffect.h"
#include "engine/anim/Animation.h"
#include "application/vo/object/EnemyObject.h"
#include "engine/display/Sprite.h"

namespace dorvane {

class FightSceneView;

class FightHitShow {
 public:
  // The number rises 15 points while it appears, holds, then rises to 30 and fades out.
  static constexpr double kNumberIn = 0.3;
  static constexpr double kNumberHold = 0.1;
  static constexpr double kNumberOut = 0.3;
  static constexpr float kNumberRise = 15;
  static constexpr float kNumberTop = 30;

  // The entries of a text joined by ";" (empty entries dropped).
  static std::vector<std::string> entries(const std::string& text);
  // A whole number of a text; 0 for anything else.
  static int toInt(const std::string& text);
  // The value of the first "shortId,value" entry naming that short id; 0 when none does.
  static int entryValue(const std::vector<std::string>& list, int shortId);
  // "flag,value" entries summed, a flag above 0 counting the value as a loss; shorter entries
  // count nothing.
  static int sumHpChange(const std::string& d4);

  // Adds `delta` to the player's HP, held between 0 and the fight's total, and refreshes the bar.
  static void changeSelfHp(FightSceneView& hub, int delta);
  // The enemy loses the magnitude of `damage`; at 0 it is dead; never above its total.
  static void hurtEnemy(EnemyObject& enemy, int damage);
  // Shows the opponent panel with that enemy.
  static void showEnemyInfo(FightSceneView& hub, const EnemyPtr& enemy);

  // The top-left corner of `obj` in the hub's points, and its centre by its layout size.
  static std::optional<EffectPoint> pointOf(const engine::DisplayObject& hub, const engine::DisplayObjectPtr& obj);

  // Floats the magnitude of `value` in the glyph style, led by its sign glyph, centred on
  // `centre`; `done` runs once after it has faded and been removed. Each call animates its own
  // number, so overlapping numbers each finish on their own.
  // A number or label still rising when its scene leaves the stage stops with it.
  static void stopWithStage(engine::DisplayObject& shown, const std::shared_ptr<engine::Animation>& motion);
  // Kills the motions that still run: an action dropped with its closed scene leaves none behind.
  static void killRunning(std::vector<std::weak_ptr<engine::Animation>>& motions);

  static engine::SpritePtr floatNumber(engine::Sprite& hub, int value, const std::string& style, int pitch,
                                       engine::Point centre, std::function<void()> done = nullptr);
};

}  // namespace dorvane
