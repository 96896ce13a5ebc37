/*
 * Sends the version request and carries it through its failures. start() freezes the fields in
 * fields_, and send() refills sendObject from them before each attempt, whether start(), the timer
 * or a prompt asked for it. Replies go to onReply, error replies and failed transport to
 * onFailure, where failures_ decides between a timed resend and a prompt. A new start() resets
 * this shared state and so drops a resend that is still waiting.
 */
#include "application/controller/resources/ChangeController.h"

#include <cstdio>

#include "application/GameConfig.h"
#include "application/event/GameSignals.h"
#include "application/platform/pelto/APKUpdate.h"
#include "application/vo/object/PromptObject.h"
#include "engine/data/Json.h"
#include "engine/device/Device.h"
#include "engine/web/WebServices.h"

namespace dorvane {

namespace {

constexpr const char* kInterface = "version";
constexpr int kSystemIos = 1;

}  // namespace

ChangeController& ChangeController::getInstance() {
  // Token is private, so only this class can name it, while make_shared still finds a public
  // constructor to call.
  static const std::shared_ptr<ChangeController> instance = std::make_shared<ChangeController>(Token{});
  return *instance;
}

ChangeController::ChangeController(Token) {
  // Nobody tapped for this request: it waits for one in flight instead of being refused.
  setAutomatic(true);
}

double ChangeController::retryDelay(int attempt) {
  if (attempt <= 1) return 1.0;
  if (attempt == 2) return 2.0;
  return 4.0;
}

void ChangeController::start(const Payload& data) {
  completeFun_ = data.fn<void(const json&)>("completeFun");
  const GameConfig& config = GameConfig::getInstance();
  beginSend();
  sendObject["version"] = data.hasPlain("version") ? engine::asString(data.value("version")) : config.mainVersion;
  sendObject["openAppId"] = config.loginType;
  addKey({"version", "openAppId"});
  fields_ = sendObject;
  failures_ = 0;
  retryListener_.disconnect();
  retryTimer_.reset();
  send();
}

void ChangeController::send() {
  auto path = interfacePath(kInterface);
  if (!path) {
    std::fprintf(stderr, "[version] the start-up configuration has no path for \"version\"; the start stops\n");
    return;
  }
  sendObject = fields_;
  call(*path, [this](const json& data) { onReply(data); }, sendObject, [this](const json&) { onFailure(); },
       [this] { onFailure(); }, true);
}

void ChangeController::onReply(const json& data) {
  failures_ = 0;
  const GameConfig& config = GameConfig::getInstance();
  if (engine::hasKey(data, "versionUrl")) {
    packageUrl_ = engine::readString(data, "versionUrl");
    // A newer package: the start of this client ends here.
    if (config.system == kSystemIos) engine::WebServices::getInstance().openInBrowser(packageUrl_);
    else if (!APKUpdate::getInstance().update(packageUrl_)) offerRetry(kUnsafePackageText, true);
    // completeFun_ is not called on this path, so the table stage that waits for it never goes on.
    return;
  }
  if (config.system != kSystemIos) APKUpdate::getInstance().removeDestFile();
  const json* tables = engine::findKey(data, "urlArr");
  // Without "urlArr" the function gets a null value, not an object; ConfigXMLController then
  // downloads nothing and uses its local copies.
  if (completeFun_) completeFun_(tables ? *tables : json());
}

void ChangeController::onFailure() {
  ++failures_;
  // failures_ counts the first attempt too: with a limit of 3, failures 1 to 3 each start a timer
  // and the fourth prompts.
  if (failures_ > kMaxRetries) {
    offerRetry(kRetryText, false);
    return;
  }
  std::fprintf(stderr, "[version] attempt %d failed; sending again in %.0f s\n", failures_, retryDelay(failures_));
  retryListener_.disconnect();
  retryTimer_ = std::make_unique<engine::Timer>(retryDelay(failures_) * 1000.0, 1);
  retryListener_ = retryTimer_->timerSignal.add([this] {
    // A spent timer goes at once (a timer may be dropped by its own listener).
    retryTimer_.reset();
    send();
  });
  retryTimer_->start();
}

void ChangeController::offerRetry(const char* text, bool canQuit) {
  auto prompt = std::make_shared<PromptObject>();
  prompt->uitype = 1;
  prompt->type = canQuit ? "okno" : "ok";
  prompt->content = text;
  // Calls send() and not start(), so fields_ and completeFun_ stay as they were; the zeroed count
  // allows a full new series of resends.
  prompt->okFun = [] {
    ChangeController& self = getInstance();
    self.failures_ = 0;
    self.send();
  };
  if (canQuit) prompt->noFun = [] { engine::Device::getInstance().quit(); };
  GameSignals::promptSignal.dispatch(prompt);
}

}  // namespace dorvane
