/*
 * Lets callers read arguments unchecked, with one shared empty payload, alive between calls, when
 * none were given.
 */
#include "application/view/ui/components/FeatureSubView.h"

namespace dorvane {

const Payload& FeatureSubView::args() const {
  static const Payload kNone;
  return getData ? *getData : kNone;
}

}  // namespace dorvane
