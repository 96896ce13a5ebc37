#pragma once
// The layout position of a control: kept from its element and taken once, when the control is
// first added to the stage. A position set before that moment is replaced then; positions set
// afterwards stand.

#include "engine/display/DisplayObject.h"
#include "engine/signal/Connection.h"

namespace dorvane {

class LayoutPlacement {
 public:
  // Waits for the owner's first addition to the stage; a later call only changes the target.
  void arm(engine::DisplayObject& owner, float x, float y);
  bool armed() const { return conn_.connected(); }
  float x() const { return x_; }
  float y() const { return y_; }

 private:
  float x_ = 0, y_ = 0;
  // Dies with the owner it listens on: a member of that owner.
  engine::Connection conn_;
};

}  // namespace dorvane
