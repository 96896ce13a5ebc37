#include "application/controller/result/SetTutorialController.h"

#include <cstdio>
#include <functional>
#include <string>

#include "engine/data/Json.h"

namespace dorvane {

void SetTutorialController::start(const Payload& data) {
  beginPlayerSend();
  sendObject["tutorialIndex"] = data.hasPlain("ntid") ? engine::asString(data.value("ntid")) : std::string();
  addKey({"uid", "tid", "tutorialIndex"});
  std::function<void()> callFun = data.fn<void()>("callFun");
  // The client starts a chain on its own: it waits for a request in flight instead of being lost.
  setAutomatic(true);
  const bool sent = request(kInterface, [callFun](const json&) {
    if (callFun) callFun();
  });
  if (!sent) std::fprintf(stderr, "[tutorial] no path for \"setTutorial\"; the tutorial stays closed\n");
}

}  // namespace dorvane
