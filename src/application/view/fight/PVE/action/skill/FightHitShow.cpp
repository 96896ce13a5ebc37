/*
 * Reads damage texts into numbers, applies them to the player's or an enemy's HP, and shows the
 * result as a floating number. The parsers build on one splitter and one clamped conversion, so
 * bad text ends up as 0 instead of stopping the battle. No state is kept between calls: the HP
 * lives in the scene's round record or the enemy record. Animations are tied to the stage through
 * weak pointers, so neither a listener nor a caller's list keeps a motion alive.
 */
#include "application/view/fight/PVE/action/skill/FightHitShow.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "application/view/fight/FightSceneView.h"
#include "application/view/ui/components/card/CardFaceParts.h"
#include "engine/anim/TweenEngine.h"
#include "engine/data/TextConvert.h"
#include "engine/display/DisplayTweens.h"
#include "engine/event/Event.h"
#include "system/utils/tcontrol/NumberWordMediator.h"

namespace dorvane {

namespace tw = engine::tweens;

namespace {
// Calls `each` with every non-empty entry of a text joined by ";".
template <class Each>
void forEachEntry(std::string_view text, Each each) {
  std::size_t start = 0;
  // The bound includes size() because a trailing ";" leaves start there; substr then yields an
  // empty part, which is dropped. "a;;b;" gives "a" and "b".
  while (start <= text.size()) {
    const std::size_t at = text.find(';', start);
    const std::string_view part = text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start);
    if (!part.empty()) each(part);
    if (at == std::string_view::npos) break;
    start = at + 1;
  }
}
}  // namespace

std::vector<std::string> FightHitShow::entries(const std::string& text) {
  std::vector<std::string> out;
  forEachEntry(text, [&](std::string_view part) { out.emplace_back(part); });
  return out;
}

int FightHitShow::toInt(const std::string& text) {
  const auto v = engine::textToInt64(text);
  if (!v) return 0;
  // The lower bound is -2147483647, one above the smallest 32-bit int, so the result can be
  // negated or passed to std::abs without overflow.
  return static_cast<int>(std::clamp<std::int64_t>(*v, -2147483647, 2147483647));
}

int FightHitShow::entryValue(const std::vector<std::string>& list, int shortId) {
  for (const std::string& entry : list) {
    const std::size_t comma = entry.find(',');
    if (comma == std::string::npos) continue;
    // The first match wins, so a later entry with the same short id is never reached.
    if (toInt(entry.substr(0, comma)) != shortId) continue;
    const std::size_t next = entry.find(',', comma + 1);
    // The value stops at a second comma if there is one: "7,300,1" gives 300 for short id 7.
    return toInt(entry.substr(comma + 1, next == std::string::npos ? std::string::npos : next - comma - 1));
  }
  return 0;
}

int FightHitShow::sumHpChange(const std::string& d4) {
  // Summed in 64 bits, because several entries near the int limit would overflow an int; the total
  // is clamped only once, at the end.
  long long sum = 0;
  // Read in place: it runs at every strike.
  forEachEntry(d4, [&](std::string_view entry) {
    const std::size_t comma = entry.find(',');
    if (comma == std::string_view::npos) return;
    const std::size_t next = entry.find(',', comma + 1);
    const int flag = toInt(std::string(entry.substr(0, comma)));
    const int value = toInt(
        std::string(entry.substr(comma + 1, next == std::string_view::npos ? std::string_view::npos : next - comma - 1)));
    // With "1,50;2,30;0,20" the two flagged values count as losses and the last as a gain: -50 -
    // 30 + 20 = -60.
    sum += flag > 0 ? -static_cast<long long>(value) : value;
  });
  return static_cast<int>(std::clamp<long long>(sum, -2147483647, 2147483647));
}

void FightHitShow::changeSelfHp(FightSceneView& hub, int delta) {
  const FightDataPtr& round = hub.fightRound;
  if (!round) return;
  const long long hp = static_cast<long long>(round->p2) + delta;
  // The inner max keeps the upper bound from falling below 0, since std::clamp is undefined when
  // its bounds cross. HP 100 with a delta of -250 gives -150, held at 0.
  round->p2 = static_cast<int>(std::clamp<long long>(hp, 0, std::max(0, round->mytHp)));
  if (hub.mineHpView) hub.mineHpView->getFightData(round);
}

void FightHitShow::hurtEnemy(EnemyObject& enemy, int damage) {
  // The sign of the damage is ignored, so 120 and -120 both take 500 down to 380. A hit can
  // therefore never heal.
  const long long hp = static_cast<long long>(enemy.hp) - std::llabs(static_cast<long long>(damage));
  if (hp <= 0) {
    // Only the record changes here; the panel shows the new HP once showEnemyInfo is called, as
    // the single strike does right after.
    enemy.hp = 0;
    enemy.isDeath = true;
    return;
  }
  enemy.hp = static_cast<int>(std::min<long long>(hp, enemy.tHp));
}

void FightHitShow::showEnemyInfo(FightSceneView& hub, const EnemyPtr& enemy) {
  if (!enemy) return;
  if (hub.enemyInfo_panel) hub.enemyInfo_panel->setVisible(true);
  if (hub.enemyInfoView) hub.enemyInfoView->getFightData(enemy);
}

std::optional<EffectPoint> FightHitShow::pointOf(const engine::DisplayObject& hub, const engine::DisplayObjectPtr& obj) {
  if (!obj) return std::nullopt;
  engine::Point at{obj->x(), obj->y()};
  // x and y are relative to the object's own parent, so they are carried through stage coordinates
  // unless that parent is the hub itself.
  if (auto parent = obj->parent(); parent && parent != &hub) at = hub.globalToLocal(parent->localToGlobal(at));
  EffectPoint p;
  p.x = at.x;
  p.y = at.y;
  p.xw = at.x + CardFaceParts::layoutWidth(*obj) / 2;
  p.yh = at.y + obj->height() / 2;
  return p;
}

void FightHitShow::stopWithStage(engine::DisplayObject& shown, const std::shared_ptr<engine::Animation>& motion) {
  std::weak_ptr<engine::Animation> weak = motion;
  // Lives as long as the shown object.
  shown.addEventListenerOnce(engine::Event::REMOVED_FROM_STAGE, [weak](engine::Event&) {
    if (auto m = weak.lock()) m->kill();
  }).release();
}

void FightHitShow::killRunning(std::vector<std::weak_ptr<engine::Animation>>& motions) {
  // A motion that is already gone fails to lock and is skipped. The list is emptied afterwards, so
  // a second call has nothing to kill.
  for (auto& weak : motions)
    if (auto m = weak.lock()) m->kill();
  motions.clear();
}

engine::SpritePtr FightHitShow::floatNumber(engine::Sprite& hub, int value, const std::string& style, int pitch,
                                            engine::Point centre, std::function<void()> done) {
  auto number = NumberWordMediator::getInstance().getNumberSprite(std::abs(value), style, pitch, 1);
  if (!number) {
    // Without a sprite the callback still runs, at once, so a chain waiting on it goes on.
    if (done) done();
    return nullptr;
  }
  number->setName("fightHit_number");
  // It floats over the table: taps go to what lies below.
  number->setTouchable(false);
  // Both y tweens are measured from this starting top, not from each other: a top of 200 goes to
  // 185, holds, then ends at 170, 0.7 seconds in all.
  const float top = centre.y - number->height() / 2;
  number->setPosition(centre.x - number->width() / 2, top);
  number->setAlpha(0);
  hub.addChild(number);
  std::weak_ptr<engine::Sprite> weak = number;
  auto rise = engine::TweenEngine::getInstance().timeline();
  rise->to(number.get(), kNumberIn, tw::values(tw::to(tw::alpha(number), 1), tw::to(tw::y(number), top - kNumberRise)));
  rise->to(number.get(), kNumberHold, tw::values(tw::to(tw::alpha(number), 1)));
  rise->to(number.get(), kNumberOut, tw::values(tw::to(tw::alpha(number), 0), tw::to(tw::y(number), top - kNumberTop)));
  rise->call([weak, done = std::move(done)] {
    // The number leaves the hub before `done` runs, so whatever `done` starts no longer finds it
    // there.
    if (auto n = weak.lock()) n->removeFromParent(true);
    if (done) done();
  });
  stopWithStage(*number, rise);
  rise->play();
  return number;
}

}  // namespace dorvane
