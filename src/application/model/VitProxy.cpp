#include "application/model/VitProxy.h"

#include <cmath>
#include <cstdio>

#include "application/GameConfig.h"
#include "application/controller/result/UserBuyVitController.h"
#include "application/controller/result/UserSelVitController.h"
#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "system/manager/SysTimeEventManager.h"

namespace dorvane {

namespace {

int vitTime() {
  const auto& rules = GameConfig::getInstance().initSystemInfo;
  return rules ? rules->vitTime : 0;
}

}  // namespace

VitProxy& VitProxy::getInstance() {
  static VitProxy instance;
  return instance;
}

VitProxy::~VitProxy() = default;

void VitProxy::initVit(double currRemain) {
  lastRemain_ = static_cast<int>(currRemain);
  ++initCalls_;
  if (currRemain > 0) {
    startWait(std::fabs(vitTime() - currRemain));
  } else {
    endWait(0);
  }
  setUpRefreshTimer();
}

void VitProxy::startWait(double seconds) {
  const int handle = nextHandle_++;
  Wait wait;
  wait.seconds = seconds;
  wait.timer = std::make_unique<engine::Timer>(seconds * 1000.0, 1);
  wait.done = wait.timer->timerCompleteSignal.add([this, handle] { endWait(handle); });
  wait.timer->start();
  waits_[handle] = std::move(wait);
  // An earlier wait leaves the slot but still runs: when it ends it restarts the count too.
  slot_ = handle;
}

double VitProxy::slotWaitSeconds() const {
  auto it = waits_.find(slot_);
  return it == waits_.end() ? 0.0 : it->second.seconds;
}

void VitProxy::endWait(int handle) {
  // The ending wait goes, and so does the one in the slot (which may be a later one).
  if (handle != 0) waits_.erase(handle);
  if (slot_ != 0) waits_.erase(slot_);
  slot_ = 0;
  count_ = 0;
  startCounting();
}

void VitProxy::startCounting() {
  auto& clock = SysTimeEventManager::getInstance();
  // Removed first, so the tick is listed once however often counting restarts.
  clock.delFunction(this);
  clock.addFunction(this, [this](double time) { changeVit(time); });
  counting_ = true;
}

void VitProxy::stopCounting() {
  SysTimeEventManager::getInstance().delFunction(this);
  counting_ = false;
}

void VitProxy::changeVit(double) {
  const auto& user = AppModelList::getInstance().cdataModel().userObject;
  if (!user) return;
  if (user->currVit >= user->vit) {
    stopCounting();
    return;
  }
  const int period = vitTime();
  // Without a period from the rules there is nothing to count towards.
  if (period <= 0) return;
  if (++count_ >= period) {
    ++user->currVit;
    user->setBound();
    count_ = 0;
  }
}

void VitProxy::setUpRefreshTimer() {
  if (refreshSetUp_) return;
  refreshSetUp_ = true;
  const int hour = serverHour(SysTimeEventManager::getInstance().systimeNum);
  nextHour_ = (hour >= 12 && hour < 18) ? 18 : 12;
  // From 20 o'clock on no refresh is asked for the rest of the process.
  if (hour >= 20) return;
  refreshTimer_ = std::make_unique<engine::Timer>(kRefreshPeriodMs);
  refreshTick_ = refreshTimer_->timerSignal.add([this] { checkRefreshHour(); });
  refreshTimer_->start();
}

void VitProxy::checkRefreshHour() {
  if (refreshDone_) return;
  const int hour = serverHour(SysTimeEventManager::getInstance().systimeNum);
  if (hour == 12 && nextHour_ == 12) {
    nextHour_ = 18;
    sendSeLVit();
  } else if (hour == 18 && nextHour_ == 18) {
    nextHour_ = 12;
    refreshDone_ = true;
    refreshTimer_->stop();
    sendSeLVit();
  }
}

int VitProxy::serverHour(double seconds) const {
  const auto local = static_cast<std::int64_t>(std::floor(seconds)) + zoneOffsetSeconds;
  const std::int64_t day = 86400;
  const std::int64_t inDay = ((local % day) + day) % day;
  return static_cast<int>(inDay / 3600);
}

void VitProxy::sendSeLVit() {
  ++refreshCalls_;
  // Nobody is signed in (the login screen after a logout): the server would refuse the token and
  // send the player to the login screen for nothing.
  if (GameConfig::getInstance().tid.empty()) {
    std::fprintf(stderr, "[vit] no player signed in; the stamina refresh was not asked for\n");
    return;
  }
  std::make_shared<UserSelVitController>()->start();
}

void VitProxy::sendBuyVit() {
  ++buyCalls_;
  std::make_shared<UserBuyVitController>()->start();
}

void VitProxy::clearRefreshTimer() {
  refreshTick_ = engine::Connection();
  refreshTimer_.reset();
  refreshSetUp_ = false;
  refreshDone_ = false;
  nextHour_ = 12;
}

void VitProxy::dispose() {
  waits_.clear();
  slot_ = 0;
  count_ = 0;
  stopCounting();
  lastRemain_ = 0;
}

}  // namespace dorvane
