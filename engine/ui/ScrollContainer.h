#pragma once
// A clipped viewport over content larger than itself. The player drags the content; released, it
// keeps moving and slows down, and pulled past an edge it gives elastically and springs back. A
// touch that moves more than a few points becomes a scroll: the container claims it (TouchClaim),
// so the buttons and rows under it do not take it as a tap. A touch on moving content stops it and
// is a scroll too. Everything after release runs on the frame clock (ENTER_FRAME), so tests on the
// fixed clock are exact. With snapping on, the content settles on page multiples.
//
// Content goes into content() (or addContent); the container measures it from the origin to the
// right and bottom edges of what it holds. Subclasses with content of their own (lists, text)
// report its size through contentSize(). Give the container a size: without one the viewport takes
// the content's size and nothing scrolls.

#include <deque>
#include <memory>

#include "engine/display/TouchEvent.h"
#include "engine/signal/Signal.h"
#include "engine/ui/Control.h"

namespace engine {

// Auto scrolls an axis when the content is larger than the viewport; On always lets the player
// drag it (the content springs back when it fits); Off never scrolls it.
enum class ScrollPolicy { Auto, On, Off };

class ScrollContainer : public Control {
 public:
  static constexpr const char* SCROLL = "scroll";

  ScrollContainer();
  ~ScrollContainer() override;
  static std::shared_ptr<ScrollContainer> create() { return std::make_shared<ScrollContainer>(); }

  const SpritePtr& content() const { return content_; }
  DisplayObjectPtr addContent(DisplayObjectPtr child);
  DisplayObjectPtr removeContent(const DisplayObjectPtr& child, bool dispose = false);
  // Call after changing the content's size other than by adding or removing children.
  void contentChanged();

  void setBackgroundSkin(DisplayObjectPtr skin);
  const DisplayObjectPtr& backgroundSkin() const { return background_; }
  // A thumb shown along the right (vertical) or bottom (horizontal) edge while the axis can scroll.
  void setVerticalThumb(DisplayObjectPtr thumb);
  void setHorizontalThumb(DisplayObjectPtr thumb);

  float horizontalScrollPosition() const { return h_.pos; }
  float verticalScrollPosition() const { return v_.pos; }
  // Set at once, stopping any motion of that axis; the value is not clamped.
  void setHorizontalScrollPosition(float p);
  void setVerticalScrollPosition(float p);
  float maxHorizontalScrollPosition() const;
  float maxVerticalScrollPosition() const;
  // Moves to the positions, at once or eased over the duration (seconds, on the frame clock).
  void scrollToPosition(float horizontal, float vertical, double duration = 0);
  // Ends the drag in progress and all motion where it stands.
  void stopScrolling();

  ScrollPolicy horizontalScrollPolicy() const { return h_.policy; }
  ScrollPolicy verticalScrollPolicy() const { return v_.policy; }
  void setHorizontalScrollPolicy(ScrollPolicy p) { h_.policy = p; }
  void setVerticalScrollPolicy(ScrollPolicy p) { v_.policy = p; }

  bool snapToPages() const { return snap_; }
  void setSnapToPages(bool v) { snap_ = v; }
  // 0 (the default) makes a page the viewport's size.
  void setPageWidth(float w) { pageWidth_ = w > 0 ? w : 0; }
  void setPageHeight(float h) { pageHeight_ = h > 0 ? h : 0; }
  virtual float pageWidth() const;
  virtual float pageHeight() const;
  int horizontalPageIndex() const;
  int verticalPageIndex() const;
  int horizontalPageCount() const;
  int verticalPageCount() const;
  void scrollToPageIndex(int horizontal, int vertical, double duration = 0);

  // How far the content follows a pull past an edge (0..1).
  void setElasticity(float e);
  void setHasElasticEdges(bool v) { elasticEdges_ = v; }
  // Speed kept per millisecond of a throw (0.998 slows gently, 0.99 quickly).
  void setDecelerationRate(float r);
  // Points a touch moves before it becomes a scroll.
  void setMinimumDragDistance(float d) { minDrag_ = d < 0 ? 0 : d; }
  float minimumDragDistance() const { return minDrag_; }

  bool isDragging() const { return dragging_; }
  // Dragging, thrown, springing back or easing to a position.
  bool isScrolling() const;

  // After every change of a scroll position; Event SCROLL is dispatched too.
  Signal<> scrollSignal;
  // When a touch becomes a scroll.
  Signal<> scrollStartSignal;
  // When the content comes to rest after a drag, a throw or an eased move.
  Signal<> scrollCompleteSignal;

  void dispose() override;

 protected:
  // The content's extent from the origin.
  virtual Point contentSize() const;
  // After a scroll position changed (the content is already moved).
  virtual void scrolled() {}
  virtual void scrollCompleted() {}
  void sizeChanged() override;
  void leftStage() override;
  // Brings positions that lie outside the range (the content shrank) back inside, at once.
  void clampScrollPositions();

 private:
  enum class Motion { Idle, Throw, Bounce, Tween };
  struct Axis {
    float pos = 0;
    float start = 0;
    float velocity = 0;
    float from = 0, to = 0;
    double elapsed = 0, duration = 0;
    Motion motion = Motion::Idle;
    ScrollPolicy policy = ScrollPolicy::Auto;
  };
  struct Sample {
    double t;
    Point p;
  };

  void onTouch(Event& e);
  void onClaim(Event& e);
  void beginDrag(const Touch& t);
  void dragTo(Point p);
  void release(double now);
  void releaseAxis(Axis& a, float velocity, float max, float page);
  void settleAxis(Axis& a, float max);
  void tweenAxis(Axis& a, float to, double duration);
  void stepAxis(Axis& a, float max, float dt);
  void finishAxis(Axis& a, float max);
  void onFrame();
  void startFrames();
  void stopFrames();
  bool canScroll(const Axis& a, float max) const;
  void applyPositions();
  void layoutChrome();
  void measureContent();

  SpritePtr content_;
  DisplayObjectPtr background_;
  DisplayObjectPtr vThumb_, hThumb_;
  Axis h_, v_;
  float appliedH_ = 0, appliedV_ = 0;
  bool snap_ = false;
  float pageWidth_ = 0, pageHeight_ = 0;
  float elasticity_ = 0.33f;
  bool elasticEdges_ = true;
  float decelerationRate_ = 0.998f;
  float minDrag_ = 6.0f;

  int touchId_ = -1;
  bool dragging_ = false;
  Point touchStart_;
  std::deque<Sample> samples_;
  Connection touchConn_, claimConn_, frameConn_;
};

using ScrollContainerPtr = std::shared_ptr<ScrollContainer>;

}  // namespace engine
