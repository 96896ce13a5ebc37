// Strengthening reached as a player reaches it, against the local test server in-process: the
// hall's bottom bar opens the backpack, the first hero row's strengthen button opens the hero
// strengthening screen, two spares are chosen and the server raises the hero's level. A process
// of its own: the bottom bar lives for the process.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "application/GameConfig.h"
#include "application/controller/result/UserAreaController.h"
#include "application/controller/result/UserLoginController.h"
#include "application/event/GameSignals.h"
#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "application/view/BottomManager.h"
#include "application/view/ui/components/backpack/BackpackListPopuoView.h"
#include "application/view/ui/components/backpack/CardListItemClass.h"
#include "application/view/ui/components/notice/NoticeManager.h"
#include "application/view/ui/components/strengthen/StrengthenCardPopuoView.h"
#include "system/utils/tcontrol/TText.h"
#include "tests/client/hall/HallTestSupport.h"
#include "tests/client/support/LiveClientSupport.h"

namespace dorvane {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// Digits grouped by three, as a number text shows them.
std::string grouped(long long v) {
  std::string digits = std::to_string(v), out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

class StrengthenEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(world.started) << world.server.lastError();
    testing::resetHallState();
    testing::prepareLiveStartup(world);
  }
  void TearDown() override {
    testing::resetHallState();
    testing::keepBottomBar();
  }

  bool enterHall() { return testing::enterHallAs(world, entry, "veteran01", "secret03"); }
  std::string text(const std::string& path) const {
    auto t = world.driver.findAs<TText>(path);
    return t ? t->text() : "<missing " + path + ">";
  }

  testing::StartupWorld world;
  std::shared_ptr<vollun> entry;
};

TEST_F(StrengthenEndToEnd, AHeroFedTwoSparesFromTheBackpackRisesInLevel) {
  ASSERT_TRUE(enterHall());
  std::shared_ptr<CueBtnView> backpackBtn;
  for (const auto& b : BottomManager::getInstance().buttons())
    if (b->name() == "mianBackpack_btn") backpackBtn = b;
  ASSERT_TRUE(backpackBtn);
  const auto at = backpackBtn->localToGlobal({backpackBtn->pivotX(), backpackBtn->pivotY()});
  world.driver.tapAt(at.x, at.y);
  std::shared_ptr<BackpackListPopuoView> backpack;
  ASSERT_TRUE(world.driver.runUntil(
      [&] { return (backpack = world.driver.findAs<BackpackListPopuoView>("BackpackListPopuoView")) && backpack->list(); },
      600, 10));
  world.driver.runFrames(5);
  EXPECT_TRUE(backpack->missingControls().empty());
  const auto& model = AppModelList::getInstance().cdataModel();
  EXPECT_EQ(backpack->text("page_txt"), std::to_string(model.cardArray.size()) + "/200");

  const auto backpackShot = fs::temp_directory_path() / "dorvane-backpack.png";
  ASSERT_TRUE(world.driver.screenshot(backpackShot.string()));
  if (!std::getenv("DORVANE_KEEP_SHOTS")) fs::remove(backpackShot);

  auto row = std::dynamic_pointer_cast<CardListItemClass>(backpack->list()->listPanel->rendererFor(0));
  ASSERT_TRUE(row && row->record());
  const CardPtr hero = row->record();
  EXPECT_GT(hero->teamIndex, 0) << "the line-up comes first";
  row->view()->tapStrengthen();
  std::shared_ptr<StrengthenCardPopuoView> screen;
  ASSERT_TRUE(world.driver.runUntil(
      [&] {
        return (screen = world.driver.findAs<StrengthenCardPopuoView>("StrengthenCardPopuoView")) && !screen->slots().empty();
      },
      600, 10));
  EXPECT_TRUE(screen->missingControls().empty());
  EXPECT_EQ(screen->card(), hero);

  // Two 3-star spares: 125 experience, enough for two levels of a 1- or 2-star hero.
  for (const auto& c : model.cardArray)
    if (c->teamIndex <= 0 && c->cardRank == 3 && c != hero && screen->selection()->size() < 2)
      screen->selection()->push_back(c);
  ASSERT_EQ(screen->selection()->size(), 2u);
  const std::string ids = std::to_string(static_cast<long long>((*screen->selection())[0]->id)) + "," +
                          std::to_string(static_cast<long long>((*screen->selection())[1]->id)) + ",";
  const auto spares = *screen->selection();
  screen->refreshSlots();
  const int before = hero->level;
  const int previewed = screen->previewLevel();
  EXPECT_GT(previewed, before);
  world.server.clearLog();
  screen->strengthen();
  ASSERT_TRUE(world.driver.runUntil([&] { return hero->level > before && screen->selection()->empty(); }, 600, 10));
  ASSERT_EQ(world.server.requestCount("upBiaoshi"), 1u);
  EXPECT_EQ(hero->level, previewed) << "the server reaches the level the preview showed";
  for (const auto& r : world.server.requests()) {
    if (r.name == "upBiaoshi") {
      EXPECT_EQ(r.body.value("upResourceId", ""), ids);
    }
  }
  for (const auto& s : spares) EXPECT_FALSE(model.getCard(s->id)) << "the materials are gone";
  // Both particle stages, then the screen shows the hero as the server left it.
  world.driver.runFrames(90);
  const std::string panel = "StrengthenCardPopuoView/biaoshiStrengthen_panel/";
  EXPECT_EQ(text(panel + "level1_txt"), std::to_string(hero->level));
  EXPECT_EQ(text(panel + "hp_txt"), std::to_string(hero->hp));
  EXPECT_EQ(text(panel + "atk_txt"), std::to_string(hero->atk));
  EXPECT_EQ(text(panel + "exp_txt"), "0");
  EXPECT_EQ(text(panel + "consume_txt"), "0");
  EXPECT_EQ(text("StrengthenCardPopuoView/strengthTop_panel/name_txt"), model.userObject->uName);
  EXPECT_EQ(text("StrengthenCardPopuoView/strengthTop_panel/glod_txt"),
            grouped(model.userObject->money2));
  for (const auto& s : screen->slots()) EXPECT_TRUE(s->empty());
  const auto shot = fs::temp_directory_path() / "dorvane-hero-strengthened.png";
  ASSERT_TRUE(world.driver.screenshot(shot.string()));
  if (!std::getenv("DORVANE_KEEP_SHOTS")) fs::remove(shot);
}

}  // namespace
}  // namespace dorvane
