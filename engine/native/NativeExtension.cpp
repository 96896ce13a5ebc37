/*
 * Counts one function's calls by scanning the log that ExtensionContext::call() fills, so
 * clearCalls() restarts it.
 */
#include "engine/native/NativeExtension.h"

#include <algorithm>

namespace engine {

std::size_t NativeExtension::callCount(const std::string& function) const {
  return static_cast<std::size_t>(
      std::count_if(calls_.begin(), calls_.end(), [&](const CallRecord& c) { return c.function == function; }));
}

}  // namespace engine
