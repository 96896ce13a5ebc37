#pragma once
// The cumulative sign-in calendar: the days of the sign-in table in table order, the state the
// server gives each ("awardLogin" of the reply update), the count of claimable days the hall's
// badge reads, and the claim request. Everything belongs to the signed-in player and is forgotten
// at logout.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "application/model/LogoutReset.h"
#include "application/vo/object/SigninObject.h"
#include "engine/data/XmlDocument.h"

namespace dorvane {

class SigninProxy {
 public:
  using json = nlohmann::json;
  using XmlPtr = std::shared_ptr<const engine::XmlDocument>;

  static SigninProxy& getInstance();
  SigninProxy(const SigninProxy&) = delete;
  SigninProxy& operator=(const SigninProxy&) = delete;

  // Days in state 1, kept equal to that count by every change of a state.
  int signinLeng = 0;
  // The refresh of the popup that opened last; the claim runs it after a success.
  std::function<void()> returnFun;
  // Who set returnFun, so a closing popup clears only its own.
  const void* returnOwner = nullptr;

  // One day per "awardLogin" row, state 0; a table without rows keeps the old days.
  void setSigninList(const XmlPtr& xml);
  // The codes of "1,2,0,…", the i-th for the i-th day; days past the last code get 0.
  void setSigninState(const json& codes);
  // The days not claimed, in table order.
  const std::vector<SigninPtr>& getSigninList();
  const std::vector<SigninPtr>& days();
  // The day of that login day is claimed.
  void changeState(int dayNum);
  // "getCheckLogin" for the day; on success changeState(dayNum), then returnFun.
  void sendSigninAward(int dayNum, std::function<void()> done = nullptr);

  // Logout: every day back to 0, no count, no refresh.
  void dispose();

  // Points the reply update's "awardLogin" at this proxy; called once at start.
  void connectUpdateHooks();

 private:
  SigninProxy() = default;
  void takeKept();
  void recount();

  std::vector<SigninPtr> days_;
  std::map<int, SigninPtr> byDay_;
  std::vector<SigninPtr> open_;
  LogoutReset logoutReset_{*this};
};

}  // namespace dorvane
