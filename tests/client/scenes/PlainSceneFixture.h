#pragma once
// A layer stack on a headless stage for the scenes that are plain mediators (the main hall, the
// settings): the scene is put into the scene layer without data, and the scenes' own signals
// start and end empty.

#include <gtest/gtest.h>

#include <memory>

#include "application/event/GameSignals.h"
#include "application/model/ParticleTextureProxy.h"
#include "engine/testing/TestDriver.h"
#include "tests/client/support/LayerStackTestSupport.h"

namespace dorvane::testing {

class PlainSceneFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    driver.stage()->addChild(stack.app);
    GameSignals::mainViewSignal.removeAll();
    GameSignals::settingViewSignal.removeAll();
  }
  void TearDown() override {
    ParticleTextureProxy::getInstance().setTextureList(nullptr);
    GameSignals::mainViewSignal.removeAll();
    GameSignals::settingViewSignal.removeAll();
  }
  template <typename T>
  std::shared_ptr<T> open() {
    auto scene = std::make_shared<T>("scene", std::weak_ptr<BaseMediator>{});
    stack.app->sceneView->addChild(scene);
    return scene;
  }

  engine::TestDriver driver;
  LayerStack stack;
};

}  // namespace dorvane::testing
