#pragma once
// The error prompt: the error table's text of an id in a one-button box. Its OK runs the given
// function; without one, the token error 990 logs out and returns to the login screen. A fight
// that is loading is called off at once, whatever the box's button does (its return function runs
// and the loading cloud goes): nothing will come to part the clouds.

#include <functional>

namespace dorvane {

class ErrorController {
 public:
  // The id of the log-out list: the server no longer accepts the login token.
  static constexpr int kLogoutId = 990;

  ErrorController() = delete;

  // Ids above this one without a row in the error table show "请求失败（id）".
  static constexpr int kUnlistedFrom = 1000;

  // Nothing (and false) for an id of 0 or less, or one up to 1000 without a row in the error
  // table.
  static bool show(int eid, std::function<void()> okFun = nullptr);

  // The fight being loaded will not come: the fight-loading flag and its error hook are cleared,
  // the player goes back to where the fight was started from, and the clouds part. Nothing when
  // no fight is loading.
  static void callOffLoadingFight();
};

}  // namespace dorvane
