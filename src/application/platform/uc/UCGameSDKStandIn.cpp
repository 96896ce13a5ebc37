/*
 * Logs each SDK call and answers some of them through a queue instead of at once. An answered call
 * such as login records itself, then answer() looks up the type in answerCodes and fire() appends
 * it to pending_. The frame poll runs deliver(), which hands the queued entries to callback_ in
 * the order they were fired.
 */
#include "application/platform/uc/UCGameSDKStandIn.h"

#include "engine/time/Time.h"

namespace dorvane {

using json = nlohmann::json;

UCGameSDKStandIn::UCGameSDKStandIn() {
  // The slot captures this, so it stays tied to this one object and not to a copy of it.
  poll_ = engine::Time::getInstance().pollSignal.add([this](double) { deliver(); });
}

std::size_t UCGameSDKStandIn::count(const std::string& name) const {
  std::size_t n = 0;
  for (const Call& c : calls_) n += c.name == name ? 1 : 0;
  return n;
}

// The code is fixed when the entry is queued: changing answerCodes after login() leaves the
// waiting "Login" answer as it was.
void UCGameSDKStandIn::fire(const std::string& callbackType, int code, json data) {
  pending_.push_back({callbackType, code, std::move(data)});
}

void UCGameSDKStandIn::deliver() {
  // The queue is swapped out before any callback runs, because a callback may call back into the
  // SDK and append to pending_, which would break a loop over it. An "InitSDK" callback that calls
  // login() thus leaves its "Login" answer for the next deliver(). With no callback set, the taken
  // entries are dropped.
  std::vector<Pending> due;
  due.swap(pending_);
  for (const Pending& p : due)
    if (callback_) callback_(p.type, p.code, p.data);
}

void UCGameSDKStandIn::setLogLevel(int level) { record("setLogLevel", {level}); }
void UCGameSDKStandIn::setOrientation(int orientation) { record("setOrientation", {orientation}); }
void UCGameSDKStandIn::setLoginUISwitch(int value) { record("setLoginUISwitch", {value}); }

void UCGameSDKStandIn::initSDK(bool debug, int logLevel, int gameId, int cpId, int serverId,
                               const std::string& serverName, bool enablePayHistory, bool enableLogout) {
  record("initSDK", {debug, logLevel, gameId, cpId, serverId, serverName, enablePayHistory, enableLogout});
  answer("InitSDK");
}

void UCGameSDKStandIn::login(bool enableGameAccount, const std::string& gameAccountTitle, const json& options) {
  record("login", {enableGameAccount, gameAccountTitle, options});
  answer("Login");
}

// Only recorded: a "Logout" callback comes solely from a call to fire().
void UCGameSDKStandIn::logout() { record("logout", json::array()); }

std::string UCGameSDKStandIn::getSid() {
  record("getSid", json::array());
  return kSid;
}

void UCGameSDKStandIn::exitSDKEx() {
  record("exitSDKEx", json::array());
  answer("ExitSDK");
}

void UCGameSDKStandIn::submitExtendData(const std::string& dataType, const std::string& data) {
  record("submitExtendData", {dataType, data});
}

void UCGameSDKStandIn::pay(bool allowContinuousPay, double amount, int serverId, const std::string& roleId,
                           const std::string& roleName, const std::string& grade, const std::string& customInfo) {
  record("pay", {allowContinuousPay, amount, serverId, roleId, roleName, grade, customInfo});
  answer("Pay", {{"orderId", "uc-standin-order"}, {"orderAmount", amount}, {"payWay", 0}, {"payWayName", "stand-in"}});
}

void UCGameSDKStandIn::createFloatButton() { record("createFloatButton", json::array()); }
void UCGameSDKStandIn::showFloatButton(int x, int y, bool visible) { record("showFloatButton", {x, y, visible}); }
void UCGameSDKStandIn::hideFloatButton() { record("hideFloatButton", json::array()); }
void UCGameSDKStandIn::dealloc() { record("dealloc", json::array()); }

}  // namespace dorvane
