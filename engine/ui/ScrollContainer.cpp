/*
 * Scrolls a content sprite by placing it at the negative of two scroll positions, one per axis,
 * each with its own motion: idle, throw, bounce or tween. onTouch follows one touch at a time and
 * turns it into a drag once it has moved far enough; release then picks a motion for each axis,
 * and onFrame steps both until they are idle. The frame listener is connected just while something
 * moves. applyPositions puts new positions into effect: it moves the content, lays out the
 * background and thumbs, and reports a change to listeners.
 */
#include "engine/ui/ScrollContainer.h"

#include <algorithm>
#include <cmath>

#include "engine/time/Time.h"
#include "engine/ui/TouchClaim.h"

namespace engine {

namespace {

// Springing back from past an edge: a critically damped spring, settled in about half a second.
constexpr float kSpring = 225.0f;
// Twice the square root of kSpring (2 * 15), which is what makes the spring critically damped.
// Change the two together: less damping swings past the edge and back, more makes the return
// sluggish.
constexpr float kDamping = 30.0f;
// A throw ends below this speed (points per second); slower releases do not throw at all.
constexpr float kMinThrowSpeed = 10.0f;
constexpr float kMaxThrowSpeed = 8000.0f;
// Only the last part of a drag tells how fast the finger left.
constexpr double kVelocityWindow = 0.1;
constexpr double kSnapDuration = 0.3;
// A stalled frame must not fling the content.
constexpr float kMaxStep = 0.1f;

}  // namespace

ScrollContainer::ScrollContainer() : content_(Sprite::create()) {
  DisplayObjectContainer::addChild(content_);
  setFillsTouchArea(true);
  touchConn_ = addEventListener(Event::TOUCH, [this](Event& e) { onTouch(e); });
  claimConn_ = addEventListener(TouchClaim::EVENT, [this](Event& e) { onClaim(e); });
  // The clip stays empty until layoutChrome sets it to the control's size.
  setClipRect(Rectangle{0, 0, 0, 0});
}

ScrollContainer::~ScrollContainer() = default;

DisplayObjectPtr ScrollContainer::addContent(DisplayObjectPtr child) {
  auto c = content_->addChild(std::move(child));
  contentChanged();
  return c;
}

DisplayObjectPtr ScrollContainer::removeContent(const DisplayObjectPtr& child, bool dispose) {
  auto c = content_->removeChild(child, dispose);
  contentChanged();
  return c;
}

void ScrollContainer::contentChanged() {
  measureContent();
  // A drag or a bounce may rightly be past an edge, and clamping then would make the content jump,
  // so the limits are enforced here just when nothing moves.
  if (!dragging_ && !isScrolling()) clampScrollPositions();
  layoutChrome();
}

void ScrollContainer::measureContent() {
  Point s = contentSize();
  setMeasuredSize(s.x, s.y);
}

void ScrollContainer::setBackgroundSkin(DisplayObjectPtr skin) {
  if (background_ == skin) return;
  if (background_) removeChild(background_);
  background_ = std::move(skin);
  // Index 0 puts the skin beneath the content sprite and the thumbs.
  if (background_) addChildAt(background_, 0);
  layoutChrome();
}

void ScrollContainer::setVerticalThumb(DisplayObjectPtr thumb) {
  if (vThumb_) removeChild(vThumb_);
  vThumb_ = std::move(thumb);
  if (vThumb_) {
    vThumb_->setTouchable(false);
    addChild(vThumb_);
  }
  layoutChrome();
}

void ScrollContainer::setHorizontalThumb(DisplayObjectPtr thumb) {
  if (hThumb_) removeChild(hThumb_);
  hThumb_ = std::move(thumb);
  if (hThumb_) {
    hThumb_->setTouchable(false);
    addChild(hThumb_);
  }
  layoutChrome();
}

// Measured from the content's origin in its own space, so the scroll offset does not count and
// anything at negative coordinates adds no scroll range.
Point ScrollContainer::contentSize() const {
  Rectangle b = content_->getBounds(content_.get());
  return {std::max(0.0f, b.right()), std::max(0.0f, b.bottom())};
}

float ScrollContainer::maxHorizontalScrollPosition() const {
  return std::max(0.0f, contentSize().x - controlWidth());
}

float ScrollContainer::maxVerticalScrollPosition() const {
  return std::max(0.0f, contentSize().y - controlHeight());
}

// Stops this axis's motion and takes the position without clamping it to the scroll range; NaN and
// infinity become 0. A frame listener still connected is dropped by the next onFrame once both
// axes are idle.
void ScrollContainer::setHorizontalScrollPosition(float p) {
  h_.motion = Motion::Idle;
  h_.pos = std::isfinite(p) ? p : 0;
  applyPositions();
}

void ScrollContainer::setVerticalScrollPosition(float p) {
  v_.motion = Motion::Idle;
  v_.pos = std::isfinite(p) ? p : 0;
  applyPositions();
}

void ScrollContainer::scrollToPosition(float horizontal, float vertical, double duration) {
  // A coordinate that is not finite keeps its axis where it is, so NaN can be passed to scroll
  // just the other one.
  if (!std::isfinite(horizontal)) horizontal = h_.pos;
  if (!std::isfinite(vertical)) vertical = v_.pos;
  // Off the stage no frames arrive to carry an eased move.
  if (duration <= 0 || !stage()) {
    h_.motion = v_.motion = Motion::Idle;
    h_.pos = horizontal;
    v_.pos = vertical;
    applyPositions();
    return;
  }
  tweenAxis(h_, horizontal, duration);
  tweenAxis(v_, vertical, duration);
  if (isScrolling()) startFrames();
}

// Forgets the current touch, so the rest of it is ignored until a new one begins. The content
// stays where it is, even past an edge, and scrollCompleteSignal is not sent.
void ScrollContainer::stopScrolling() {
  touchId_ = -1;
  dragging_ = false;
  h_.motion = v_.motion = Motion::Idle;
  stopFrames();
}

float ScrollContainer::pageWidth() const { return pageWidth_ > 0 ? pageWidth_ : controlWidth(); }
float ScrollContainer::pageHeight() const { return pageHeight_ > 0 ? pageHeight_ : controlHeight(); }

namespace {
int pageCount(float max, float page) {
  if (page <= 0 || max <= 0) return 1;
  // Content 1000 long in a view of 300 has a max of 700: 700 / 300 rounds up to 3, plus the first
  // page makes 4. The small slack keeps a max of 600.1 at 3 pages instead of adding one for a
  // rounding error.
  return 1 + static_cast<int>(std::ceil(max / page - 1e-3f));
}
int pageIndex(float pos, float max, float page) {
  if (page <= 0) return 0;
  // A position past an edge still gives a valid index: -200 with pages of 300 rounds to -1 and is
  // clamped to 0.
  return std::clamp(static_cast<int>(std::lround(pos / page)), 0, pageCount(max, page) - 1);
}
}  // namespace

int ScrollContainer::horizontalPageCount() const { return pageCount(maxHorizontalScrollPosition(), pageWidth()); }
int ScrollContainer::verticalPageCount() const { return pageCount(maxVerticalScrollPosition(), pageHeight()); }
int ScrollContainer::horizontalPageIndex() const {
  return pageIndex(h_.pos, maxHorizontalScrollPosition(), pageWidth());
}
int ScrollContainer::verticalPageIndex() const { return pageIndex(v_.pos, maxVerticalScrollPosition(), pageHeight()); }

void ScrollContainer::scrollToPageIndex(int horizontal, int vertical, double duration) {
  const float mh = maxHorizontalScrollPosition(), mv = maxVerticalScrollPosition();
  // The last page may start earlier than its index says: page 3 of 300 points with a max of 700
  // scrolls to 700, not 900. Negative indices mean the first page.
  const float x = std::clamp(static_cast<float>(std::max(0, horizontal)) * pageWidth(), 0.0f, mh);
  const float y = std::clamp(static_cast<float>(std::max(0, vertical)) * pageHeight(), 0.0f, mv);
  scrollToPosition(x, y, duration);
}

void ScrollContainer::setElasticity(float e) { elasticity_ = std::clamp(e, 0.0f, 1.0f); }
// The rate is the share of speed kept per millisecond. It must stay below 1, or a throw would
// never slow down and the logarithm in releaseAxis would be zero.
void ScrollContainer::setDecelerationRate(float r) { decelerationRate_ = std::clamp(r, 0.5f, 0.9999f); }

bool ScrollContainer::isScrolling() const {
  return dragging_ || h_.motion != Motion::Idle || v_.motion != Motion::Idle;
}

// With On, an axis can be dragged even if its content fits; Auto needs something to scroll.
bool ScrollContainer::canScroll(const Axis& a, float max) const {
  return a.policy == ScrollPolicy::On || (a.policy == ScrollPolicy::Auto && max > 0);
}

void ScrollContainer::onTouch(Event& e) {
  auto* te = dynamic_cast<TouchEvent*>(&e);
  if (!te) return;
  const double now = Time::getInstance().now();
  // A negative touchId_ means no touch is followed. While one is, further fingers are ignored.
  if (touchId_ < 0) {
    const Touch* t = te->getTouch(this, TouchPhase::Began);
    if (!t) return;
    touchId_ = t->id;
    dragging_ = false;
    touchStart_ = t->getLocation(*this);
    samples_.clear();
    samples_.push_back({now, touchStart_});
    const bool wasMoving = h_.motion != Motion::Idle || v_.motion != Motion::Idle;
    h_.motion = v_.motion = Motion::Idle;
    stopFrames();
    h_.start = h_.pos;
    v_.start = v_.pos;
    // A touch that stops moving content is a scroll, not a tap on what lies under it.
    if (wasMoving) beginDrag(*t);
    return;
  }
  for (const Touch& t : te->touches()) {
    if (t.id != touchId_) continue;
    const Point p = t.getLocation(*this);
    if (t.phase == TouchPhase::Moved) {
      samples_.push_back({now, p});
      while (samples_.size() > 16) samples_.pop_front();
      if (!dragging_) {
        const float dx = p.x - touchStart_.x, dy = p.y - touchStart_.y;
        const bool sideways = canScroll(h_, maxHorizontalScrollPosition()) && std::abs(dx) > minDrag_;
        const bool upDown = canScroll(v_, maxVerticalScrollPosition()) && std::abs(dy) > minDrag_;
        if (!sideways && !upDown) return;
        // Follow from here, so the content does not jump by the distance the touch took to count.
        touchStart_ = p;
        h_.start = h_.pos;
        v_.start = v_.pos;
        beginDrag(t);
        // The claim may have told an outer scroller to let go, never this one.
        if (!dragging_) return;
      }
      dragTo(p);
    } else if (t.phase == TouchPhase::Ended) {
      samples_.push_back({now, p});
      touchId_ = -1;
      if (dragging_) {
        // Cleared before release, because isScrolling counts a drag: left set, release would start
        // frames even with both axes at rest and not report completion.
        dragging_ = false;
        release(now);
      } else {
        // A touch that never became a drag can still leave an axis past an edge or between pages;
        // this brings it to rest properly.
        settleAxis(h_, maxHorizontalScrollPosition());
        settleAxis(v_, maxVerticalScrollPosition());
        if (isScrolling()) startFrames();
      }
    }
    return;
  }
}

void ScrollContainer::onClaim(Event& e) {
  const TouchClaim* c = e.dataAs<TouchClaim>();
  if (!c || c->claimer == this || c->touchId != touchId_ || touchId_ < 0) return;
  // Another scroller (inside or around this one) took the touch.
  touchId_ = -1;
  dragging_ = false;
  settleAxis(h_, maxHorizontalScrollPosition());
  settleAxis(v_, maxVerticalScrollPosition());
  if (isScrolling()) startFrames();
}

void ScrollContainer::beginDrag(const Touch& t) {
  dragging_ = true;
  // Held: listeners of the claim or the start may drop this container's last owner.
  auto self = weak_from_this().lock();
  TouchClaim::dispatch(*this, t);
  // Checked again because a listener of the claim may have stopped the scrolling, in which case no
  // start is reported.
  if (dragging_) scrollStartSignal.dispatch();
}

void ScrollContainer::dragTo(Point p) {
  auto follow = [&](Axis& a, float max, float delta) {
    if (!canScroll(a, max)) return;
    // Worked out from the start of the drag, not from the last position, so the elastic factor is
    // not applied over and over. With max 500, a start of 480 and the finger 60 up, raw is 540; an
    // elasticity of 0.5 shows 520.
    float raw = a.start - delta;
    if (raw < 0) raw = elasticEdges_ ? raw * elasticity_ : 0;
    else if (raw > max) raw = elasticEdges_ ? max + (raw - max) * elasticity_ : max;
    a.pos = raw;
  };
  follow(h_, maxHorizontalScrollPosition(), p.x - touchStart_.x);
  follow(v_, maxVerticalScrollPosition(), p.y - touchStart_.y);
  applyPositions();
}

void ScrollContainer::release(double now) {
  float vx = 0, vy = 0;
  if (!samples_.empty()) {
    const Sample last = samples_.back();
    Sample first = last;
    // Walks back from the newest sample to the oldest inside the window and averages over that
    // span: 30 points in 0.06 seconds give 500 per second. A finger that rested longer than the
    // window leaves just its final sample, so the speed is zero and nothing is thrown.
    for (auto it = samples_.rbegin(); it != samples_.rend(); ++it) {
      if (now - it->t > kVelocityWindow + 1e-9) break;
      first = *it;
    }
    const double dt = last.t - first.t;
    if (dt > 1e-6) {
      vx = static_cast<float>((last.p.x - first.p.x) / dt);
      vy = static_cast<float>((last.p.y - first.p.y) / dt);
    }
  }
  samples_.clear();
  vx = std::clamp(vx, -kMaxThrowSpeed, kMaxThrowSpeed);
  vy = std::clamp(vy, -kMaxThrowSpeed, kMaxThrowSpeed);
  // The content moves against the finger's scroll positions: dragging up scrolls down.
  const float mh = maxHorizontalScrollPosition(), mv = maxVerticalScrollPosition();
  if (canScroll(h_, mh)) releaseAxis(h_, -vx, mh, pageWidth());
  if (canScroll(v_, mv)) releaseAxis(v_, -vy, mv, pageHeight());
  if (isScrolling()) {
    startFrames();
  } else {
    scrollCompleted();
    scrollCompleteSignal.dispatch();
  }
}

void ScrollContainer::releaseAxis(Axis& a, float velocity, float max, float page) {
  if (snap_ && page > 0) {
    // Where the throw would have come to rest, rounded to a page.
    const float rest = a.pos + velocity / (1000.0f * -std::log(decelerationRate_));
    // A speed v that decays this way covers v / (1000 * -ln(rate)) points. At a rate of 0.998,
    // 1000 points per second travel about 500, so from 100 the rest is near 600, which is page 2
    // of 300 points. Snapping comes before the edge test, since the clamped target also brings
    // back an axis past an edge.
    const float target = std::clamp(std::round(rest / page) * page, 0.0f, max);
    tweenAxis(a, target, kSnapDuration);
    return;
  }
  if (a.pos < 0 || a.pos > max) {
    a.motion = Motion::Bounce;
    a.to = a.pos < 0 ? 0 : max;
    a.velocity = velocity;
    return;
  }
  if (std::abs(velocity) > kMinThrowSpeed) {
    a.motion = Motion::Throw;
    a.velocity = velocity;
  }
}

void ScrollContainer::settleAxis(Axis& a, float max) {
  if (a.motion != Motion::Idle) return;
  if (snap_) {
    // The axis is told apart by its address, so callers must pass h_ or v_ themselves, not a copy.
    const float page = &a == &h_ ? pageWidth() : pageHeight();
    if (page > 0) {
      const float target = std::clamp(std::round(a.pos / page) * page, 0.0f, max);
      tweenAxis(a, target, kSnapDuration);
      return;
    }
  }
  if (a.pos < 0 || a.pos > max) {
    a.motion = Motion::Bounce;
    a.to = a.pos < 0 ? 0 : max;
    a.velocity = 0;
  }
}

void ScrollContainer::tweenAxis(Axis& a, float to, double duration) {
  // Too close to be worth a motion: the axis lands at once and stays idle, which lets callers ask
  // isScrolling whether frames are needed.
  if (std::abs(to - a.pos) < 0.01f) {
    a.pos = to;
    a.motion = Motion::Idle;
    return;
  }
  a.motion = Motion::Tween;
  a.from = a.pos;
  a.to = to;
  a.elapsed = 0;
  a.duration = duration;
}

void ScrollContainer::stepAxis(Axis& a, float max, float dt) {
  switch (a.motion) {
    case Motion::Idle:
      return;
    case Motion::Throw:
      a.pos += a.velocity * dt;
      // Raising the rate to the elapsed milliseconds makes the decay independent of the frame
      // rate. At 0.998, a frame of 16 ms keeps about 97 percent of the speed.
      a.velocity *= std::pow(decelerationRate_, dt * 1000.0f);
      if (a.pos < 0 || a.pos > max) {
        if (elasticEdges_) {
          // The velocity is kept, so the content runs on past the edge before the spring pulls it
          // back.
          a.motion = Motion::Bounce;
          a.to = a.pos < 0 ? 0 : max;
        } else {
          a.pos = std::clamp(a.pos, 0.0f, max);
          a.motion = Motion::Idle;
        }
      } else if (std::abs(a.velocity) < kMinThrowSpeed) {
        a.motion = Motion::Idle;
      }
      return;
    case Motion::Bounce: {
      const float accel = -kSpring * (a.pos - a.to) - kDamping * a.velocity;
      a.velocity += accel * dt;
      a.pos += a.velocity * dt;
      // Both tests are needed: content that passes the edge at speed is near it but not at rest.
      if (std::abs(a.pos - a.to) < 0.5f && std::abs(a.velocity) < 20.0f) {
        a.pos = a.to;
        a.motion = Motion::Idle;
      }
      return;
    }
    case Motion::Tween: {
      a.elapsed += dt;
      const double p = a.duration > 0 ? std::min(1.0, a.elapsed / a.duration) : 1.0;
      // Starts fast and slows towards the end: at half the time, 1 - 0.125 = 0.875 of the way is
      // done.
      const double eased = 1.0 - std::pow(1.0 - p, 3.0);
      a.pos = static_cast<float>(a.from + (a.to - a.from) * eased);
      if (p >= 1.0) {
        a.pos = a.to;
        a.motion = Motion::Idle;
      }
      return;
    }
  }
}

// Ends a motion without frames: a bounce or tween jumps to its target, while a throw stops where
// it is, inside the limits, without the distance it had left.
void ScrollContainer::finishAxis(Axis& a, float max) {
  switch (a.motion) {
    case Motion::Idle:
      return;
    case Motion::Throw:
      a.pos = std::clamp(a.pos, 0.0f, max);
      break;
    case Motion::Bounce:
    case Motion::Tween:
      a.pos = a.to;
      break;
  }
  a.motion = Motion::Idle;
}

void ScrollContainer::onFrame() {
  const float dt = std::clamp(static_cast<float>(Time::getInstance().delta()), 0.0f, kMaxStep);
  // Held: scroll listeners may drop this container's last owner.
  auto self = weak_from_this().lock();
  stepAxis(h_, maxHorizontalScrollPosition(), dt);
  stepAxis(v_, maxVerticalScrollPosition(), dt);
  applyPositions();
  if (h_.motion == Motion::Idle && v_.motion == Motion::Idle) {
    // The listener is dropped before completion is reported, so a new scroll begun by a completion
    // handler keeps the frames it starts.
    stopFrames();
    if (!dragging_) {
      scrollCompleted();
      scrollCompleteSignal.dispatch();
    }
  }
}

void ScrollContainer::startFrames() {
  // A second listener would step the motions twice per frame.
  if (!frameConn_.connected()) frameConn_ = addEventListener(Event::ENTER_FRAME, [this](Event&) { onFrame(); });
}

void ScrollContainer::stopFrames() { frameConn_.disconnect(); }

void ScrollContainer::clampScrollPositions() {
  h_.pos = std::clamp(h_.pos, 0.0f, maxHorizontalScrollPosition());
  v_.pos = std::clamp(v_.pos, 0.0f, maxVerticalScrollPosition());
  applyPositions();
}

void ScrollContainer::applyPositions() {
  content_->setPosition(-h_.pos, -v_.pos);
  layoutChrome();
  if (h_.pos == appliedH_ && v_.pos == appliedV_) return;
  // Stored before anything is dispatched, so a listener that calls back into here with the same
  // positions does not set off another report. The chrome above is laid out even without a change,
  // as the content or the control may have a new size.
  appliedH_ = h_.pos;
  appliedV_ = v_.pos;
  scrolled();
  scrollSignal.dispatch();
  dispatchEventWith(SCROLL);
}

void ScrollContainer::layoutChrome() {
  const float w = controlWidth(), h = controlHeight();
  setClipRect(Rectangle{0, 0, w, h});
  if (background_) {
    background_->setPosition(0, 0);
    Rectangle own = background_->getBounds(background_.get());
    if (own.width > 0 && w > 0) background_->setWidth(w);
    if (own.height > 0 && h > 0) background_->setHeight(h);
  }
  if (vThumb_) {
    const float max = maxVerticalScrollPosition();
    vThumb_->setVisible(max > 0);
    // Clamped so that the thumb stays on its track while the content is past an edge. A thumb of
    // 50 in a height of 400, at 150 of 600, has f = 0.25 and sits at 87.5.
    const float f = max > 0 ? std::clamp(v_.pos / max, 0.0f, 1.0f) : 0;
    vThumb_->setPosition(w - vThumb_->width(), (h - vThumb_->height()) * f);
  }
  if (hThumb_) {
    const float max = maxHorizontalScrollPosition();
    hThumb_->setVisible(max > 0);
    const float f = max > 0 ? std::clamp(h_.pos / max, 0.0f, 1.0f) : 0;
    hThumb_->setPosition((w - hThumb_->width()) * f, h - hThumb_->height());
  }
}

void ScrollContainer::sizeChanged() {
  // A running drag or motion is not clamped; its next step reads the limits afresh and so uses the
  // new size.
  if (!dragging_ && !isScrolling()) clampScrollPositions();
  layoutChrome();
}

void ScrollContainer::leftStage() {
  // No frames reach a container off the stage: finish every motion where it was going.
  touchId_ = -1;
  dragging_ = false;
  samples_.clear();
  // Read before finishAxis, which sets both axes to idle.
  const bool moving = h_.motion != Motion::Idle || v_.motion != Motion::Idle;
  finishAxis(h_, maxHorizontalScrollPosition());
  finishAxis(v_, maxVerticalScrollPosition());
  stopFrames();
  if (moving) applyPositions();
}

void ScrollContainer::dispose() {
  stopFrames();
  Control::dispose();
}

}  // namespace engine
