#pragma once
// The touch of a list row: where it started and whether it ended on the row. A row is chosen by a
// touch that ends on it; one that travelled up or down further than the list's scroll threshold
// scrolled the list instead.

#include <cmath>

#include "engine/display/TouchEvent.h"

namespace engine {

class RowTap {
 public:
  enum class Step { Other, Down, Up };

  // What the event is to `row`: its touch starting (Down), that touch ending on it (Up), or
  // neither.
  Step step(Event& e, const DisplayObject* row) {
    auto* touches = dynamic_cast<TouchEvent*>(&e);
    if (!touches) return Step::Other;
    if (const Touch* t = touches->getTouch(row, TouchPhase::Began)) {
      down_ = true;
      downY_ = t->globalY;
      return Step::Down;
    }
    const Touch* t = touches->getTouch(row, TouchPhase::Ended);
    if (!t || !down_) return Step::Other;
    down_ = false;
    travel_ = std::fabs(t->globalY - downY_);
    return Step::Up;
  }

  // How far up or down the last ended touch travelled.
  float travel() const { return travel_; }

  // A touch that ended on `row` without travelling further than `scroll`.
  bool tapped(Event& e, const DisplayObject* row, float scroll) {
    return step(e, row) == Step::Up && travel_ <= scroll;
  }

 private:
  bool down_ = false;
  float downY_ = 0;
  float travel_ = 0;
};

}  // namespace engine
