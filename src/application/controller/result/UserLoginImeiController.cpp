/*
 * Registers by name alone and joins the ordinary login path through AccountSteps::loggedIn, with
 * an empty password.
 */
#include "application/controller/result/UserLoginImeiController.h"

#include <cstdio>
#include <string>

#include "application/GameConfig.h"
#include "engine/data/Json.h"

namespace dorvane {

void UserLoginImeiController::start(const Payload& data) {
  const std::string name = engine::asString(data.value("name"));
  errorFun_ = data.fn<void(const std::vector<int>&)>("errorFun");
  beginSend();
  sendObject["name"] = name;
  addKey({"name"});
  // Stays empty when the caller gave no errorFun, which leaves refusals to the default route.
  ErrorFun onError;
  if (errorFun_) {
    onError = [this](const json& error) {
      // A null error carries no ids, so the caller is not told of a refusal.
      if (!error.is_null()) errorFun_(AccountSteps::errorIds(error));
    };
  }
  const bool sent = request(
      kInterface,
      [name](const json& reply) {
        // A quick registration has no password to remember.
        GameConfig::getInstance().loginType = 1;
        AccountSteps::loggedIn(name, std::string(), reply);
      },
      std::move(onError));
  if (!sent) std::fprintf(stderr, "[login] no path for \"%s\"; nothing was sent\n", kInterface);
}

}  // namespace dorvane
