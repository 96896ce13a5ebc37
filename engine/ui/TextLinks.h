#pragma once
// What the label and the scrolling text share: a tap on their HTML text that lands on a link
// names the link's target to their link signal and dispatches Event::TRIGGERED carrying it as a
// std::string. A touch a scroller claimed is no tap and opens nothing.

#include <string>

#include "engine/display/TextField.h"
#include "engine/signal/Signal.h"
#include "engine/ui/TapTracker.h"

namespace engine {

class TextLinks {
 public:
  TextLinks() = delete;

  // Makes the tracker's end of a touch open the link under it. The owner holds the field, the
  // signal and the tracker, so the handler never outlives them.
  static void follow(TapTracker& tracker, DisplayObject& owner, TextField& field, Signal<const std::string&>& signal);
};

}  // namespace engine
