#pragma once
// The call and status names of the DownJoy extension, and the floating-icon positions.

namespace dorvane {

struct DownJoyCommonEvent {
  static constexpr const char* kExtensionId = "com.tarnbrook.downjoypay";
  static constexpr const char* DOWNJOYINIT = "DownJoyInit";
  static constexpr const char* DOWNJOYLOGIN = "DownJoyLogin";
  // Status codes only.
  static constexpr const char* DOWNJOYSWITCH = "DownJoySwitch";
  static constexpr const char* DownJoyExit = "DownJoyExit";
  // No call goes under this name: logout is "DownJoyLogin" 3.
  static constexpr const char* DOWNJOYLOGOUT = "DownJoyLogout";
  static constexpr const char* DOWNJOYPAY = "DownJoyPay";
  static constexpr const char* DOWNJOYRESUMEORRAUSE = "DownJoyResumeOrRause";
  static constexpr int LOCATION_LEFT_TOP = 0;
  static constexpr int LOCATION_LEFT_CENTER_VERTICAL = 1;
  static constexpr int LOCATION_LEFT_BOTTOM = 2;
  static constexpr int LOCATION_RIGHT_TOP = 3;
  static constexpr int LOCATION_RIGHT_CENTER_VERTICAL = 4;
  static constexpr int LOCATION_RIGHT_BOTTOM = 5;
  static constexpr int LOCATION_CENTER_HORIZONTAL_TOP = 6;
  static constexpr int LOCATION_CENTER_HORIZONTAL_BOTTOM = 7;
};

}  // namespace dorvane
