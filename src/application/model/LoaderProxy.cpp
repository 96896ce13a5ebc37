#include "application/model/LoaderProxy.h"

#include <cstdio>

#include "application/controller/resources/GameConfigController.h"

namespace dorvane {

LoaderProxy& LoaderProxy::getInstance() {
  static LoaderProxy instance{Token{}};
  return instance;
}

LoaderProxy::LoaderProxy(Token) {}

void LoaderProxy::mainLoad(LoadedFun mainLoaded) {
  ++calls_;
  if (replacement_) {
    replacement_(std::move(mainLoaded));
    return;
  }
  auto pipeline = std::make_shared<GameConfigController>();
  // Registered before start(): the pipeline always has an asynchronous stage, but a broken
  // configuration may stop it inside start().
  completeListener_ = pipeline->addEventListenerOnce(GameEvent::COMPLETE, [mainLoaded](engine::Event& e) {
    if (!mainLoaded) return;
    if (auto* game = dynamic_cast<GameEvent*>(&e)) {
      mainLoaded(*game);
    } else {
      GameEvent complete(GameEvent::COMPLETE, {}, false);
      mainLoaded(complete);
    }
  });
  pipeline_ = pipeline;
  pipeline->start();
}

void LoaderProxy::launch(const char* requestClass, const char* interfaceName, const Payload& data) {
  std::fprintf(stderr, "[login] %s (\"%s\") is not part of this build yet; the request was not sent\n", requestClass,
               interfaceName);
  launches_.push_back({requestClass, interfaceName, data});
}

void LoaderProxy::loginServer(const Payload& data) { launch("UserLoginController", "login", data); }
void LoaderProxy::loginImei(const Payload& data) { launch("UserLoginImeiController", "shortReg", data); }
void LoaderProxy::registerServer(const Payload& data) { launch("UserRegisterController", "reg", data); }
void LoaderProxy::areaServer(const Payload& data) { launch("UserAreaController", "selServer", data); }
void LoaderProxy::roleServer(const Payload& data) { launch("UserRoleController", "creatUser", data); }
void LoaderProxy::sendWdjLogin(const Payload& data) { launch("UserWdjLoginController", "channelReg", data); }
void LoaderProxy::sendMiuiLogin(const Payload& data) { launch("UserMiuiLoginController", "xiaomiVerifySession", data); }
void LoaderProxy::sendNineLogin(const Payload& data) { launch("UserNineLoginController", "baidu91VerifySession", data); }
void LoaderProxy::sendIapppayLogin(const Payload& data) { launch("UserIapppayLoginController", "channelReg", data); }
void LoaderProxy::sendDownJoyLogin(const Payload& data) { launch("UserDownJoyLoginController", "downVerifySession", data); }
void LoaderProxy::sendBaiDuLogin(const Payload& data) { launch("UserBaiDuLoginController", "baiduVerifySession", data); }
void LoaderProxy::sendWanLogin(const Payload& data) { launch("UserWanLoginController", "wanVerifySession", data); }
void LoaderProxy::sendUcLogin(const Payload& data) { launch("UserUcLoginController", "ucVerifySession", data); }
void LoaderProxy::sendSnailLogin(const Payload& data) { launch("UserSnailLoginController", "snailVerifySession", data); }

}  // namespace dorvane
