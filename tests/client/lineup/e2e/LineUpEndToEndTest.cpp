// The line-up reached as a player reaches it, against the local test server in-process: the hall's
// bottom bar opens it, the first empty slot (the fourth) leads to the hero chooser, a spare hero goes in, the
// screen is rebuilt from the server's line-up, and the line-up is still there after logging out
// and in. A process of its own: the bottom bar lives for the process.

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
#include "application/view/ui/components/mian/MainSceneManager.h"
#include "application/view/ui/components/notice/NoticeManager.h"
#include "application/view/ui/components/team/TeamCardListItemClass.h"
#include "application/view/ui/components/team/TeamCardListPopuoView.h"
#include "application/view/ui/components/team/TeamListPopuoView.h"
#include "application/utils/effect/UtilsAlpha.h"
#include "system/utils/tcontrol/TText.h"
#include "tests/client/hall/HallTestSupport.h"
#include "tests/client/support/LiveClientSupport.h"
#include "tests/client/support/LiveHallFixture.h"

namespace dorvane {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

class LineUpEndToEnd : public testing::LiveHallFixture {
 protected:
  bool login() { return testing::loginToNotice(world, "veteran01", "secret03"); }
  bool enterHall() { return testing::enterHallAs(world, entry, "veteran01", "secret03"); }
  std::shared_ptr<TeamListPopuoView> lineUp() const { return world.driver.findAs<TeamListPopuoView>("TeamListPopuoView"); }
  std::string text(const std::string& name) const {
    auto t = world.driver.findAs<TText>("TeamListPopuoView/" + name);
    return t ? t->text() : "<missing " + name + ">";
  }

  void shoot(const char* name) {
    const auto shot = fs::temp_directory_path() / name;
    ASSERT_TRUE(world.driver.screenshot(shot.string()));
    if (!std::getenv("DORVANE_KEEP_SHOTS")) fs::remove(shot);
  }

};

TEST_F(LineUpEndToEnd, ASpareHeroPutInTheFirstEmptySlotStaysThereAfterTheNextLogin) {
  ASSERT_TRUE(enterHall());
  std::shared_ptr<CueBtnView> lineUpBtn;
  for (const auto& b : BottomManager::getInstance().buttons())
    if (b->name() == "mainLineUp_btn") lineUpBtn = b;
  ASSERT_TRUE(lineUpBtn);
  const std::size_t pulsing = UtilsAlpha::getInstance().size();
  const auto at = lineUpBtn->localToGlobal({lineUpBtn->pivotX(), lineUpBtn->pivotY()});
  world.driver.tapAt(at.x, at.y);
  ASSERT_TRUE(world.driver.runUntil([&] { return lineUp() && !lineUp()->entries().empty(); }, 600, 10));
  auto screen = lineUp();
  EXPECT_TRUE(screen->missingControls().empty());
  const auto& model = AppModelList::getInstance().cdataModel();

  // Level 15: eight slots and a locked ninth; the starting three heroes fill slots 1 to 3.
  ASSERT_EQ(screen->entries().size(), 9u);
  EXPECT_EQ(screen->entries()[8].openLevel, 20);
  EXPECT_GT(UtilsAlpha::getInstance().size(), pulsing) << "the empty heads' pluses pulse";
  for (int slot = 1; slot <= 3; ++slot) EXPECT_TRUE(screen->entries()[static_cast<std::size_t>(slot - 1)].card) << slot;
  screen->selectSlot(4);
  ASSERT_EQ(screen->infoView()->itemObj()->status, TeamSlotEntry::Empty);
  screen->infoView()->tapEmptySlot();
  std::shared_ptr<TeamCardListPopuoView> chooser;
  ASSERT_TRUE(world.driver.runUntil(
      [&] { return (chooser = world.driver.findAs<TeamCardListPopuoView>("TeamCardListPopuoView")) != nullptr; }, 120, 5));
  world.driver.runFrames(5);
  EXPECT_EQ(UtilsAlpha::getInstance().size(), pulsing) << "the list's pulsing pluses went with it";
  shoot("dorvane-hero-chooser.png");
  auto row = std::dynamic_pointer_cast<TeamCardListItemClass>(chooser->list()->listPanel->rendererFor(0));
  ASSERT_TRUE(row && row->card());
  const double chosen = row->card()->id;
  ASSERT_TRUE(row->showsPutIn());
  world.server.clearLog();
  row->tapPutIn();
  ASSERT_TRUE(world.driver.runUntil([&] { return lineUp() && lineUp()->infoView()->itemObj() &&
                                                 lineUp()->infoView()->itemObj()->index == 4; },
                                    600, 10));
  EXPECT_EQ(world.server.requestCount("updateLayout"), 1u);
  screen = lineUp();
  ASSERT_TRUE(screen->entries()[3].card);
  EXPECT_EQ(screen->entries()[3].card->id, chosen);

  // Every text the screen names, as the player reads it.
  const auto& user = *model.userObject;
  EXPECT_EQ(text("cost_txt"), "COST:" + std::to_string(user.teamCost) + "/80");
  EXPECT_EQ(text("teamNum_txt"), "出战阵容:4/20");
  EXPECT_EQ(text("hp_txt").rfind("HP:", 0), 0u);
  EXPECT_EQ(text("name_txt"), screen->entries()[3].card->cardName);
  world.driver.runFrames(30);
  shoot("dorvane-line-up.png");

  // The empty weapon box of the new hero's line leads to the equipment chooser.
  screen->infoView()->tapBox(1);
  ASSERT_TRUE(world.driver.runUntil([&] { return world.driver.find("TeamEquipListPopuoView") != nullptr; }, 120, 5));
  world.driver.runFrames(5);
  shoot("dorvane-equip-chooser.png");

  // Out and in again: the server kept the line-up.
  AppModelList::getInstance().cdataModel().bowOut();
  EXPECT_FALSE(model.getCard(chosen));
  ASSERT_TRUE(login());
  ASSERT_TRUE(model.getCard(chosen));
  EXPECT_EQ(model.getCard(chosen)->teamIndex, 4);
}

}  // namespace
}  // namespace dorvane
