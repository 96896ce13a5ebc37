/*
 * Starts the configuration pipeline and the login requests, and keeps a record of what was
 * started. mainLoad hands the caller's callback either to a replacement or to a new
 * GameConfigController, whose COMPLETE event ends the run. The login methods differ only in the
 * request class and the two names they pass to launch, which does the recording and starting.
 */
#include "application/model/LoaderProxy.h"

#include "application/controller/resources/GameConfigController.h"
#include "application/controller/result/UserAreaController.h"
#include "application/controller/result/UserLoginController.h"
#include "application/controller/result/UserLoginImeiController.h"
#include "application/controller/result/UserRegisterController.h"
#include "application/controller/result/UserRoleController.h"
#include "application/controller/result/baidu/UserBaiDuLoginController.h"
#include "application/controller/result/downjoy/UserDownJoyLoginController.h"
#include "application/controller/result/iapppay/UserIapppayLoginController.h"
#include "application/controller/result/miuisdk/UserMiuiLoginController.h"
#include "application/controller/result/ninesdk/UserNineLoginController.h"
#include "application/controller/result/snail/UserSnailLoginController.h"
#include "application/controller/result/uc/UserUcLoginController.h"
#include "application/controller/result/wan/UserWanLoginController.h"
#include "application/controller/result/wdjsdk/UserWdjLoginController.h"

namespace dorvane {

LoaderProxy& LoaderProxy::getInstance() {
  // Token is private, so code outside the class cannot use the public constructor to make a second
  // instance.
  static LoaderProxy instance{Token{}};
  return instance;
}

LoaderProxy::LoaderProxy(Token) {}

void LoaderProxy::mainLoad(LoadedFun mainLoaded) {
  // Counted before the choice below, so runs through a replacement count too.
  ++calls_;
  if (replacement_) {
    replacement_(std::move(mainLoaded));
    return;
  }
  // The listener's connection goes into a member because a Connection ends with its holder; in a
  // local variable it would be gone before an asynchronous COMPLETE arrives.
  auto pipeline = std::make_shared<GameConfigController>();
  // Registered before start(): the pipeline always has an asynchronous stage, but a broken
  // configuration may stop it inside start().
  completeListener_ = pipeline->addEventListenerOnce(GameEvent::COMPLETE, [mainLoaded](engine::Event& e) {
    if (!mainLoaded) return;
    // The callback takes a GameEvent, so a COMPLETE that arrives as a plain engine event is
    // answered with a fresh GameEvent instead of being lost.
    if (auto* game = dynamic_cast<GameEvent*>(&e)) {
      mainLoaded(*game);
    } else {
      GameEvent complete(GameEvent::COMPLETE, {}, false);
      mainLoaded(complete);
    }
  });
  // Stored before start() so that configController() already returns this pipeline to code that
  // runs inside start(), and so that it outlives this call.
  pipeline_ = pipeline;
  pipeline->start();
}

// Records the launch before starting it, so the entry is there even if start() calls back at once.
// The two names go only into the record; the request class alone decides what is sent, so a
// changed name must be matched by hand in that class. The shared pointer made here lasts only for
// the start() call.
template <typename Request>
void LoaderProxy::launch(const char* requestClass, const char* interfaceName, const Payload& data) {
  // Names only: the fields carry passwords and sessions.
  launches_.push_back({requestClass, interfaceName, data});
  std::make_shared<Request>()->start(data);
}

void LoaderProxy::loginServer(const Payload& data) { launch<UserLoginController>("UserLoginController", "login", data); }
void LoaderProxy::loginImei(const Payload& data) { launch<UserLoginImeiController>("UserLoginImeiController", "shortReg", data); }
void LoaderProxy::registerServer(const Payload& data) { launch<UserRegisterController>("UserRegisterController", "reg", data); }
void LoaderProxy::areaServer(const Payload& data) { launch<UserAreaController>("UserAreaController", "selServer", data); }
void LoaderProxy::roleServer(const Payload& data) { launch<UserRoleController>("UserRoleController", "creatUser", data); }
void LoaderProxy::sendWdjLogin(const Payload& data) { launch<UserWdjLoginController>("UserWdjLoginController", "channelReg", data); }
void LoaderProxy::sendMiuiLogin(const Payload& data) { launch<UserMiuiLoginController>("UserMiuiLoginController", "xiaomiVerifySession", data); }
void LoaderProxy::sendNineLogin(const Payload& data) { launch<UserNineLoginController>("UserNineLoginController", "baidu91VerifySession", data); }
// Records the same interface name as sendWdjLogin; in launches() only the request class tells the
// two apart.
void LoaderProxy::sendIapppayLogin(const Payload& data) { launch<UserIapppayLoginController>("UserIapppayLoginController", "channelReg", data); }
void LoaderProxy::sendDownJoyLogin(const Payload& data) { launch<UserDownJoyLoginController>("UserDownJoyLoginController", "downVerifySession", data); }
void LoaderProxy::sendBaiDuLogin(const Payload& data) { launch<UserBaiDuLoginController>("UserBaiDuLoginController", "baiduVerifySession", data); }
void LoaderProxy::sendWanLogin(const Payload& data) { launch<UserWanLoginController>("UserWanLoginController", "wanVerifySession", data); }
void LoaderProxy::sendUcLogin(const Payload& data) { launch<UserUcLoginController>("UserUcLoginController", "ucVerifySession", data); }
void LoaderProxy::sendSnailLogin(const Payload& data) { launch<UserSnailLoginController>("UserSnailLoginController", "snailVerifySession", data); }

}  // namespace dorvane
