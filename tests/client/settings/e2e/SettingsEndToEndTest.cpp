// The settings reached as a player reaches them, against the local test server in-process: the
// hall's menu button opens the list, the avatar chooser sends a new head, and the handbook, the help
// and the star card popup are shown. A process of its own: the bottom bar lives for the process.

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
#include "application/view/ui/components/armedEquip/ArmedEquipListPopuoView.h"
#include "application/view/ui/components/setting/HeadListItemClass.h"
#include "application/view/ui/components/setting/HeadListPopuoView.h"
#include "application/view/ui/components/setting/HelpListPopuoView.h"
#include "application/view/ui/components/setting/SystemSetListItemClass.h"
#include "application/view/ui/components/setting/SystemSetListPopuoView.h"
#include "application/view/ui/components/starCard/StarCardPopuoView.h"
#include "system/utils/tcontrol/TText.h"
#include "tests/client/hall/HallTestSupport.h"
#include "tests/client/support/LiveClientSupport.h"
#include "tests/client/support/LiveHallFixture.h"
#include "tests/client/support/ScreenshotSupport.h"

namespace dorvane {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// Plays one session in the shared world, where each stage starts from what the one before it left
// behind. The list, the avatar chooser and the handbook are reached in turn: a tap, row call or
// signal asks for a view, runUntil turns frames until that view exists with the content the checks
// need, and shoot then captures it. The icon id picked in the chooser is kept to the end and
// compared with the model again once the hall is back. Stages can't be reordered freely, since the
// chooser opens from a row of the list and the final check rests on the confirmed choice.
class SettingsEndToEnd : public testing::LiveHallFixture {
 protected:
  bool login() { return testing::loginToNotice(world, "veteran01", "secret03"); }
  bool enterHall() { return testing::enterHallAs(world, entry, "veteran01", "secret03"); }
  std::string text(const std::string& path) const {
    auto t = world.driver.findAs<TText>(path);
    return t ? t->text() : "<missing " + path + ">";
  }

  // Fatal assertions need a void function, and a failed one leaves this helper alone: the test is
  // marked failed but its body carries on. The picture is deleted unless DORVANE_KEEP_SHOTS is set
  // to some value.
  void shoot(const char* name) {
    const auto shot = dorvane::testing::tempShot(name);
    ASSERT_TRUE(world.driver.screenshot(shot.string()));
    if (!std::getenv("DORVANE_KEEP_SHOTS")) fs::remove(shot);
  }

};

TEST_F(SettingsEndToEnd, Veteran01ChangesTheAvatarFromTheSettingsAndSeesEachScreen) {
  ASSERT_TRUE(enterHall());
  world.driver.runFrames(30);
  ASSERT_TRUE(world.driver.tap("mianMenu_btn")) << "the hall's menu button";
  std::shared_ptr<SystemSetListPopuoView> list;
  // Waits for the rows as well as the view, because the view can exist before its data and the
  // code below asks for row 0. Each poll stores the found view in list, so it is still held after
  // the wait.
  ASSERT_TRUE(world.driver.runUntil([&] {
    list = world.driver.findAs<SystemSetListPopuoView>("SystemSetListPopuoView");
    return list && list->list() && !list->list()->listPanel->data().empty();
  }, 600, 10));
  EXPECT_TRUE(list->missingControls().empty());
  world.driver.runFrames(30);
  shoot("dorvane-settings-list.png");

  auto avatarRow = std::dynamic_pointer_cast<SystemSetListItemClass>(list->list()->listPanel->rendererFor(0));
  // Row 0 must carry sid 1 before it is tapped; a reordered list then fails here and not later at
  // the missing chooser.
  ASSERT_TRUE(avatarRow && avatarRow->sid() == 1);
  avatarRow->tapRow();
  std::shared_ptr<HeadListPopuoView> chooser;
  ASSERT_TRUE(world.driver.runUntil([&] {
    chooser = world.driver.findAs<HeadListPopuoView>("HeadListPopuoView");
    return chooser && chooser->list();
  }, 600, 10));
  EXPECT_TRUE(chooser->missingControls().empty());
  world.driver.runFrames(30);
  shoot("dorvane-avatar-chooser.png");
  auto tile = std::dynamic_pointer_cast<HeadListItemClass>(chooser->list()->listPanel->rendererFor(2));
  ASSERT_TRUE(tile);
  // Copied now because the chooser is gone by the time the last check needs it.
  const long long icon = tile->iconId();
  auto& model = AppModelList::getInstance().cdataModel();
  // Guards the wait below: if the tile held the current icon, that wait would succeed at once and
  // prove nothing.
  ASSERT_NE(model.userObject->icon, icon);
  tile->touchEnded(0);
  chooser->confirm();
  ASSERT_TRUE(world.driver.runUntil([&] { return model.userObject->icon == icon; }, 600, 10));
  EXPECT_EQ(world.server.requestCount("updateIcon"), 1u);
  // The model can change before the chooser closes, so its removal is waited for separately before
  // the next view is asked for.
  ASSERT_TRUE(world.driver.runUntil([&] { return world.driver.find("HeadListPopuoView") == nullptr; }, 120, 5));

  // From here the views are opened by name through the signals, with no tap on a list row.
  GameSignals::settingViewSignal.dispatch(Payload::named("armed_equip_scenes_view"));
  ASSERT_TRUE(world.driver.runUntil([&] {
    auto book = world.driver.findAs<ArmedEquipListPopuoView>("ArmedEquipListPopuoView");
    return book && !book->boxes().empty();
  }, 600, 10));
  world.driver.runFrames(30);
  shoot("dorvane-handbook.png");

  GameSignals::settingViewSignal.dispatch(Payload::named("help_scenes_view"));
  ASSERT_TRUE(world.driver.runUntil([&] { return world.driver.find("HelpListPopuoView") != nullptr; }, 600, 10));
  world.driver.runFrames(30);
  shoot("dorvane-help.png");

  GameSignals::popupViewSignal.dispatch(Payload::named("popup_star_view"));
  std::shared_ptr<StarCardPopuoView> star;
  // The count text is part of the condition because it is dereferenced right after the wait.
  ASSERT_TRUE(world.driver.runUntil([&] {
    star = world.driver.findAs<StarCardPopuoView>("StarCardPopuoView");
    return star && star->numText();
  }, 600, 10));
  world.driver.runFrames(30);
  EXPECT_EQ(star->numText()->text(), std::to_string(star->owned()));
  // The path is resolved from the star card itself, so the text checked belongs to this popup.
  auto time = std::dynamic_pointer_cast<TText>(engine::TestDriver::findIn(star, "starCard_panel/time_txt"));
  ASSERT_TRUE(time);
  EXPECT_EQ(time->text(), StarCardPopuoView::kPeriod);
  shoot("dorvane-star-card.png");
  star->delPanel();

  // Back in the hall, the status bar shows the new head.
  BottomManager::getInstance().touchFun("main_btn");
  ASSERT_TRUE(world.driver.runUntil([&] { return world.driver.find("UserInfoView") != nullptr; }, 600, 10));
  // Read once more after the other views have come and gone: anything that put the old icon back
  // in the model would fail here.
  EXPECT_EQ(model.userObject->icon, icon);
}

}  // namespace
}  // namespace dorvane
