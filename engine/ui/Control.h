#pragma once
// The base of the toolkit's controls: a sprite with a size of its own (set explicitly, or measured
// from its content), bounds that are that size rather than whatever its children draw, an optional
// touch area over the whole size (grown to a minimum for small buttons), and hooks for entering and
// leaving the stage. Connections to anything outside the control go in stageConnections(), which is
// emptied when the control leaves the stage or is disposed.

#include <memory>
#include <vector>

#include "engine/display/Sprite.h"
#include "engine/signal/Connection.h"
#include "engine/signal/Signal.h"

namespace engine {

class Control : public Sprite {
 public:
  Control();
  ~Control() override;

  // The size in own space (before scaling): explicit where set, else measured.
  float controlWidth() const { return explicitWidth_ >= 0 ? explicitWidth_ : measuredWidth_; }
  float controlHeight() const { return explicitHeight_ >= 0 ? explicitHeight_ : measuredHeight_; }
  bool hasExplicitWidth() const { return explicitWidth_ >= 0; }
  bool hasExplicitHeight() const { return explicitHeight_ >= 0; }
  // Setting the width or height of a control sizes it (its scale stays); a negative value returns
  // to the measured size.
  void setWidth(float w) override;
  void setHeight(float h) override;
  void setSize(float w, float h);

  // The touch area grows around the centre to at least this size.
  void setMinTouchSize(float w, float h);
  float minTouchWidth() const { return minTouchWidth_; }
  float minTouchHeight() const { return minTouchHeight_; }

  Rectangle getBounds(const DisplayObject* targetSpace) const override;
  DisplayObject* hitTest(Point local) override;
  void dispose() override;

  // After the size in own space changed (a label's new text, a new explicit size).
  Signal<> resizeSignal;

 protected:
  // After the size in own space changed, before resizeSignal.
  virtual void sizeChanged() {}
  virtual void enteredStage() {}
  // Stop animations and let go of outside listeners here.
  virtual void leftStage() {}
  // The natural size of the content, used where no explicit size is set.
  void setMeasuredSize(float w, float h);
  // When on, the whole touch area takes touches, not only the children.
  void setFillsTouchArea(bool v) { fillsTouchArea_ = v; }
  Rectangle touchArea() const;
  std::vector<Connection>& stageConnections() { return stageConns_; }
  bool isDisposed() const { return disposed_; }

 private:
  void resized(float oldW, float oldH);
  float explicitWidth_ = -1, explicitHeight_ = -1;
  float measuredWidth_ = 0, measuredHeight_ = 0;
  float minTouchWidth_ = 0, minTouchHeight_ = 0;
  bool fillsTouchArea_ = false;
  bool disposed_ = false;
  Connection addedConn_, removedConn_;
  std::vector<Connection> stageConns_;
};

using ControlPtr = std::shared_ptr<Control>;

}  // namespace engine
