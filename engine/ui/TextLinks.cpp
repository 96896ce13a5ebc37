/*
 * Turns the end of a tap into a link event: the signal gets the target first, then the owner
 * dispatches, and both run only when a link was hit.
 */
#include "engine/ui/TextLinks.h"

#include "engine/event/Event.h"

namespace engine {

void TextLinks::follow(TapTracker& tracker, DisplayObject& owner, TextField& field,
                       Signal<const std::string&>& signal) {
  tracker.onEnded = [&owner, &field, &signal](const Touch& t, bool, bool tap) {
    if (!tap || !field.html()) return;
    std::string href = field.linkAt(t.getLocation(field));
    if (href.empty()) return;
    signal.dispatch(href);
    owner.dispatchEventWith(Event::TRIGGERED, false, href);
  };
}

}  // namespace engine
