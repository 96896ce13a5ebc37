#pragma once
// One native extension context of a channel: opened on the extension's id (empty context type)
// when this object is made, each call a named function with its arguments in order, and every
// status event passed on at once as (code, level) to `returnFun`; with no callback set an event
// is dropped. Without the extension on the device every call does nothing and answers null.
//
// The wrappers of the extension channels and the adapters that hold a channel extension object
// of their own all talk to the native side through this one piece.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/native/ExtensionContext.h"
#include "engine/signal/Connection.h"

namespace dorvane {

class ChannelExtension {
 public:
  using ReturnFun = std::function<void(const std::string& code, const std::string& level)>;

  explicit ChannelExtension(const std::string& extensionId, const std::string& contextType = "");
  ~ChannelExtension();
  ChannelExtension(const ChannelExtension&) = delete;
  ChannelExtension& operator=(const ChannelExtension&) = delete;

  void setReturnFun(ReturnFun fn) { returnFun_ = std::move(fn); }
  nlohmann::json call(const std::string& function, std::vector<nlohmann::json> args = {});

 private:
  std::shared_ptr<engine::ExtensionContext> context_;
  engine::Connection status_;
  ReturnFun returnFun_;
};

}  // namespace dorvane
