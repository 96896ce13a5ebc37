/*
 * Sends a channel's credentials for verification and reports the outcome to the channel's
 * callback. verify() keeps that callback and the shape's two outcome rules in members, because
 * they are needed when the reply arrives; succeeded() or failed() then passes the matching rule to
 * callLoginFunc(). On success the account id is stored before the server list is opened.
 */
#include "application/controller/result/ChannelLoginController.h"

#include <cstdio>

#include "application/GameConfig.h"
#include "application/event/GameSignals.h"
#include "engine/data/Json.h"

namespace dorvane {

void ChannelLoginController::verify(const Shape& shape, const Payload& data) {
  // The callback is looked up under both signatures; callLoginFunc() prefers the one that takes a
  // flag.
  loginFunc_ = data.fn<void(bool)>("loginFunc");
  loginFuncPlain_ = data.fn<void()>("loginFunc");
  onSuccess_ = shape.onSuccess;
  onError_ = shape.onError;

  beginSend();
  // Copied as the adapter gave them (text or number); an absent one is left out, and the key then
  // counts it as the server does.
  for (const auto& field : shape.body) {
    if (data.hasPlain(field.from)) sendObject[field.name] = data.value(field.from);
  }
  addKey(shape.keyOrder);

  auto path = interfacePath(shape.interfaceName);
  if (!path) {
    std::fprintf(stderr, "[login] no path for \"%s\"; the verification was not sent\n", shape.interfaceName.c_str());
    return;
  }
  const auto& config = GameConfig::getInstance();
  const std::string base = config.apiLoginPath.empty() ? config.apiMainPath : config.apiLoginPath;
  call(
      *path, [this](const json& reply) { succeeded(reply); }, sendObject, [this](const json&) { failed(); }, nullptr,
      true, base);
}

void ChannelLoginController::succeeded(const json& data) {
  // A null reply ends here: no callback runs and no screen opens.
  if (data.is_null()) return;
  callLoginFunc(onSuccess_);
  GameConfig::getInstance().accId = engine::readInt(data, "accId", 0);
  GameSignals::scenesViewSignal.dispatch(Payload::named("scenes_area_view"));
}

void ChannelLoginController::failed() { callLoginFunc(onError_); }

void ChannelLoginController::callLoginFunc(Call how) const {
  if (how == Call::None) return;
  if (loginFunc_) {
    loginFunc_(how == Call::True);
  } else if (loginFuncPlain_) {
    loginFuncPlain_();
  }
}

}  // namespace dorvane
