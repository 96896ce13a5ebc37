#include "application/view/TutorialManager.h"

#include <pugixml.hpp>

#include "application/event/GameSignals.h"
#include "application/event/tutorial/TutorialEventManager.h"
#include "application/model/TutorialProxy.h"
#include "engine/event/Event.h"

namespace dorvane {

TutorialManager::TutorialManager() {
  setName("TutorialManager");
  conns_.push_back(GameSignals::tutorialSignal.add([this](const Payload& p) { openTutorial(p); }));
}

TutorialManager::~TutorialManager() {
  // The runner outlives the layer stack: it must not keep a step of this overlay up.
  auto& runner = TutorialEventManager::getInstance();
  if (view_ && runner.tutorialMC() == view_) {
    runner.clear();
    runner.setTutorialMC(nullptr);
  }
}

void TutorialManager::openTutorial(const Payload& p) {
  if (p.name() != "open_tutorial") return;
  if (!view_) {
    view_ = TutorialView::create();
    addChild(view_);
  }
  listen();
  runningId_ = TutorialProxy::getInstance().newbieTID;
  view_->getData(runningId_);
}

void TutorialManager::listen() {
  if (listening_) return;
  listening_ = true;
  conns_.push_back(view_->addEventListener(TutorialView::START_TUTORIAL,
                                           [](engine::Event&) {
                                             auto& proxy = TutorialProxy::getInstance();
                                             proxy.isRun = true;
                                             proxy.noteOpened();
                                           }));
  conns_.push_back(view_->addEventListener(TutorialView::CLOSE_TUTORIAL, [this](engine::Event& e) {
    const auto* node = std::any_cast<pugi::xml_node>(&e.data());
    tutorialClosed(node ? *node : pugi::xml_node());
  }));
  // The chain was told to the server when it started, so a save point sends nothing; it only holds
  // other starts until the running tutorial closes.
  conns_.push_back(view_->addEventListener(TutorialView::SEND_TUTORIAL,
                                           [](engine::Event&) { TutorialProxy::getInstance().isSend = true; }));
}

void TutorialManager::tutorialClosed(const pugi::xml_node& tutorial) {
  TutorialProxy& proxy = TutorialProxy::getInstance();
  proxy.isRun = false;
  // A save point must not keep every later tutorial of the chain from starting.
  proxy.isSend = false;
  const int next = tutorial ? tutorial.attribute("nextId").as_int(0) : 0;
  if (next > 0) {
    runningId_ = next;
    proxy.startTutorial(next);
  }
}

}  // namespace dorvane
