#pragma once
// Takes the UC game SDK's place: records every call in order (in memory only: arguments carry
// payment texts), and answers init, login, exit and pay with a callback on a later frame. The
// code of each answer can be set beforehand, and any callback can be queued, so a test or a
// developer can make the init fail, a login be cancelled or UC report a logout.

#include <map>
#include <string>
#include <vector>

#include "application/platform/uc/UCGameSDK.h"
#include "engine/signal/Connection.h"

namespace dorvane {

class UCGameSDKStandIn : public UCGameSDK {
 public:
  struct Call {
    std::string name;
    nlohmann::json args;  // an array, in call order
  };
  static constexpr const char* kSid = "uc-standin-session";

  UCGameSDKStandIn();

  const std::vector<Call>& calls() const { return calls_; }
  std::size_t count(const std::string& name) const;
  // The code the next answers of a type carry ("InitSDK", "Login", "ExitSDK", "Pay"); 0 at first,
  // -703 (go on playing) for "ExitSDK".
  std::map<std::string, int> answerCodes{{"InitSDK", 0}, {"Login", 0}, {"ExitSDK", -703}, {"Pay", 0}};
  // Queues a callback for the next frame.
  void fire(const std::string& callbackType, int code, nlohmann::json data = nullptr);
  // Delivers the queued callbacks now (the frame poll calls it).
  void deliver();

  void setCallback(Callback callback) override { callback_ = std::move(callback); }
  void setLogLevel(int level) override;
  void setOrientation(int orientation) override;
  void setLoginUISwitch(int value) override;
  void initSDK(bool debug, int logLevel, int gameId, int cpId, int serverId, const std::string& serverName,
               bool enablePayHistory, bool enableLogout) override;
  void login(bool enableGameAccount, const std::string& gameAccountTitle, const nlohmann::json& options) override;
  void logout() override;
  std::string getSid() override;
  void exitSDKEx() override;
  void submitExtendData(const std::string& dataType, const std::string& data) override;
  void pay(bool allowContinuousPay, double amount, int serverId, const std::string& roleId, const std::string& roleName,
           const std::string& grade, const std::string& customInfo) override;
  void createFloatButton() override;
  void showFloatButton(int x, int y, bool visible) override;
  void hideFloatButton() override;
  void dealloc() override;

 private:
  struct Pending {
    std::string type;
    int code;
    nlohmann::json data;
  };
  void record(std::string name, nlohmann::json args) { calls_.push_back({std::move(name), std::move(args)}); }
  void answer(const std::string& type, nlohmann::json data = nullptr) { fire(type, answerCodes[type], std::move(data)); }

  Callback callback_;
  std::vector<Call> calls_;
  std::vector<Pending> pending_;
  engine::Connection poll_;
};

}  // namespace dorvane
