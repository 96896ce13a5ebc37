#pragma once
// A status report of the native utility extension, as its listeners receive it.

#include <string>

#include "engine/event/Event.h"

namespace dorvane {

class ExtensionSyncEvent : public engine::Event {
 public:
  static constexpr const char* ANE_SYSC_EVENT = "ane_sysc_event";

  ExtensionSyncEvent(std::string code, std::string level)
      : engine::Event(ANE_SYSC_EVENT), code(std::move(code)), level(std::move(level)) {}

  std::string code;
  std::string level;
};

}  // namespace dorvane
