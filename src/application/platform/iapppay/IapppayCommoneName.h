#pragma once
// The call names of the iapppay extension. The payment goes under "IappLogin" too, with four
// arguments where the login has one; nothing is called under "iapppay".

namespace dorvane {

struct IapppayCommoneName {
  static constexpr const char* kExtensionId = "com.tarnbrook.iapppayane";
  static constexpr const char* IAPPPAY = "iapppay";
  static constexpr const char* IAPPINIT = "IappInit";
  static constexpr const char* IAPPLOGIN = "IappLogin";
};

}  // namespace dorvane
