/*
 * Sends the id of a mail to delete and, once the server confirms, removes the same mail from
 * EmailProxy before the completion runs.
 */
#include "application/controller/result/UserDeleteEmailController.h"

#include <cstdio>
#include <memory>
#include <string>

#include "application/model/EmailProxy.h"
#include "engine/data/Json.h"

namespace dorvane {

void UserDeleteEmailController::start(const Payload& data) {
  beginPlayerSend();
  sendObject["umailId"] = engine::asInt(data.value("umailId"), 0);
  addKey({"uid", "tid", "umailId"});

  auto complete = data.fn<void()>("completeFun");
  const int id = sendObject["umailId"].get<int>();
  const bool sent = request(kInterface, [complete, id](const json& data) {
    // Here null data is the success case, the reverse of the null tests in the friend controllers;
    // with data the mail stays listed.
    if (!data.is_null()) return;
    EmailProxy::getInstance().deleteMail(id);
    if (complete) complete();
  });
  if (!sent) std::fprintf(stderr, "[mail] no path for \"%s\"; nothing was sent\n", kInterface);
}

}  // namespace dorvane
