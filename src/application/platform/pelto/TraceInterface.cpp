/*
 * Sends name and message as one trace call, if a context exists.
 */
#include "application/platform/pelto/TraceInterface.h"

namespace dorvane {

void TraceInterface::Trace(const std::string& name, const std::string& msg) {
  if (extContext) extContext->call(ANE_TRACE, {name, msg});
}

}  // namespace dorvane
