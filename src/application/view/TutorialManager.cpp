#include "application/view/TutorialManager.h"

#include <pugixml.hpp>

#include "application/event/GameSignals.h"
#include "application/model/TutorialProxy.h"
#include "engine/event/Event.h"

namespace dorvane {

TutorialManager::TutorialManager() {
  setName("TutorialManager");
  conns_.push_back(GameSignals::tutorialSignal.add([this](const Payload& p) { openTutorial(p); }));
}

void TutorialManager::openTutorial(const Payload& p) {
  if (p.name() != "open_tutorial") return;
  if (!view_) {
    view_ = std::make_shared<engine::Sprite>();
    view_->setName("TutorialView");
    addChild(view_);
  }
  listen();
  runningId_ = TutorialProxy::getInstance().newbieTID;
}

void TutorialManager::listen() {
  if (listening_) return;
  listening_ = true;
  conns_.push_back(view_->addEventListener("start_tutorial", [](engine::Event&) { TutorialProxy::getInstance().isRun = true; }));
  conns_.push_back(view_->addEventListener("close_tutorial", [this](engine::Event& e) {
    TutorialProxy::getInstance().isRun = false;
    const auto* node = std::any_cast<pugi::xml_node>(&e.data());
    const int next = node ? node->attribute("nextId").as_int(0) : 0;
    if (next > 0) runningId_ = next;
  }));
  conns_.push_back(view_->addEventListener("send_tutorial", [](engine::Event&) { TutorialProxy::getInstance().isSend = true; }));
}

}  // namespace dorvane
