/*
 * Wraps one native context, forwarding calls to it and its status events to the callback set at
 * that moment.
 */
#include "application/platform/ChannelExtension.h"

#include "engine/native/NativeBridge.h"

namespace dorvane {

ChannelExtension::ChannelExtension(const std::string& extensionId, const std::string& contextType) {
  context_ = engine::NativeBridge::getInstance().createContext(extensionId, contextType);
  if (context_)
    status_ = context_->statusSignal.add([this](const std::string& code, const std::string& level) {
      if (returnFun_) returnFun_(code, level);
    });
}

ChannelExtension::~ChannelExtension() {
  // The status handler captures this, so it is disconnected before dispose() and the members'
  // destruction.
  status_.disconnect();
  if (context_) context_->dispose();
}

nlohmann::json ChannelExtension::call(const std::string& function, std::vector<nlohmann::json> args) {
  if (!context_) return nullptr;
  return context_->call(function, std::move(args));
}

}  // namespace dorvane
