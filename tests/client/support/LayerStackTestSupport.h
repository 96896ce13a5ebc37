/*
 * Builds the application's layers over process-wide singletons and puts part of that state back
 * when the object goes. The module table and class registry are filled before the mediator is
 * created and initialised. The layout isn't part of construction: a test that needs it calls its
 * loader separately. Tween time here moves through advance(), without a frame being run.
 */
#pragma once
// A layer stack built from the shipped screen table (plus rows a test adds), the class registry
// filled, and the UI layout of the built application directory loaded.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "application/GameConfig.h"
#include "application/RegisterClass.h"
#include "application/model/ModuleProxy.h"
#include "application/view/ApplicationMediator.h"
#include "application/view/BottomManager.h"
#include "engine/anim/TweenEngine.h"
#include "engine/data/Json.h"
#include "system/utils/tcontrol/UIMediator.h"
#include "tests/client/support/ClientTestSupport.h"

namespace dorvane::testing {

inline nlohmann::json shippedModules() {
  // Text that doesn't parse becomes an empty object, which then yields an empty row list.
  auto config = engine::parseJson(readFile(builtAppDir() / "config" / "config.html")).value_or(nlohmann::json::object());
  return config.value("modules", nlohmann::json::array());
}

inline void loadShippedLayout() {
  auto xml = std::make_shared<engine::XmlDocument>(
      engine::XmlDocument::parse(readFile(builtAppDir() / "xml" / "ui3030.xml")));
  UIMediator::getInstance().loadLayoutData(xml);
}

class LayerStack {
 public:
  explicit LayerStack(const std::vector<nlohmann::json>& extraRows = {}) {
    auto rows = shippedModules();
    for (const auto& r : extraRows) rows.push_back(r);
    ModuleProxy::getInstance().setModule(rows);
    RegisterClass::setRegisterClass();
    GameConfig::getInstance().isLoadEnd = false;
    app = ApplicationMediator::create();
    app->init();
  }
  ~LayerStack() {
    // Tweens stop before the views are taken down, so none goes on animating a removed view.
    engine::TweenEngine::getInstance().killAll();
    BottomManager::getInstance().initData();
    BottomManager::getInstance().setBtnName("");
    app->removeChildren();
    GameConfig::getInstance().appView.reset();
    ModuleProxy::getInstance().setModule(nlohmann::json::array());
  }
  void advance(double seconds) {
    // Whole steps, rounded up: 0.02 seconds runs two steps of 1/60, about 0.033.
    for (double t = 0; t < seconds; t += 1.0 / 60) engine::TweenEngine::getInstance().advanceTime(1.0 / 60);
  }

  std::shared_ptr<ApplicationMediator> app;
};

inline nlohmann::json row(const std::string& name, const std::string& className, const std::string& mediator,
                          const std::string& openEvent) {
  return {{"name", name}, {"className", className}, {"mediator", mediator}, {"openEvent", openEvent}};
}

}  // namespace dorvane::testing
