#pragma once
// The UC game SDK client library as the UC adapter uses it: one instance, calls in, and every
// answer through one callback of (callbackType, code, data). No SDK is linked into this build;
// UCGameSDKStandIn takes its place.

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace dorvane {

class UCGameSDK {
 public:
  using Callback = std::function<void(const std::string& callbackType, int code, const nlohmann::json& data)>;

  virtual ~UCGameSDK() = default;

  virtual void setCallback(Callback callback) = 0;
  virtual void setLogLevel(int level) = 0;
  virtual void setOrientation(int orientation) = 0;
  virtual void setLoginUISwitch(int value) = 0;
  virtual void initSDK(bool debug, int logLevel, int gameId, int cpId, int serverId, const std::string& serverName,
                       bool enablePayHistory, bool enableLogout) = 0;
  virtual void login(bool enableGameAccount, const std::string& gameAccountTitle, const nlohmann::json& options) = 0;
  virtual void logout() = 0;
  virtual std::string getSid() = 0;
  virtual void exitSDKEx() = 0;
  virtual void submitExtendData(const std::string& dataType, const std::string& data) = 0;
  virtual void pay(bool allowContinuousPay, double amount, int serverId, const std::string& roleId,
                   const std::string& roleName, const std::string& grade, const std::string& customInfo) = 0;
  virtual void createFloatButton() = 0;
  virtual void showFloatButton(int x, int y, bool visible) = 0;
  virtual void hideFloatButton() = 0;
  virtual void dealloc() = 0;
};

}  // namespace dorvane
