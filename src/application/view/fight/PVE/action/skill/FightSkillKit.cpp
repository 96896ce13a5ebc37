/*
 * Supplies the motions, labels and scene look-ups that skill actions are put together from, and
 * runs the common course of a side action. startAction copies the record's fields into the members
 * and calls play(), where a derived action can open with the actor or the skill's name and then go
 * through its targets. Control moves on through Done callbacks: each motion runs its callback when
 * it finishes or has nothing to show, and acceptEndNum counts finished targets until endAction is
 * due. A callback that is dropped on some path would leave the round waiting, so every early
 * return has to account for it.
 */
#include "application/view/fight/PVE/action/skill/FightSkillKit.h"

#include <cstdlib>
#include <utility>

#include "application/GameConfig.h"
#include "application/utils/TextList.h"
#include "application/view/fight/FightSceneView.h"
#include "engine/anim/TweenEngine.h"
#include "engine/data/TextConvert.h"
#include "engine/display/DisplayTweens.h"
#include "system/utils/tcontrol/GoneWordMediator.h"

namespace dorvane {

namespace tw = engine::tweens;

namespace skillkit {

namespace {

// Text that does not parse as a number counts as 0.
int toInt(const std::string& text) { return static_cast<int>(engine::textToInt64(text).value_or(0)); }

void tweenTo(const engine::DisplayObjectPtr& target, double seconds, engine::TweenValues values, Done done) {
  engine::TweenOptions options;
  options.onComplete = std::move(done);
  // A target listed twice moves twice at once: neither motion may cancel the other's end.
  options.overwrite = false;
  engine::TweenEngine::getInstance().to(target.get(), seconds, std::move(values), std::move(options));
}

// Centred on the point by the word's own size.
void placeByCentre(const engine::DisplayObjectPtr& word, float x, float y) {
  word->setPosition(x - word->width() / 2, y - word->height() / 2);
}

}  // namespace

void hold(const engine::DisplayObjectPtr& target, double seconds, Done done) {
  if (!target) {
    engine::TweenEngine::getInstance().delayedCall(seconds, std::move(done));
    return;
  }
  tweenTo(target, seconds, tw::values(tw::to(tw::y(target), target->y())), std::move(done));
}

void hop(const engine::DisplayObjectPtr& target, Done done, double half) {
  // The wait equals the rise and the fall together, 0.6 s at the default half, so the sequence
  // keeps its pace when there is nothing to move.
  if (!target) {
    engine::TweenEngine::getInstance().delayedCall(2 * half, std::move(done));
    return;
  }
  // The resting y is read before the move and handed to the second half: a card at y 400 rises to
  // 370 and comes back to exactly 400.
  const float home = target->y();
  std::weak_ptr<engine::DisplayObject> weak = target;
  tweenTo(target, half, tw::values(tw::to(tw::y(target), home - kHopRise)), [weak, home, half, done = std::move(done)] {
    // The target may be destroyed while it rises. The fall is then skipped, but done still runs,
    // because the caller may be counting on it to end the action.
    auto back = weak.lock();
    if (!back) {
      if (done) done();
      return;
    }
    tweenTo(back, half, tw::values(tw::to(tw::y(back), home)), done);
  });
}

void pulse(const engine::DisplayObjectPtr& target, Done done, double half) {
  if (!target) {
    engine::TweenEngine::getInstance().delayedCall(2 * half, std::move(done));
    return;
  }
  // Each axis keeps its own starting scale: a figure at 0.8 by 1.0 grows to 1.1 by 1.3 and returns
  // to 0.8 by 1.0.
  const float sx = target->scaleX(), sy = target->scaleY();
  std::weak_ptr<engine::DisplayObject> weak = target;
  tweenTo(target, half, tw::values(tw::to(tw::scaleX(target), sx + kPulseGrow), tw::to(tw::scaleY(target), sy + kPulseGrow)),
          [weak, sx, sy, half, done = std::move(done)] {
            auto back = weak.lock();
            if (!back) {
              if (done) done();
              return;
            }
            tweenTo(back, half, tw::values(tw::to(tw::scaleX(back), sx), tw::to(tw::scaleY(back), sy)), done);
          });
}

void nameLabel(const std::shared_ptr<FightSceneView>& scene, const SkillPtr& skill, Done done, float y,
               std::uint32_t color) {
  engine::TextFormat format{"nameFont", 50, color, false, false};
  auto label = skill ? GoneWordMediator::getInstance().getLabelSprite(skill->skillName, format) : nullptr;
  // A missing scene takes the same exit as a missing label, and done then runs before this
  // function returns, so callers must be ready for the next step to start inside the call.
  if (!scene || !label) {
    if (done) done();
    return;
  }
  label->setName("skillName_label");
  label->setTouchable(false);
  const float width = static_cast<float>(GameConfig::getInstance().stageWidth);
  // On a stage 640 wide, a label 200 wide starts at x 220.
  label->setPosition((width - label->width()) / 2, y);
  scene->addChild(label);
  std::weak_ptr<engine::Sprite> weak = label;
  tweenTo(label, kLabelTime, tw::values(tw::to(tw::y(label), y - kLabelRise), tw::to(tw::alpha(label), 0.5f)),
          [weak, done = std::move(done)] {
            // The label leaves the stage before done runs, so the next step does not start with it
            // still showing.
            if (auto gone = weak.lock()) gone->removeFromParent(true);
            if (done) done();
          });
}

std::string valueWord(int value) {
  if (value == 0) return {};
  std::string word = value > 0 ? "atk +" : "atk -";
  // Widened before abs, because the lowest int has no positive counterpart in an int.
  word += std::to_string(std::abs(static_cast<long long>(value)));
  return word;
}

void showValueWord(const std::shared_ptr<engine::DisplayObjectContainer>& parent, int value, float x, float y) {
  engine::TextFormat format{"Arial", 30, 0xFF9900, true, false};
  auto word = GoneWordMediator::getInstance().getLabelSprite(valueWord(value), format);
  if (!parent || !word) return;
  word->setName("valueWord");
  word->setTouchable(false);
  placeByCentre(word, x - 10, y - 15);
  parent->addChild(word);
  std::weak_ptr<engine::Sprite> weak = word;
  // There is no done here: the word rises and removes itself, and an action's end does not wait
  // for it.
  tweenTo(word, kWordTime, tw::values(tw::to(tw::y(word), word->y() - kWordRise)), [weak] {
    if (auto gone = weak.lock()) gone->removeFromParent(true);
  });
}

engine::Point placeInScene(const FightSceneView& scene, const engine::DisplayObjectPtr& object) {
  if (!object) return {};
  const engine::DisplayObjectContainer* parent = object->parent();
  // An object without a parent also answers with its own x and y.
  if (!parent || parent == &scene) return {object->x(), object->y()};
  return scene.globalToLocal(parent->localToGlobal({object->x(), object->y()}));
}

CardImgViewPtr ownCard(const FightSceneView& scene, int shortId) {
  const auto entry = scene.shortIDToRealId(shortId);
  if (!entry || entry->type != 1) return nullptr;
  const auto box = scene.getCardBoxItem(shortId);
  return box ? box->handCardView : nullptr;
}

EnemyPtr monster(const FightSceneView& scene, int shortId) {
  const auto entry = scene.shortIDToRealId(shortId);
  if (!entry || entry->type != 2) return nullptr;
  auto enemy = scene.getEnemyItemInfo(shortId);
  // A monster without a figure counts as absent, so pulseMonster answers false and its target is
  // counted at once instead of after an empty wait.
  return enemy && enemy->imgContainer ? enemy : nullptr;
}

FightEnemyCardPtr revealedBox(const FightSceneView& scene, int shortId) {
  return scene.enemyInfoView ? scene.enemyInfoView->getEnemyCardBoxItem(shortId) : nullptr;
}

bool pulseMonster(const FightSceneView& scene, int shortId, Done done) {
  auto enemy = monster(scene, shortId);
  if (!enemy) return false;
  pulse(enemy->imgContainer, std::move(done));
  return true;
}

bool hopRevealedBox(const FightSceneView& scene, int shortId, Done done) {
  auto box = revealedBox(scene, shortId);
  if (!box) return false;
  hop(box, std::move(done));
  return true;
}

}  // namespace skillkit

// Reads the record's joined texts. A c3 of "3;5" gives targets 3 and 5, while an empty c3 or "0"
// gives none. The second part of c1 is the skill step, so "12,1" gives 1. In c4 a flag above 0
// makes the value a loss: "1,25" gives -25 and "0,25" gives 25. Texts with fewer than two parts
// leave the default 0.
FightSkillSideAction::Fields FightSkillSideAction::readFields(const FightActionObject& action) {
  Fields f;
  f.attackSid = action.c2;
  if (!action.c3.empty() && action.c3 != "0")
    for (const std::string& piece : TextList::split(action.c3, ";")) f.acceptSidArr.push_back(skillkit::toInt(piece));
  const auto c1 = TextList::split(action.c1, ",");
  if (c1.size() >= 2) f.skillIndex = skillkit::toInt(c1[1]);
  const auto c4 = TextList::split(action.c4, ",");
  if (c4.size() >= 2) {
    const int flag = skillkit::toInt(c4[0]);
    const int value = skillkit::toInt(c4[1]);
    f.skillValue = flag <= 0 ? value : -value;
  }
  return f;
}

void FightSkillSideAction::startAction() {
  if (fight_panel.expired() || !actionInfo) {
    // Nothing to show it on; the round still goes on.
    endAction();
    return;
  }
  // The members are filled before play(), which may read them straight away.
  Fields f = readFields(*actionInfo);
  attackSid = f.attackSid;
  acceptSidArr = std::move(f.acceptSidArr);
  skillIndex = f.skillIndex;
  skillValue = f.skillValue;
  play();
}

// Lets fn use a raw this: the locked pointer keeps the action alive while fn runs, and a callback
// that arrives after the end or after the action is gone does nothing.
std::function<void()> FightSkillSideAction::guarded(std::function<void()> fn) {
  std::weak_ptr<FightSkillBaseAction> weak = shared_from_this();
  return [weak, fn = std::move(fn)] {
    auto self = weak.lock();
    if (self && !self->ended()) fn();
  };
}

void FightSkillSideAction::acceptTargets(const std::function<bool(int, skillkit::Done)>& show) {
  acceptEndNum = 0;
  if (acceptSidArr.empty()) {
    endAction();
    return;
  }
  // Copied: a target may end the action, and the action may then be dropped.
  const std::vector<int> targets = acceptSidArr;
  // Holds the action through the loop, since the end callback may drop the last other owner while
  // members are still in use.
  auto keep = shared_from_this();
  for (int sid : targets) {
    if (ended()) return;
    auto done = guarded([this] { completeAcceptAction(); });
    // With three targets of which the second shows nothing, the count reaches 1 here at once and
    // the action ends when the other two have called done. A show that returns false must not call
    // done as well, or its target would be counted twice.
    if (!show(sid, done)) completeAcceptAction();
  }
}

void FightSkillSideAction::acceptTargetsByType(
    const std::function<bool(int shortId, int recordType, skillkit::Done done)>& show) {
  auto hub = scene();
  // show can be captured by reference because acceptTargets calls this lambda before it returns;
  // what outlives the call is done.
  acceptTargets([&show, hub](int sid, skillkit::Done done) {
    const auto entry = hub->shortIDToRealId(sid);
    return entry && show(sid, entry->type, std::move(done));
  });
}

void FightSkillSideAction::monsterOrSkillName(skillkit::Done next) {
  auto hub = scene();
  actorOrSkillName(
      [this, hub](skillkit::Done shown) { return skillkit::pulseMonster(*hub, attackSid, std::move(shown)); },
      std::move(next));
}

void FightSkillSideAction::boxOrSkillName(skillkit::Done next) {
  auto hub = scene();
  actorOrSkillName(
      [this, hub](skillkit::Done shown) { return skillkit::hopRevealedBox(*hub, attackSid, std::move(shown)); },
      std::move(next));
}

void FightSkillSideAction::actorOrSkillName(const std::function<bool(skillkit::Done next)>& showActor,
                                            skillkit::Done next) {
  if (attackSid > 0 && skillIndex == 0) {
    // next is passed as a copy because it is needed again here when showActor answers false. The
    // two calls exclude each other, so next runs once.
    if (!showActor(next)) next();
    return;
  }
  skillkit::nameLabel(scene(), actionInfo->skillInfo, std::move(next));
}

// Counts one finished target, whether it came from a done callback or from a target that showed
// nothing; the count that reaches the list's size ends the action.
void FightSkillSideAction::completeAcceptAction() {
  if (ended()) return;
  if (++acceptEndNum >= static_cast<int>(acceptSidArr.size())) endAction();
}

}  // namespace dorvane
