/*
 * Plays a chain of steps on one object: a 0.5 s first step set up by starMovie, then 0.08 s steps
 * that laterStep runs one after another until the moves are used up. The vectors of a chain serve
 * as queues taken from the front. The list owns each running chain until finish drops it, while
 * the callback slot is shared by all chains.
 */
#include "application/utils/effect/MonsterSlowAction.h"

#include "engine/anim/Juggler.h"
#include "engine/display/DisplayTweens.h"

namespace dorvane {

namespace tw = engine::tweens;

namespace {

// Takes the first value off the queue; v must not be empty, so callers check the size first.
float takeFront(std::vector<float>& v) {
  const float f = v.front();
  v.erase(v.begin());
  return f;
}

}  // namespace

MonsterSlowAction& MonsterSlowAction::getInstance() {
  static MonsterSlowAction instance;
  return instance;
}

void MonsterSlowAction::starMovie(const engine::DisplayObjectPtr& object, std::vector<float> scales,
                                  std::vector<float> alphas, std::vector<float> moves, std::function<void()> func) {
  if (!object || scales.size() < 2 || moves.size() < 3) return;
  slot_ = std::move(func);
  auto chain = std::make_shared<Chain>();
  chain->object = object;
  const float s0 = takeFront(scales), s1 = takeFront(scales);
  object->setScale(s0);
  const float w = object->width(), h = object->height();
  // Shifts the object by half of w and h times the scale's distance from 1: with w 100 and s0 3, x
  // moves by -100.
  object->setPosition(object->x() + w * (1 - s0) / 2, object->y() + h * (1 - s0) / 2);
  chain->tween = engine::Tween::create(object.get(), 0.5);
  chain->tween->animate(tw::scale(object, s1));
  if (alphas.size() >= 2) {
    object->setAlpha(takeFront(alphas));
    chain->tween->animate(tw::alpha(object), takeFront(alphas));
  }
  object->setY(object->y() + takeFront(moves));
  const float m1 = takeFront(moves);
  chain->tween->animate(tw::x(object), object->x() + w * (s0 - s1) / 2);
  // Both targets undo the shift as the scale goes to s1: from 3 to 1 with w 100, x moves by +100.
  // The y target also adds m1, counted from the y that already includes the start offset.
  chain->tween->animate(tw::y(object), object->y() + h * (s0 - s1) / 2 + m1);
  chain->scales = std::move(scales);
  chain->alphas = std::move(alphas);
  chain->moves = std::move(moves);
  chains_.push_back(chain);
  // Weak because the chain owns the tween and the tween owns this callback; a strong pointer would
  // form a cycle.
  std::weak_ptr<Chain> weak = chain;
  chain->tween->onComplete([this, weak] {
    if (auto c = weak.lock()) laterStep(c);
  });
  engine::Juggler::getInstance().add(chain->tween);
}

void MonsterSlowAction::laterStep(const std::shared_ptr<Chain>& chain) {
  auto o = chain->object.lock();
  if (!o || chain->moves.empty()) {
    finish(chain);
    return;
  }
  // The moves alone decide how many steps there are. When scales or alphas run out earlier, the
  // remaining steps leave that property as it is.
  const bool last = chain->moves.size() == 1;
  chain->tween->reset(o.get(), 0.08);
  if (!chain->alphas.empty()) chain->tween->animate(tw::alpha(o), takeFront(chain->alphas));
  chain->tween->animate(tw::x(o), o->x());
  chain->tween->animate(tw::y(o), o->y() + takeFront(chain->moves));
  if (!chain->scales.empty()) chain->tween->animate(tw::scale(o, takeFront(chain->scales)));
  std::weak_ptr<Chain> weak = chain;
  chain->tween->onComplete([this, weak, last] {
    auto c = weak.lock();
    if (!c) return;
    if (last) finish(c);
    else laterStep(c);
  });
}

void MonsterSlowAction::finish(const std::shared_ptr<Chain>& chain) {
  engine::Juggler::getInstance().remove(chain->tween);
  std::erase(chains_, chain);
  if (slot_) {
    // Called through a copy, as the callback may itself call starMovie, which replaces the slot
    // while the callback is still running.
    auto fn = slot_;
    fn();
  }
}

}  // namespace dorvane
