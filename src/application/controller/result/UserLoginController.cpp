#include "application/controller/result/UserLoginController.h"

#include <cstdio>
#include <string>

#include "application/controller/result/AccountSteps.h"
#include "engine/data/Json.h"

namespace dorvane {

void UserLoginController::start(const Payload& data) {
  const std::string name = engine::asString(data.value("name"));
  const std::string pwd = engine::asString(data.value("pwd"));
  beginSend();
  // As given: an absent field stays out of the body and a null goes as null, as the key says.
  copyField(data, "name");
  copyField(data, "pwd");
  addKey({"name", "pwd"});
  const bool sent = request(kInterface, [name, pwd](const json& reply) { AccountSteps::loggedIn(name, pwd, reply); });
  if (!sent) std::fprintf(stderr, "[login] no path for \"%s\"; nothing was sent\n", kInterface);
}

}  // namespace dorvane
