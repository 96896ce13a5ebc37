/*
 * Plays a timed level-up sequence that starts when the view is added to a parent and ends by
 * removing itself. build puts up the shade and badge and sets two timers: the bursts start at 0.02
 * s and the fade at 1.5 s, which takes 0.4 s, so end runs about 1.9 s in. Timers and the fade
 * reach the view through weak pointers, and ended_ makes the teardown happen once. The completion
 * is called from end alone, so a host that disposes the view early doesn't get it.
 */
#include "application/view/ui/common/upgrade/UserUpgradeAction.h"

#include <sstream>

#include "application/model/MCTextureProxy.h"
#include "application/model/ParticleTextureProxy.h"
#include "engine/anim/Easing.h"
#include "engine/anim/Juggler.h"
#include "engine/anim/TweenEngine.h"
#include "engine/display/DisplayTweens.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/event/Event.h"
#include "engine/particles/ParticleClock.h"
#include "engine/particles/ParticleSystem.h"
#include "system/utils/tcontrol/NumberWordMediator.h"

namespace dorvane {

namespace {

namespace tw = engine::tweens;

// The shade covers the design area, and the positions below are in the same design points.
constexpr float kDesignWidth = 768;
constexpr float kDesignHeight = 1024;
// The bursts, in drawing order: each later one over the earlier.
const char* const kBursts[] = {"shengjitx03", "shengjitx02", "shengjitx01"};

}  // namespace

UserUpgradeAction::UserUpgradeAction(int level, std::function<void()> completeFun)
    : level_(level), completeFun_(std::move(completeFun)) {
  setName("UserUpgradeAction");
  // Building waits for the view to be added because build calls shared_from_this, which can't be
  // used inside the constructor.
  added_ = addEventListener(engine::Event::ADDED, [this](engine::Event& e) {
    // Only the view's own adding counts; an event whose target is a child is passed over.
    if (e.target() != this) return;
    // Disconnected before build, so adding the view to a parent again doesn't build it twice.
    added_.disconnect();
    build();
  });
}

// Covers a view dropped without dispose. After dispose clocks_ is empty and there is nothing left
// to remove.
UserUpgradeAction::~UserUpgradeAction() {
  engine::TweenEngine::getInstance().killDelayedCallsTo(this);
  for (const auto& c : clocks_) engine::Juggler::getInstance().remove(c);
}

void UserUpgradeAction::build() {
  auto shade = engine::Quad::create(kDesignWidth, kDesignHeight, 0x000000);
  shade->setName("lvup_action_shade");
  shade->setAlpha(0.4f);
  addChild(shade);
  container_ = engine::Sprite::create();
  // Lifts badge and bursts together: the badge's y of 169 lands at 13 in the view, and the
  // emitters' 298 at 142.
  container_->setY(-156);
  addChild(container_);
  buildBadge();

  std::weak_ptr<UserUpgradeAction> weak = std::static_pointer_cast<UserUpgradeAction>(shared_from_this());
  auto& tweens = engine::TweenEngine::getInstance();
  // The last argument is the key that killDelayedCallsTo uses, so both timers can be cancelled
  // together.
  tweens.delayedCall(0.02, [weak] { if (auto self = weak.lock()) self->startParticles(); }, this);
  tweens.delayedCall(1.5, [weak] { if (auto self = weak.lock()) self->fadeOut(); }, this);
}

void UserUpgradeAction::buildBadge() {
  badge_ = engine::Sprite::create();
  badge_->setName("lvup_badge");
  badge_->setPosition(130, 169);
  container_->addChild(badge_);
  if (auto tex = MCTextureProxy::getInstance().getTextureOnce("j_self", "jsjm")) badge_->addChild(engine::Image::create(tex));
  if (auto digits = NumberWordMediator::getInstance().getNumberSprite(level_, "numberI", 42)) {
    digits->setName("lvup_level");
    // Centres the number on x = 260 whatever its digit count: a width of 80 puts it from 220 to
    // 300.
    digits->setPosition(260 - digits->width() / 2, 96);
    badge_->addChild(digits);
  }
  badge_->setAlpha(0.3f);
  engine::TweenOptions linear;
  linear.ease = engine::Easing::linear;
  engine::TweenEngine::getInstance().to(badge_.get(), 0.5, {tw::to(tw::alpha(badge_), 1)}, linear);
}

void UserUpgradeAction::startParticles() {
  if (ended_ || !container_) return;
  for (const char* name : kBursts) {
    auto found = ParticleTextureProxy::getInstance().getTextureObj(name);
    // A burst that lacks its texture or settings is skipped, and the others still play.
    if (!found || !found->texture || !found->xml) continue;
    std::ostringstream text;
    // fromXml takes text, so the parsed document is printed back to a string first.
    found->xml->document().print(text);
    auto system = engine::ParticleSystem::fromXml(text.str(), found->texture);
    if (!system) continue;
    system->setName(name);
    system->setTouchable(false);
    system->setEmitterPosition(392, 298);
    container_->addChild(system);
    particles_.push_back(system);
    auto clock = std::make_shared<engine::ParticleClock>(system);
    // Kept so that dispose and the destructor can take the same clock objects out of the Juggler.
    clocks_.push_back(clock);
    engine::Juggler::getInstance().add(clock);
    system->start(0.05);
    if (std::string(name) == "shengjitx03") {
      // This burst goes by itself once its last particle is gone; the others stay to the end.
      std::weak_ptr<engine::ParticleSystem> weakSystem = system;
      conns_.push_back(system->completeSignal.add([this, weakSystem] {
        auto s = weakSystem.lock();
        if (!s) return;
        // Leaves the list at once but stays in the container until the delayed call, whose
        // captured pointer keeps it alive. That call is keyed to this view, so dispose cancels it.
        std::erase(particles_, s);
        // Still inside the system's own signal: it goes on a later frame.
        engine::TweenEngine::getInstance().delayedCall(0, [s] { s->removeFromParent(true); }, this);
      }));
    }
  }
}

void UserUpgradeAction::fadeOut() {
  if (ended_) return;
  std::weak_ptr<UserUpgradeAction> weak = std::static_pointer_cast<UserUpgradeAction>(shared_from_this());
  engine::TweenOptions options;
  options.ease = engine::Easing::linear;
  options.onComplete = [weak] {
    if (auto self = weak.lock()) self->end();
  };
  engine::TweenEngine::getInstance().to(this, 0.4, {tw::to(tw::alpha(shared_from_this()), 0)}, options);
}

void UserUpgradeAction::end() {
  if (ended_) return;
  // The parent may hold the last reference, so without this the view could be destroyed by
  // removeFromParent in the middle of the method.
  auto keep = shared_from_this();
  auto fun = completeFun_;
  removeFromParent();
  dispose();
  // Runs after removal and disposal, so the completion can put up the next view with this one
  // already gone.
  if (fun) fun();
}

void UserUpgradeAction::dispose() {
  if (!ended_) {
    // Set before the teardown, so a later fadeOut, end or second dispose finds it and doesn't
    // repeat the work.
    ended_ = true;
    conns_.clear();
    engine::TweenEngine::getInstance().killDelayedCallsTo(this);
    engine::TweenEngine::getInstance().killTweensOf(this);
    if (badge_) engine::TweenEngine::getInstance().killTweensOf(badge_.get());
    for (const auto& c : clocks_) engine::Juggler::getInstance().remove(c);
    clocks_.clear();
    particles_.clear();
    removeChildren(0, -1, true);
    container_.reset();
    badge_.reset();
  }
  engine::Sprite::dispose();
}

}  // namespace dorvane
