#include "application/event/tutorial/GotoSceneAction.h"

#include <string>

#include "application/model/TutorialProxy.h"

namespace dorvane {

void GotoSceneAction::onExecute() {
  const pugi::xml_node xml = actionXML_;
  const bool mine = isNamed("GotoSceneAction");
  // Completed before the move: a screen that opens at once reports inside the move, and that
  // report must find the step's wait already current instead of being lost.
  finish();
  if (!mine) return;
  TutorialProxy& proxy = TutorialProxy::getInstance();
  switch (xml.attribute("type").as_int(0)) {
    case 1: proxy.showTitlesFun(); break;
    case 2: proxy.showFightDemoFun(); break;
    case 3: {
      const std::string command = xml.attribute("command").as_string();
      const std::string data = xml.attribute("commandData").as_string();
      if (!command.empty()) proxy.gotoSceneFun(command, data.empty() ? nlohmann::json() : nlohmann::json(data));
      break;
    }
    default: break;
  }
}

}  // namespace dorvane
