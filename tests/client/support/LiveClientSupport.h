#pragma once
// The client started as a player starts it, in-process against the local test server: the
// start-up world holding the whole built application directory with its settings pointed at the
// server, a quiet device, the entry object on the driver's overlay, and the wait for the first
// scene on display.

#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "application/GameConfig.h"
#include "application/controller/result/UserAreaController.h"
#include "application/controller/result/UserLoginController.h"
#include "application/event/GameSignals.h"
#include "application/controller/resources/TableKeeper.h"
#include "application/view/ApplicationMediator.h"
#include "application/view/SceneManager.h"
#include "application/view/ui/components/notice/NoticeManager.h"
#include "engine/data/Json.h"
#include "system/manager/DeviceServices.h"
#include "tests/client/support/ClientTestSupport.h"
#include "tests/client/support/StartupTestSupport.h"
#include "vollun.h"

namespace dorvane::testing {

// What the entry asks of the device, answered without touching the machine's screen or power.
class QuietDevice : public DeviceServices {
 public:
  void keepAwake(bool) override {}
  void setFullScreen(bool) override {}
  std::string osMaker() const override { return "Linux"; }
};

// Readies `world` for a real start-up: a version list with nothing to update, the whole built
// application directory, its client settings (key and version list) pointed at this server, and
// the build's start-up configuration. Tables an earlier start-up left unclaimed are dropped, so
// this start-up reads its own.
inline void prepareLiveStartup(StartupWorld& world) {
  namespace fs = std::filesystem;
  using json = nlohmann::json;
  TableKeeper::getInstance().clear();
  world.server.setFixture("version", {{"packageVersion", "1.0.0"}, {"urlArr", json::object()}});
  fs::copy(builtAppDir(), world.roots.app.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  world.ship("config/client.json", engine::dumpJson(json{{"clientKey", GameConfig::getInstance().CLIENT_KEY},
                                                         {"versionUrl", world.server.versionListUrl()}}));
  world.shipConfig(world.builtConfig());
}

// The entry object on the overlay: being added is what starts the client.
inline std::shared_ptr<vollun> startLiveClient(StartupWorld& world) {
  auto entry = vollun::create(world.driver.app(), std::make_unique<QuietDevice>());
  world.driver.overlay()->addChild(entry);
  return entry;
}

// Whether the application shows a scene (after a start-up, the login scene).
inline bool sceneShown() {
  auto app = GameConfig::getInstance().appView.lock();
  return app && app->sceneView && app->sceneView->baseSprite;
}

// Runs the start-up until the first scene is on display; false when it never comes.
inline bool runUntilSceneShown(StartupWorld& world) { return world.driver.runUntil(sceneShown, 3000, 30); }

// Logs `name` in through the login request, enters `area` and waits for the notice page; false
// when a step never comes.
inline bool loginToNotice(StartupWorld& world, const std::string& name, const std::string& pwd, int area = 8001) {
  int serverLists = 0;
  auto c = GameSignals::scenesViewSignal.add([&](const Payload& p) {
    if (p.name() == "scenes_area_view") ++serverLists;
  });
  std::make_shared<UserLoginController>()->start(Payload().with("name", name).with("pwd", pwd));
  if (!world.driver.runUntil([&] { return serverLists > 0 && UserAreaController::canEnter(area); }, 600, 10))
    return false;
  std::make_shared<UserAreaController>()->start(
      Payload().with("accId", GameConfig::getInstance().accId).with("serverId", area));
  auto& notice = NoticeManager::getInstance();
  return world.driver.runUntil([&] { return notice.isOpen(); }, 600, 10);
}

// Starts the client, waits for the login scene, logs `name` in and enters the game from the notice
// page; `entry` keeps the entry object. True once `inHall` holds (by default: the status bar shows).
template <class InHall>
inline bool enterHallAs(StartupWorld& world, std::shared_ptr<vollun>& entry, const std::string& name,
                        const std::string& pwd, InHall inHall) {
  int loginScreens = 0;
  auto c = GameSignals::scenesViewSignal.add([&](const Payload& p) {
    if (p.name() == "scenes_login_view") ++loginScreens;
  });
  entry = startLiveClient(world);
  if (!world.driver.runUntil([&] { return loginScreens > 0; }, 3000, 30) || !loginToNotice(world, name, pwd))
    return false;
  NoticeManager::getInstance().enterGame();
  return world.driver.runUntil(inHall, 600, 10);
}

inline bool enterHallAs(StartupWorld& world, std::shared_ptr<vollun>& entry, const std::string& name,
                        const std::string& pwd) {
  return enterHallAs(world, entry, name, pwd, [&] { return world.driver.find("UserInfoView") != nullptr; });
}

}  // namespace dorvane::testing
