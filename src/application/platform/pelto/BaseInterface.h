#pragma once
// The command names of the native utility extension and the context its interfaces send on.
// Of the commands the client sends only "ane_update"; the rest belong to the extension's own set.

#include <memory>

#include "engine/native/ExtensionContext.h"

namespace dorvane {

class BaseInterface {
 public:
  static constexpr const char* ANE_INIT = "ane_init";
  static constexpr const char* ANE_LOGIN = "ane_login";
  static constexpr const char* ANE_PAY = "ane_pay";
  static constexpr const char* ANE_LOGINOUT = "ane_loginout";
  static constexpr const char* ANE_EXIT = "ane_exit";
  static constexpr const char* ANE_UCENTER = "ane_ucenter";
  static constexpr const char* ANE_SHOWALERT = "ane_showAlert";
  static constexpr const char* ANE_FLOAT = "ane_float";
  static constexpr const char* ANE_UPDATE = "ane_update";

  explicit BaseInterface(std::shared_ptr<engine::ExtensionContext> context) : extContext(std::move(context)) {}
  virtual ~BaseInterface() = default;
  BaseInterface(const BaseInterface&) = delete;
  BaseInterface& operator=(const BaseInterface&) = delete;

  void dispose() { extContext.reset(); }

  // Null when the extension is missing on the device or after dispose(); calls then do nothing.
  std::shared_ptr<engine::ExtensionContext> extContext;
};

}  // namespace dorvane
