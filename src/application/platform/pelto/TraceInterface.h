#pragma once
// The extension's trace command. Nothing in the client builds one.

#include <string>

#include "application/platform/pelto/BaseInterface.h"

namespace dorvane {

class TraceInterface : public BaseInterface {
 public:
  static constexpr const char* ANE_TRACE = "ane_trace";

  using BaseInterface::BaseInterface;

  void Trace(const std::string& name, const std::string& msg);
};

}  // namespace dorvane
