#pragma once
// The call names of the Wandoujia extension; its status codes repeat them.

namespace dorvane {

struct WdjCommonEvent {
  static constexpr const char* kExtensionId = "com.tarnbrook.wdjpay";
  static constexpr const char* WDJINIT = "wdjInit";
  static constexpr const char* WDJLOGIN = "wdjLogin";
  static constexpr const char* WDJPAY = "wdjPay";
};

}  // namespace dorvane
