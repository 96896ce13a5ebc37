/*
 * Jitters the registered sprites on a 30 ms timer: start records where they rest, each tick moves
 * them about that point within a changing spread, and stop puts them back. Sprites are registered
 * before start, which runs no timer for an empty list. They are held weakly, and expired ones are
 * skipped.
 */
#include "application/utils/effect/Shake.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/time/Random.h"

namespace dorvane {

Shake& Shake::instance() {
  static Shake shake;
  return shake;
}

void Shake::addItem(const engine::DisplayObjectPtr& sprite) {
  if (sprite) items_.push_back({sprite, sprite->x(), sprite->y()});
}

void Shake::start(int mode, double seconds) {
  if (busy_) return;
  spread_ = 0;
  cap_ = 10;
  mode_ = mode;
  // The duration in 30 ms ticks, rounded up: 2 s is 66.7 ticks, so 67.
  limit_ = static_cast<int>(std::ceil(seconds * 1000 / 30));
  if (items_.empty()) return;
  busy_ = true;
  // The rest positions are read again, since a sprite may have moved after addItem.
  for (auto& item : items_) {
    if (auto s = item.sprite.lock()) {
      item.restX = s->x();
      item.restY = s->y();
      SDL_Log("震动之前的坐标:%s//%g//%g", s->name().c_str(), item.restX, item.restY);
    }
  }
  recorded_ = true;
  ticks_ = 0;
  if (!timer_) timer_ = std::make_unique<engine::Timer>(30);
  timer_->reset();
  tickConn_ = timer_->timerSignal.add([this] { tick(); });
  timer_->start();
  runing = true;
}

// With spread 10, r 0.5 and rest 100, a sprite right of its rest goes to 101, any other to 111.
float Shake::jitter(float now, float rest) {
  const float r = static_cast<float>(engine::Random::getInstance().next());
  // Both branches add 6: the sprite jitters about a point below and right of its rest.
  return now > rest ? rest - r * spread_ + 6 : rest + r * spread_ + 6;
}

void Shake::tick() {
  ++ticks_;
  // The spread builds up by 0.7 a tick and reaches its full 10 on the 15th.
  if (mode_ == 1 || mode_ == 2) spread_ = std::min(spread_ + 0.7f, 10.0f);
  if (mode_ == 3) {
    // With a limit of 67 the cap starts shrinking at tick 45, to 8, then 6.4 and so on, and pulls
    // the spread down with it.
    if (ticks_ >= limit_ * 2 / 3.0) cap_ *= 0.8f;
    spread_ = std::min(spread_ + 0.7f, cap_);
  }
  for (const auto& item : items_) {
    auto s = item.sprite.lock();
    if (!s) continue;
    if (mode_ == 1) s->setX(jitter(s->x(), item.restX));
    if (mode_ >= 1 && mode_ <= 3) s->setY(jitter(s->y(), item.restY));
  }
  if (ticks_ > limit_) stop();
}

void Shake::stop() {
  tickConn_.disconnect();
  // The timer is kept: stop may run inside its own tick.
  if (timer_) timer_->stop();
  // Restores only once per start, so a further stop does not pull back sprites that have been
  // moved since.
  if (!items_.empty() && recorded_) {
    runing = false;
    for (const auto& item : items_)
      if (auto s = item.sprite.lock()) s->setPosition(item.restX, item.restY);
    recorded_ = false;
  }
  busy_ = false;
}

void Shake::clear() {
  // The stop comes first because it needs the items to put the sprites back.
  stop();
  items_.clear();
}

}  // namespace dorvane
