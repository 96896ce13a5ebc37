/*
 * Holds one switch object, created on first use and shared by callers.
 */
#include "application/view/ui/components/bright/GutControl.h"

#ifdef DORVANE_DEBUG_CONSOLE

namespace dorvane {

GutControl& GutControl::getInstance() {
  static GutControl control;
  return control;
}

}  // namespace dorvane

#endif
