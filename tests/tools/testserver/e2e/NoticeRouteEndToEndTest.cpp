// The test server's notice route seen by the client: veteran01 in the hall, started in-process
// against the server as a player starts it, and a banner notice posted to /test/notice as a
// person running the client would post it. A process of its own: the bottom bar lives for the
// process and is built for this application's screen.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <httplib.h>

#include "application/GameConfig.h"
#include "application/controller/result/UserAreaController.h"
#include "application/controller/result/UserLoginController.h"
#include "application/event/GameSignals.h"
#include "application/view/ui/components/mian/ActivityManager.h"
#include "application/view/ui/components/notice/NoticeManager.h"
#include "tests/client/hall/HallTestSupport.h"
#include "tests/client/support/LiveClientSupport.h"
#include "tests/client/support/ScreenshotSupport.h"

namespace dorvane {
namespace {

using json = nlohmann::json;

class NoticeRoute : public ::testing::Test {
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

  // Login, server entry and the notice page's enter button, up to the hall's banner.
  bool enterHall(const std::string& name, const std::string& pwd) {
    int loginScreens = 0, serverLists = 0;
    auto seen = GameSignals::scenesViewSignal.add([&](const Payload& p) {
      loginScreens += p.name() == "scenes_login_view";
      serverLists += p.name() == "scenes_area_view";
    });
    entry = testing::startLiveClient(world);
    if (!world.driver.runUntil([&] { return loginScreens > 0; }, 3000, 30)) return false;
    std::make_shared<UserLoginController>()->start(Payload().with("name", name).with("pwd", pwd));
    if (!world.driver.runUntil([&] { return serverLists > 0 && UserAreaController::canEnter(8001); }, 600, 10))
      return false;
    // The area the player taps on the list, whose chat endpoint the chat takes.
    GameConfig::getInstance().areaid = 8001;
    std::make_shared<UserAreaController>()->start(
        Payload().with("accId", GameConfig::getInstance().accId).with("serverId", 8001));
    auto& notice = NoticeManager::getInstance();
    if (!world.driver.runUntil([&] { return notice.isOpen(); }, 600, 10)) return false;
    notice.enterGame();
    return world.driver.runUntil([&] { return world.driver.find("ActivityManager") != nullptr; }, 600, 10);
  }

  int postNotice(const json& body) const {
    httplib::Client c("127.0.0.1", world.server.port());
    c.set_read_timeout(5);
    auto res = c.Post("/test/notice", body.dump(), "application/json");
    return res ? res->status : 0;
  }

  testing::StartupWorld world;
  std::shared_ptr<vollun> entry;
};

TEST_F(NoticeRoute, ABannerNoticeScrollsInTheHall) {
  world.server.setTime(1798000000);
  ASSERT_TRUE(enterHall("veteran01", "secret03")) << "the hall did not open";
  // The chat login's answer is not waited for with the clock standing still (a socket cannot tell
  // that an answer is due), so a loaded machine needs many frames of it.
  ASSERT_TRUE(world.driver.runUntil([&] { return world.server.chat().loggedInCount() == 1; }, 6000, 10))
      << "the client logs in to the chat socket";

  auto& banner = ActivityManager::getInstance();
  ASSERT_EQ(postNotice({{"uId", 80031}, {"type", 8001}, {"text", "测试"}}), 200);
  ASSERT_TRUE(world.driver.runUntil([&] { return banner.label() != nullptr; }, 6000, 10)) << "nothing came";
  EXPECT_NE(banner.label()->text().find("测试"), std::string::npos) << banner.label()->text();
  const float startX = banner.label()->x();
  world.driver.runFrames(20);
  ASSERT_TRUE(banner.label());
  EXPECT_LT(banner.label()->x(), startX) << "the text moves right to left";
  world.driver.runFrames(200);
  const auto shot = dorvane::testing::tempShot("dorvane-hall-notice.png");
  ASSERT_TRUE(world.driver.screenshot(shot.string()));
  if (!std::getenv("DORVANE_KEEP_SHOTS")) std::filesystem::remove(shot);

  // The same path under the game's base address is no route.
  httplib::Client c("127.0.0.1", world.server.port());
  auto res = c.Post("/dorvane/test/notice", json{{"uId", 80031}, {"type", 8001}, {"text", "x"}}.dump(),
                    "application/json");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 404);
}

}  // namespace
}  // namespace dorvane
