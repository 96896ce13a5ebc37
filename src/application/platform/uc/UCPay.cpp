/*
 * Configures the SDK and registers callback() in the constructor, before init or login can be
 * asked for. The doSdk methods only send requests; what follows is decided in callback(), which
 * branches on the callback type and code. A good init runs the stored ready function, a good login
 * passes the session on for verification, and failures lead to a prompt or the login screen.
 */
#include "application/platform/uc/UCPay.h"

#include <cstdio>

#include "application/GameConfig.h"
#include "application/event/GameSignals.h"
#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "application/model/LoaderProxy.h"
#include "application/vo/object/PromptObject.h"
#include "engine/data/Json.h"
#include "engine/device/Device.h"

namespace dorvane {

using json = nlohmann::json;

UCPay::UCPay(std::unique_ptr<UCGameSDK> sdk, Settings settings, std::function<void()> exitFun)
    : sdk_(std::move(sdk)), settings_(std::move(settings)), exitFun_(std::move(exitFun)) {
  // Filling in the default here lets callback() and initFailed() call exitFun_ without testing it.
  if (!exitFun_) exitFun_ = [] { engine::Device::getInstance().quit(); };
  sdk_->setLogLevel(2);
  sdk_->setOrientation(0);
  sdk_->setLoginUISwitch(1);
  sdk_->setCallback([this](const std::string& type, int code, const json& data) { callback(type, code, data); });
}

void UCPay::doSdkInit(std::function<void()> ready) {
  // Stored rather than passed along, so that a retry through initSdk() still ends in the same
  // ready function.
  initFun_ = std::move(ready);
  initSdk();
}

void UCPay::initSdk() {
  sdk_->initSDK(GameConfig::getInstance().isDebug, 2, settings_.gameid, settings_.cpid, settings_.serverId,
                settings_.servername, true, true);
}

void UCPay::doSdkLogin() { sdk_->login(false, "", nullptr); }

// Opens the login screen at once, without waiting for a "Logout" callback; the player is cleared
// when that callback arrives.
void UCPay::doSdkReLogin() {
  doSdkLogout();
  openLogin();
}

void UCPay::doSdkLogout() { sdk_->logout(); }

void UCPay::doSdkExit() { sdk_->exitSDKEx(); }

void UCPay::doSdkPay(const json& args) {
  // With fewer than five values no payment is started and the caller hears nothing; values past
  // the fifth are ignored.
  if (!args.is_array() || args.size() < 5) return;
  // The server id comes from the build settings, not from args, so the indexes run from money at 0
  // to the order id at 4.
  sdk_->pay(true, args[0].is_number() ? args[0].get<double>() : 0.0, settings_.serverId, engine::asString(args[1]),
            engine::asString(args[2]), engine::asString(args[3]), engine::asString(args[4]));
}

void UCPay::submitExtendData(long long roleId, const std::string& roleName, int roleLevel, int zoneId,
                             const std::string& zoneName) {
  // Written by the JSON writer, so a name with quotes stays one valid text.
  const json data = {{"roleId", roleId}, {"roleName", roleName}, {"roleLevel", roleLevel}, {"zoneId", zoneId},
                     {"zoneName", zoneName}};
  sdk_->submitExtendData("loginGameRole", data.dump());
}

void UCPay::showFloatButton() { sdk_->showFloatButton(0, 30, true); }

void UCPay::hideFloatButton() { sdk_->hideFloatButton(); }

void UCPay::callback(const std::string& type, int code, const json&) {
  std::fprintf(stderr, "[uc] %s %s %d\n", kEvent, type.c_str(), code);
  if (type == "InitSDK") {
    if (code == 0) {
      if (initFun_) initFun_();
    } else {
      initFailed();
    }
  } else if (type == "Login") {
    // Code 0 continues to verification and -600 changes nothing here; other codes open the login
    // screen again.
    if (code == 0)
      loggedIn();
    else if (code != -600)
      openLogin();
  } else if (type == "Logout") {
    // The account is gone: nothing of the old player may stay for the next verification.
    AppModelList::getInstance().cdataModel().bowOut();
    openLogin();
  } else if (type == "ExitSDK" && code == -702) {
    sdk_->dealloc();
    exitFun_();
  }
}

void UCPay::initFailed() {
  auto prompt = std::make_shared<PromptObject>();
  prompt->uitype = 1;
  prompt->type = "okno";
  prompt->content = kInitFailedText;
  // Calls initSdk() and not doSdkInit(), which would need the ready function again. If the retry
  // fails too, callback() comes back here and a new prompt is dispatched.
  prompt->okFun = [this] { initSdk(); };
  prompt->noFun = [this] { exitFun_(); };
  GameSignals::promptSignal.dispatch(prompt);
}

void UCPay::loggedIn() {
  const std::string sid = sdk_->getSid();
  // The flag is never reset, so a second login skips this block and goes straight to verification.
  if (!isFloatButton_) {
    isFloatButton_ = true;
    sdk_->createFloatButton();
    showFloatButton();
  }
  // The loginFunc entry is wrapped explicitly so that it is stored as a std::function<void()>, not
  // as the lambda's own unnamed type.
  LoaderProxy::getInstance().sendUcLogin(Payload()
                                             .with("session", sid)
                                             .with("type", GameConfig::getInstance().loginType)
                                             .with("serverid", settings_.serverId)
                                             .withAny("loginFunc", std::function<void()>([] { openLogin(); })));
}

}  // namespace dorvane
