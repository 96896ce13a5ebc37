#pragma once
// The request names carried in the "name" key of the debug signal's payload.

namespace dorvane {

class DebugConst {
 public:
  DebugConst() = delete;
  // Shows or hides the panel.
  static constexpr const char* SHOW_DEBUG_MAIN_UI = "SHOW_DEBUG_MAIN_UI";
  // Adds a line; "data" holds a DebugInfoVO.
  static constexpr const char* APPEND_DEBUG_INFO = "APPEND_DEBUG_INFO";
  // Runs a statement of the console's command line; "data" holds its text (DebugStatement).
  static constexpr const char* DEBUG_STATEMENT_EXECUTE = "DEBUG_STATEMENT_EXECUTE";
};

}  // namespace dorvane
