#pragma once
// The call names of the Xiaomi extension; its status codes repeat them.

namespace dorvane {

struct MiUiCommonEvent {
  static constexpr const char* kExtensionId = "com.tarnbrook.miuipay.mi";
  static constexpr const char* MIUIINIT = "MiUiInit";
  static constexpr const char* MIUILOGIN = "MiUiLogin";
  static constexpr const char* MIUIPAY = "MiUiPay";
};

}  // namespace dorvane
