/*
 * Takes an object through a list of target scales, and opacities when given, with one tween that
 * is reset for each step. starMovie applies the start values and queues the rest; step takes the
 * next targets, and its end callback calls step again or finish. Each chain has its own tween and
 * completion callback, so several can run side by side.
 */
#include "application/utils/effect/SigninSlowAction.h"

#include "engine/anim/Juggler.h"
#include "engine/display/DisplayTweens.h"

namespace dorvane {

namespace tw = engine::tweens;

SigninSlowAction& SigninSlowAction::getInstance() {
  static SigninSlowAction instance;
  return instance;
}

void SigninSlowAction::starMovie(const engine::DisplayObjectPtr& object, std::vector<float> scales,
                                 std::vector<float> alphas, double duration, std::function<void()> complete) {
  if (!object || scales.size() < 3) return;
  auto chain = std::make_shared<Chain>();
  chain->object = object;
  // Scales of {0.5, 3, 1.2, 1} mean a wait of 0.5, a start at 3, then steps to 1.2 and 1. Only the
  // first step waits; later ones pass a delay of 0.
  const double delay = scales[0];
  object->setScale(scales[1]);
  chain->scales.assign(scales.begin() + 2, scales.end());
  chain->useAlpha = alphas.size() >= 2;
  if (chain->useAlpha) {
    object->setAlpha(alphas[0]);
    chain->alphas.assign(alphas.begin() + 1, alphas.end());
  }
  chain->duration = duration;
  chain->complete = std::move(complete);
  chain->tween = engine::Tween::create(object.get(), duration);
  chains_.push_back(chain);
  step(chain, delay);
  engine::Juggler::getInstance().add(chain->tween);
}

void SigninSlowAction::step(const std::shared_ptr<Chain>& chain, double delay) {
  auto o = chain->object.lock();
  if (!o || chain->scales.empty()) return;
  const float s = chain->scales.front();
  chain->scales.erase(chain->scales.begin());
  chain->tween->reset(o.get(), chain->duration);
  chain->tween->setDelay(delay);
  chain->tween->animate(tw::scale(o, s));
  // The scales set the number of steps: if the opacities run out first the last one stays, and
  // surplus ones are not used.
  if (chain->useAlpha && !chain->alphas.empty()) {
    chain->tween->animate(tw::alpha(o), chain->alphas.front());
    chain->alphas.erase(chain->alphas.begin());
  }
  // A strong pointer would form a cycle, as the chain owns the tween that holds this callback.
  std::weak_ptr<Chain> weak = chain;
  chain->tween->onComplete([this, weak] {
    auto c = weak.lock();
    if (!c) return;
    if (!c->scales.empty()) step(c, 0);
    else finish(c);
  });
}

void SigninSlowAction::finish(const std::shared_ptr<Chain>& chain) {
  engine::Juggler::getInstance().remove(chain->tween);
  // The chain leaves the list before its callback runs; the caller's pointer keeps it alive until
  // then.
  std::erase(chains_, chain);
  if (chain->complete) chain->complete();
}

}  // namespace dorvane
