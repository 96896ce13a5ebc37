#include "engine/anim/Juggler.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace engine {

namespace {

// Tweens of the jugglers' making whose last holder let them go, kept for the next ones: a battle
// starts a dozen tweens a round, and a kept tween keeps the room of its property list. Each
// handle is a share of its own, so a weak handle to a tween that ended stays empty when its
// object serves again.
class SpareTweens {
 public:
  static SpareTweens& getInstance() {
    static SpareTweens instance;
    return instance;
  }
  ~SpareTweens() { destroyed() = true; }

  std::shared_ptr<Tween> take(const void* target, double seconds, Ease ease) {
    std::unique_ptr<Tween, GiveBack> t;
    if (kept_.empty()) {
      t.reset(std::make_unique<Tween>(target, seconds, ease).release());
    } else {
      t.reset(kept_.back().release());
      kept_.pop_back();
      t->reset(target, seconds, ease);
    }
    return std::shared_ptr<Tween>(std::move(t));
  }

 private:
  static constexpr std::size_t kKept = 64;
  struct GiveBack {
    void operator()(Tween* released) const {
      std::unique_ptr<Tween> t(released);
      if (destroyed()) return;
      // Its callbacks, and what they hold, go now, as they would with the tween.
      t->reset(nullptr, 0.0);
      auto& kept = getInstance().kept_;
      if (kept.size() < kKept) kept.push_back(std::move(t));
    }
  };
  SpareTweens() = default;
  // Set at exit, for tweens let go after the list.
  static bool& destroyed() {
    static bool gone = false;
    return gone;
  }

  std::vector<std::unique_ptr<Tween>> kept_;
};

}  // namespace

Juggler& Juggler::getInstance() {
  static Juggler instance;
  return instance;
}

Juggler::Juggler(Ease defaultEase)
    : anchor_(std::make_shared<Juggler*>(this)), defaultEase_(defaultEase ? defaultEase : Easing::linear) {}

Juggler::~Juggler() = default;

void Juggler::add(std::shared_ptr<IAnimatable> object) {
  if (!object || object.get() == this || contains(object.get())) return;
  // The link dies with anchor_, so an animation that outlives this juggler finds no home, and
  // kill() or play() skips it.
  if (auto* anim = dynamic_cast<Animation*>(object.get())) anim->home_ = anchor_;
  objects_.push_back(std::move(object));
}

void Juggler::remove(const IAnimatable* object) {
  if (!object) return;
  auto it = std::find_if(objects_.begin(), objects_.end(), [&](const auto& o) { return o.get() == object; });
  if (it == objects_.end()) return;
  if (depth_ > 0) {
    it->reset();
    holes_ = true;
  } else {
    objects_.erase(it);
  }
}

bool Juggler::contains(const IAnimatable* object) const {
  if (!object) return false;
  return std::any_of(objects_.begin(), objects_.end(), [&](const auto& o) { return o.get() == object; });
}

std::size_t Juggler::numObjects() const {
  return static_cast<std::size_t>(std::count_if(objects_.begin(), objects_.end(), [](const auto& o) { return o != nullptr; }));
}

std::shared_ptr<Tween> Juggler::tween(const void* target, double seconds, TweenValues values, TweenOptions options) {
  auto t = SpareTweens::getInstance().take(target, seconds, options.ease ? options.ease : defaultEase_);
  t->setOptions(std::move(options));
  t->animate(std::move(values));
  add(t);
  return t;
}

std::shared_ptr<Tween> Juggler::tweenFrom(const void* target, double seconds, TweenValues values,
                                          TweenOptions options) {
  auto t = SpareTweens::getInstance().take(target, seconds, options.ease ? options.ease : defaultEase_);
  t->setOptions(std::move(options));
  t->animateFrom(std::move(values));
  add(t);
  return t;
}

std::shared_ptr<DelayedCall> Juggler::delayCall(std::function<void()> fn, double seconds, int repeatCount,
                                                const void* key) {
  auto call = DelayedCall::create(std::move(fn), seconds, repeatCount, key);
  add(call);
  return call;
}

std::shared_ptr<Timeline> Juggler::timeline(TimelineOptions options) {
  if (!options.ease) options.ease = defaultEase_;
  auto tl = Timeline::create(std::move(options));
  add(tl);
  return tl;
}

void Juggler::endWalk() {
  // A kill from a callback inside advanceTime() ends its walk at depth 1 and leaves the empty
  // slots to the outer walk, which still relies on its index.
  if (--depth_ > 0 || !holes_) return;
  holes_ = false;
  objects_.erase(std::remove(objects_.begin(), objects_.end(), nullptr), objects_.end());
}

void Juggler::killTweensOf(const void* target) {
  // Each kill() comes back through remove(). Inside a walk that empties the slot, where an erase
  // would shift the next object under i and the loop would skip it.
  beginWalk();
  for (std::size_t i = 0; i < objects_.size(); ++i) {
    IAnimatable* obj = objects_[i].get();
    if (auto* tl = dynamic_cast<Timeline*>(obj))
      tl->killTweensOf(target);
    else if (auto* j = dynamic_cast<Juggler*>(obj))
      j->killTweensOf(target);
    else if (auto* tw = dynamic_cast<Tween*>(obj); tw && tw->target() == target)
      tw->kill();
  }
  endWalk();
}

void Juggler::killDelayedCallsTo(const void* key) {
  beginWalk();
  for (std::size_t i = 0; i < objects_.size(); ++i) {
    auto* call = dynamic_cast<DelayedCall*>(objects_[i].get());
    if (call && call->target() == key) call->kill();
  }
  endWalk();
}

void Juggler::killAll() {
  // Taken out first: kill() would otherwise come back to remove each one from the list being walked.
  std::vector<std::shared_ptr<IAnimatable>> gone;
  gone.swap(objects_);
  if (depth_ > 0) holes_ = true;
  for (auto& obj : gone) {
    if (auto* anim = dynamic_cast<Animation*>(obj.get())) anim->kill();
  }
}

void Juggler::advanceTime(double seconds) {
  if (!(seconds > 0.0)) return;
  elapsed_ += seconds;
  beginWalk();
  // The size is tested again in the loop because killAll() from a callback can leave the list
  // shorter than n.
  const std::size_t n = objects_.size();
  for (std::size_t i = 0; i < n && i < objects_.size(); ++i) {
    // A copy, so that an object removed during its own step lives until the step is over.
    std::shared_ptr<IAnimatable> obj = objects_[i];
    if (!obj) continue;
    if (!obj->isFinished()) obj->advanceTime(seconds);
    // During the step the slot may have been emptied, or the list swapped by killAll(), so only a
    // slot still holding this object is cleared.
    if (obj->isFinished() && i < objects_.size() && objects_[i] == obj) {
      objects_[i].reset();
      holes_ = true;
    }
  }
  endWalk();
}

}  // namespace engine
