#pragma once
// A start-up of the whole client as a new player meets it, against the local test server: no
// stored account or token, passwords kept in memory, the notice page fetched over HTTP and the
// built fonts; the wait for a scene's view and the screenshots a person may keep.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "application/GameConfig.h"
#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "application/view/ApplicationMediator.h"
#include "application/view/SceneManager.h"
#include "application/view/ui/components/notice/NoticeManager.h"
#include "engine/credentials/CredentialStore.h"
#include "engine/credentials/MemoryStore.h"
#include "engine/display/FontRegistry.h"
#include "engine/web/HttpPageFetcher.h"
#include "engine/web/WebServices.h"
#include "tests/client/support/LiveClientSupport.h"
#include "tests/client/support/ScreenshotSupport.h"

namespace dorvane::testing {

// Readies `world` for a start-up with nobody logged in; endFreshStartup() undoes what it set.
inline void prepareFreshStartup(StartupWorld& world, engine::HttpPageFetcher& pages) {
  engine::CredentialStore::setInstance(std::make_unique<engine::MemoryStore>());
  prepareLiveStartup(world);
  engine::WebServices::getInstance().setFetcher(pages.fetcher());
  engine::FontRegistry::getInstance().setDefaultFont((builtAppDir() / "fonts" / "default.ttc").string());
  GameConfig::getInstance().areaid = 0;
  GameConfig::getInstance().tid.clear();
  AppModelList::getInstance().cdataModel().userObject.reset();
}

inline void endFreshStartup() {
  // A page left open would keep the next test's stage from taking touches.
  NoticeManager::getInstance().show(false);
  engine::WebServices::getInstance().setFetcher(nullptr);
  engine::CredentialStore::setInstance(nullptr);
}

// The view a scene of class S shows, once it is built (its panel is on it), `settle` frames later
// (past any pop-in: a popping view takes no touches); null when it never comes.
template <typename S, typename V>
std::shared_ptr<V> waitForSceneView(StartupWorld& world, int frames, int settle) {
  std::shared_ptr<V> view;
  world.driver.runUntil(
      [&] {
        auto app = GameConfig::getInstance().appView.lock();
        auto scene = app ? std::dynamic_pointer_cast<S>(app->sceneView->baseSprite) : nullptr;
        view = scene ? std::dynamic_pointer_cast<V>(scene->baseSprite) : nullptr;
        return view && view->numChildren() > 0;
      },
      frames, 30);
  world.driver.runFrames(settle);
  return view;
}

// Writes the frame as `name`.png into DORVANE_SCREENSHOTS when it is set, else into a scratch file
// named after `suite` and this process, removed once checked.
inline void keptScreenshot(engine::TestDriver& driver, const std::string& suite, const std::string& name) {
  checkScreenshot(driver, "dorvane-" + suite, name);
}

}  // namespace dorvane::testing
