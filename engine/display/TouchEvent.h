#pragma once
// Touches and the bubbling touch event. The mouse is touch 0; without a button it hovers.

#include <vector>

#include "engine/display/Geometry.h"
#include "engine/event/Event.h"

namespace engine {

class DisplayObject;

enum class TouchPhase { Hover, Began, Moved, Stationary, Ended };

struct Touch {
  int id = 0;
  TouchPhase phase = TouchPhase::Hover;
  float globalX = 0, globalY = 0;
  float previousGlobalX = 0, previousGlobalY = 0;
  double timestamp = 0;
  DisplayObject* target = nullptr;

  // The touch's position in the space of the given object.
  Point getLocation(const DisplayObject& space) const;
  Point getPreviousLocation(const DisplayObject& space) const;
  Point movement(const DisplayObject& space) const;
};

class TouchEvent : public Event {
 public:
  explicit TouchEvent(std::vector<Touch> touches) : Event(Event::TOUCH, true), touches_(std::move(touches)) {}
  const std::vector<Touch>& touches() const { return touches_; }
  // The first touch on target (or one of its descendants), optionally in a phase; null if none.
  const Touch* getTouch(const DisplayObject* target) const;
  const Touch* getTouch(const DisplayObject* target, TouchPhase phase) const;
  std::vector<const Touch*> getTouches(const DisplayObject* target) const;

 private:
  std::vector<Touch> touches_;
};

}  // namespace engine
