#pragma once
// The "version" request of the start-up: the client's version and channel code, signed. A reply
// naming a newer package ("versionUrl") hands it to the package updater, and the start goes no
// further; any other reply removes an earlier package download and hands the server's table
// versions ("urlArr") to the completion function.
//
// A failed attempt (an error reply, a transport failure or a time-out) is sent again, with the
// same fields and completion function, after 1, 2 and then 4 seconds on the engine clock; when the
// third resend fails too, a prompt offers to try again. A newer package that cannot be fetched
// safely raises a prompt that offers to ask again, in case the server's list has changed, or to
// quit.

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "application/controller/BaseController.h"
#include "engine/signal/Connection.h"
#include "engine/time/Timer.h"

namespace dorvane {

class ChangeController : public BaseController {
  struct Token {
    explicit Token() = default;
  };

 public:
  using CompleteFun = std::function<void(const nlohmann::json& urlArr)>;

  static constexpr int kMaxRetries = 3;
  static constexpr const char* kUnsafePackageText = "新版本无法安全下载。点击确定重新检查版本，点击取消退出游戏。";

  static ChangeController& getInstance();
  explicit ChangeController(Token);

  // data: "version" (the version text) and "completeFun" (a CompleteFun). Nothing is sent when
  // the configuration has no path for "version".
  void start(const Payload& data = Payload()) override;

  // The seconds before the resend that follows failed attempt n (1 to 3).
  static double retryDelay(int attempt);
  int failures() const { return failures_; }
  bool waitingToRetry() const { return retryTimer_ && retryTimer_->running(); }
  const std::string& packageUrl() const { return packageUrl_; }

 private:
  void send();
  void onReply(const nlohmann::json& data);
  void onFailure();
  // A start-up prompt whose confirm sends the request again; with `canQuit`, its cancel ends the
  // client.
  void offerRetry(const char* text, bool canQuit);

  CompleteFun completeFun_;
  json fields_ = json::object();
  std::string packageUrl_;
  int failures_ = 0;
  std::unique_ptr<engine::Timer> retryTimer_;
  engine::Connection retryListener_;
};

}  // namespace dorvane
