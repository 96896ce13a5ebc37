/*
 * Turns the fund configuration text into numbered reward rows and moves each row from not due to
 * due to claimed. The rows are built on first use, since setDate, setFundData, the getter and the
 * claim request all call buildRows first. setDate opens the rows that have come due, and
 * setFundData marks the claimed ones. sendGetFund then chooses between fetching the state and
 * opening the view, using the server day that setDate recorded.
 */
#include "application/model/FundProxy.h"

#include <algorithm>
#include <cmath>

#include "application/GameConfig.h"
#include "application/controller/UpdateController.h"
#include "application/event/GameSignals.h"
#include "application/controller/result/fund/UserFundController.h"
#include "application/controller/result/fund/UserGetFundController.h"
#include "application/model/VitProxy.h"
#include "engine/data/Json.h"
#include "system/manager/SysTimeEventManager.h"

namespace dorvane {

FundProxy& FundProxy::getInstance() {
  static FundProxy instance;
  return instance;
}

void FundProxy::buildRows() {
  if (built_) return;
  const auto& rules = GameConfig::getInstance().initSystemInfo;
  if (!rules) return;  // no server chosen yet: try again at the next use
  // Set before the text is looked at, so an empty configuration also counts as built until
  // rebuildRows.
  built_ = true;
  std::string text = rules->fundConfig;
  if (text.empty()) return;
  if (auto at = text.find("##"); at != std::string::npos) {
    money = engine::asInt(json(text.substr(0, at)), 0);
    text = text.substr(at + 2);
  }
  std::size_t start = 0;
  // Ids start at 1 and follow the text order: after the money prefix, "a#;#b" gives row 1 "a" and
  // row 2 "b", both not due.
  for (int id = 1;; ++id) {
    const std::size_t at = text.find("#;#", start);
    rows_.push_back({id, text.substr(start, at == std::string::npos ? std::string::npos : at - start), -1});
    if (at == std::string::npos) break;
    start = at + 3;
  }
}

// Every row comes back as not due, so setDate and setFundData must run again to restore due and
// claimed states.
void FundProxy::rebuildRows() {
  built_ = false;
  rows_.clear();
  money = 0;
  dayNum = 0;
  buildRows();
}

const std::vector<FundProxy::Row>& FundProxy::getFundListArr() {
  buildRows();
  return rows_;
}

std::int64_t FundProxy::serverDay(double seconds) {
  const auto local = static_cast<std::int64_t>(std::floor(seconds)) + VitProxy::getInstance().zoneOffsetSeconds;
  // Rounds down for negative values too, where plain division would round towards zero: -1 gives
  // day -1, not 0.
  return local >= 0 ? local / 86400 : -((-local + 86399) / 86400);
}

// Counts calendar days, not spans of 24 hours. With an offset of 28800, a purchase at second 57599
// falls on day 0 and a server time of 57600 on day 1, which makes 2.
int FundProxy::daysIncluded(std::int64_t purchaseMs, double serverSeconds, int zoneOffsetSeconds) {
  auto day = [zoneOffsetSeconds](std::int64_t seconds) {
    const std::int64_t local = seconds + zoneOffsetSeconds;
    return local >= 0 ? local / 86400 : -((-local + 86399) / 86400);
  };
  const std::int64_t purchaseSeconds = purchaseMs >= 0 ? purchaseMs / 1000 : -((-purchaseMs + 999) / 1000);
  const std::int64_t span = day(static_cast<std::int64_t>(std::floor(serverSeconds))) - day(purchaseSeconds) + 1;
  return static_cast<int>(std::clamp<std::int64_t>(span, 0, 1 << 20));
}

void FundProxy::setDate(const json& udate) {
  buildRows();
  if (rows_.empty()) return;
  const std::int64_t ms = engine::asInt64(udate, 0);
  if (ms == 0) return;
  purchaseMs_ = ms;
  const double now = SysTimeEventManager::getInstance().systimeNum;
  const int zone = VitProxy::getInstance().zoneOffsetSeconds;
  dayNum = std::min(daysIncluded(*purchaseMs_, now, zone), static_cast<int>(rows_.size()));
  // Raises only rows not yet due, so a claimed row stays claimed when the date arrives again.
  for (int i = 0; i < dayNum; ++i)
    if (rows_[i].state < 0) rows_[i].state = 0;
  recordedDay_ = serverDay(now);
}

void FundProxy::setFundData(const std::string& fundstr) {
  buildRows();
  if (rows_.empty()) return;
  isBuy = true;
  std::size_t start = 0;
  for (std::size_t i = 0; start <= fundstr.size(); ++i) {
    const std::size_t at = fundstr.find(',', start);
    const std::string entry = fundstr.substr(start, at == std::string::npos ? std::string::npos : at - start);
    // "1,0,1" claims rows 1 and 3; other entries leave their row as it is, and entries beyond the
    // last row are ignored.
    if (entry == "1" && i < rows_.size()) rows_[i].state = 1;
    if (at == std::string::npos) break;
    start = at + 1;
  }
}

void FundProxy::sendGetFund() {
  // A new server day calls for a fetch, because another row may have come due.
  if (purchaseMs_ && recordedDay_ && serverDay(SysTimeEventManager::getInstance().systimeNum) != *recordedDay_)
    isTrue = false;
  if (!isTrue) {
    // Set before the request starts, so a second press opens the view instead of fetching again.
    isTrue = true;
    std::make_shared<UserFundController>()->start(Payload().with("flag", 0));
    return;
  }
  GameSignals::scenesViewSignal.dispatch(Payload::named("scenes_fund_view"));
}

void FundProxy::sendGetOneFund(int id, std::function<void()> returnFun) {
  buildRows();
  if (id < 1 || id > static_cast<int>(rows_.size()) || rows_[id - 1].state != 0) return;
  std::function<void()> done = [id, returnFun = std::move(returnFun)] {
    // The rows are looked up again and the size rechecked, because rebuildRows may have replaced
    // them before the reply.
    auto& rows = FundProxy::getInstance().rows_;
    if (id <= static_cast<int>(rows.size())) rows[id - 1].state = 1;
    if (returnFun) returnFun();
  };
  std::make_shared<UserGetFundController>()->start(Payload().with("type", id - 1).withAny("returnFun", std::move(done)));
}

void FundProxy::dispose() {
  // The rows stay, as they come from the server's configuration and not from the player.
  for (auto& row : rows_) row.state = -1;
  isBuy = false;
  isTrue = false;
}

void FundProxy::connectUpdateHooks() {
  auto& owners = UpdateController::getInstance().owners();
  owners.setFundDate = [this](const json& udate) { setDate(udate); };
  owners.setFundData = [this](const std::string& fundstr) { setFundData(fundstr); };
  owners.runFundRechangeFun = [this] {
    // A copy: the screen's completion clears the slot while it runs.
    if (auto f = rechangeFun) f();
  };
}

}  // namespace dorvane
