#include "application/controller/result/UserRegisterController.h"

#include <cstdio>
#include <string>

#include "engine/data/Json.h"

namespace dorvane {

void UserRegisterController::start(const Payload& data) {
  const std::string name = engine::asString(data.value("name"));
  const std::string pwd = engine::asString(data.value("pwd"));
  errorFun_ = data.fn<void(const std::vector<int>&)>("errorFun");
  beginSend();
  sendObject["type"] = data.hasPlain("type") ? data.value("type") : json(2);
  // As given: an absent field stays out of the body and a null goes as null, as the key says.
  copyField(data, "name");
  copyField(data, "pwd");
  copyField(data, "repwd");
  addKey({"type", "name", "pwd", "repwd"});
  const bool sent = request(
      kInterface, [name, pwd](const json& reply) { AccountSteps::loggedIn(name, pwd, reply); },
      [this](const json& error) {
        // A transport failure before the game started carries no ids: nothing to show under a field.
        if (errorFun_ && !error.is_null()) errorFun_(AccountSteps::errorIds(error));
      });
  if (!sent) std::fprintf(stderr, "[login] no path for \"%s\"; nothing was sent\n", kInterface);
}

}  // namespace dorvane
