#pragma once
// What the end-to-end runs of the athletics scene's lists share: a client started against the
// local test server in-process, the scene's current list once its rows are in, the battle and its
// result, the rows, the texts and the screenshots (written to the temporary folder;
// DORVANE_KEEP_SHOTS keeps them).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "application/view/PopupViewManager.h"
#include "application/view/fight/FightSceneView.h"
#include "application/view/fight/PVE/components/FightResultView.h"
#include "application/view/ui/components/athletics/AthleticsSceneManager.h"
#include "engine/ui/List.h"
#include "system/utils/tcontrol/TList.h"
#include "system/utils/tcontrol/TText.h"
#include "tests/client/fight/FightTestSupport.h"
#include "tests/client/hall/HallTestSupport.h"
#include "tests/client/support/ArtLabelChecks.h"
#include "tests/client/support/LiveClientSupport.h"
#include "tests/client/support/ScreenshotSupport.h"

namespace dorvane::testing {

class AthleticsEndToEndTest : public ::testing::Test {
 protected:
  // shotPrefix: the screenshots' file names start with it.
  explicit AthleticsEndToEndTest(std::string shotPrefix) : shotPrefix_(std::move(shotPrefix)) {}

  void SetUp() override {
    ASSERT_TRUE(world.started) << world.server.lastError();
    resetHallState();
    resetFight();
    prepareLiveStartup(world);
  }
  void TearDown() override {
    resetFight();
    resetHallState();
    keepBottomBar();
  }

  std::shared_ptr<AthleticsSceneManager> scene() const {
    auto app = GameConfig::getInstance().appView.lock();
    return app && app->sceneView ? std::dynamic_pointer_cast<AthleticsSceneManager>(app->sceneView->baseSprite)
                                 : nullptr;
  }
  // The scene's list view of that class once it shows `rows` rows and no request is in flight
  // (any number of rows with -1); null when it does not come.
  template <typename View>
  std::shared_ptr<View> waitForView(int rows = -1) {
    std::shared_ptr<View> view;
    const bool shown = world.driver.runUntil(
        [&] {
          auto s = scene();
          view = s ? std::dynamic_pointer_cast<View>(s->view()) : nullptr;
          if (!view || !view->list() || !view->list()->listPanel) return false;
          return rows < 0 || (view->list()->listPanel->numItems() == rows && !GameConfig::getInstance().isRequestServer);
        },
        900, 15);
    return shown ? view : nullptr;
  }
  std::shared_ptr<FightSceneView> findBattle(const engine::DisplayObjectPtr& node = nullptr) const {
    if (!node) {
      auto app = GameConfig::getInstance().appView.lock();
      return app && app->sceneView ? findBattle(app->sceneView) : nullptr;
    }
    if (auto view = std::dynamic_pointer_cast<FightSceneView>(node)) return view;
    if (auto c = std::dynamic_pointer_cast<engine::DisplayObjectContainer>(node))
      for (int i = 0; i < c->numChildren(); ++i)
        if (auto found = findBattle(c->getChildAt(i))) return found;
    return nullptr;
  }
  std::shared_ptr<FightResultView> resultView() const {
    auto app = GameConfig::getInstance().appView.lock();
    return app && app->popView ? std::dynamic_pointer_cast<FightResultView>(app->popView->baseSprite) : nullptr;
  }
  void shot(const std::string& name) {
    namespace fs = std::filesystem;
    std::string fileName = shotPrefix_;
    fileName.append(name).append(".png");
    const fs::path file = dorvane::testing::tempShot(fileName);
    ASSERT_TRUE(world.driver.screenshot(file.string())) << name;
    EXPECT_GT(fs::file_size(file), 0u);
    if (!std::getenv("DORVANE_KEEP_SHOTS")) fs::remove(file);
  }
  template <typename Row>
  static std::shared_ptr<Row> rowOf(const TListPtr& list, int index) {
    return std::dynamic_pointer_cast<Row>(list->listPanel->rendererFor(index));
  }
  static std::string textOf(const engine::DisplayObjectPtr& root, const std::string& path) {
    auto t = std::dynamic_pointer_cast<TText>(engine::TestDriver::findIn(root, path));
    if (t) return t->text();
    std::string none = "<no ";
    none.append(path).append(">");
    return none;
  }

  StartupWorld world;
  ArtLabels labels;
  std::shared_ptr<vollun> entry;

 private:
  std::string shotPrefix_;
};

}  // namespace dorvane::testing
