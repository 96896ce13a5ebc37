#include "vollun.h"

#include "Game.h"
#include "application/GameConfig.h"
#include "application/model/BrightProxy.h"
#include "application/model/ChatProxy.h"
#include "application/model/DailyLogProxy.h"
#include "application/model/EmailProxy.h"
#include "application/model/FundProxy.h"
#include "application/model/GiftProxy.h"
#include "application/model/OpenServiceProxy.h"
#include "application/model/ShopProxy.h"
#include "application/model/SigninProxy.h"
#include "application/model/TutorialProxy.h"
#include "application/model/fight/FightHooks.h"
#include "application/utils/debug/DebugMediator.h"
#include "application/view/former/FormerManager.h"
#include "application/view/former/OpeningEndLatch.h"
#include "application/view/ui/components/loading/LoadingPopuoView.h"
#include "engine/event/Event.h"
#include "engine/runtime/Application.h"
#include "system/manager/EngineDeviceServices.h"

namespace dorvane {

std::shared_ptr<vollun> vollun::create(engine::Application& app, std::unique_ptr<DeviceServices> device) {
  return std::make_shared<vollun>(app, std::move(device));
}

vollun::vollun(engine::Application& app, std::unique_ptr<DeviceServices> device)
    : app_(app),
      device_(device ? std::move(device) : std::make_unique<EngineDeviceServices>(app)),
      // Listening before the pre-game layer exists, so an opening that ends before the root is
      // created is still seen.
      opening_(std::make_shared<OpeningEndLatch>()) {
  setName("vollun");
  addedListener_ = addEventListenerOnce(engine::Event::ADDED_TO_STAGE, [this](engine::Event&) { start(); });
}

vollun::~vollun() {
  GameConfig& config = GameConfig::getInstance();
  if (config.displayEngine == &app_) config.displayEngine = nullptr;
}

int vollun::systemFromMaker(const std::string& maker) { return maker.find("iOS") != std::string::npos ? 1 : 2; }

void vollun::start() {
  if (started_) return;
  started_ = true;
  setUpDevice();
  buildOverlay();
  GameConfig::getInstance().system = systemFromMaker(device_->osMaker());
  // A reply that carries the area's "tId" opens the chat socket from here on.
  ChatProxy::getInstance().connectUpdateHooks();
  // A reply that updates the player record refreshes the tutorial progress.
  TutorialProxy::getInstance().connectUpdateHooks();
  // Each feature points its own hooks at its proxy.
  BrightProxy::getInstance().connectUpdateHooks();
  ShopProxy::getInstance().connectUpdateHooks();
  EmailProxy::getInstance().connectUpdateHooks();
  SigninProxy::getInstance().connectUpdateHooks();
  GiftProxy::getInstance().connectUpdateHooks();
  FundProxy::getInstance().connectUpdateHooks();
  OpenServiceProxy::getInstance().connectUpdateHooks();
  DailyLogProxy::getInstance().connectUpdateHooks();
  connectFightHooks();
  createRoot();
}

void vollun::setUpDevice() {
  GameConfig& config = GameConfig::getInstance();
  config.loadClientSettings();
  device_->keepAwake(true);
  // The stage is the device's full screen: the window of the chosen size on a desktop.
  config.stageFullWidth = app_.stage()->stageWidth();
  config.stageFullHeight = app_.stage()->stageHeight();
  config.isRequestServer = false;
  device_->setFullScreen(true);
}

void vollun::buildOverlay() {
  loading_ = LoadingPopuoView::create();
  addChild(loading_);
  former_ = FormerManager::create();
  addChild(former_);
  debugHost_ = engine::Sprite::create();
  debugHost_->setName("debugHost");
  addChild(debugHost_);
  debug_ = std::make_unique<DebugMediator>(debugHost_);
  // Developer builds only, and only when asked: shipped clients never show the console.
  if (debugConsoleBuilt() && debugConsoleAsked_) debug_->onRegister();
}

bool vollun::debugConsoleBuilt() {
#ifdef DORVANE_DEBUG_CONSOLE
  return true;
#else
  return false;
#endif
}

void vollun::createRoot() {
  GameConfig::getInstance().displayEngine = &app_;
  game_ = Game::create(opening_);
  app_.stage()->addChild(game_);
}

}  // namespace dorvane
