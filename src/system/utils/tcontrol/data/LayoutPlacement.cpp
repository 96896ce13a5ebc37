/*
 * Stores the position and listens for the stage at most once at a time; the listener reads x_ and
 * y_ when it fires, so it uses the latest values.
 */
#include "system/utils/tcontrol/data/LayoutPlacement.h"

#include "engine/event/Event.h"

namespace dorvane {

void LayoutPlacement::arm(engine::DisplayObject& owner, float x, float y) {
  x_ = x;
  y_ = y;
  if (conn_.connected()) return;
  engine::DisplayObject* target = &owner;
  conn_ = owner.addEventListenerOnce(engine::Event::ADDED_TO_STAGE,
                                     [this, target](engine::Event&) { target->setPosition(x_, y_); });
}

}  // namespace dorvane
