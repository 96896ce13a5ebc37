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
  sendObject["name"] = name;
  sendObject["pwd"] = pwd;
  addKey({"name", "pwd"});
  const bool sent = request(kInterface, [name, pwd](const json& reply) { AccountSteps::loggedIn(name, pwd, reply); });
  if (!sent) std::fprintf(stderr, "[login] no path for \"%s\"; nothing was sent\n", kInterface);
}

}  // namespace dorvane
