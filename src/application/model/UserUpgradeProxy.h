#pragma once
// The pending level-up of the player and its show. The player record's level setter marks a
// level-up here; a fight's return, a stage sweep or a bandit fight asks for the show at a calm
// moment. The show puts the summary and the animation into the action layer; closing the summary
// ends it, and then a tutorial queued for the new level may start in place of the caller's
// continuation.

#include <any>
#include <functional>
#include <memory>

#include "application/model/LogoutReset.h"

namespace dorvane {

class UserUpgradeInfoView;

class UserUpgradeProxy {
 public:
  static UserUpgradeProxy& getInstance();
  UserUpgradeProxy(const UserUpgradeProxy&) = delete;
  UserUpgradeProxy& operator=(const UserUpgradeProxy&) = delete;

  using CompleteFun = std::function<void()>;
  using CompleteDataFun = std::function<void(const std::any&)>;

  // A level-up waits to be shown.
  bool isHadUserUpgrade = false;
  // The show is on screen.
  bool isUserUpgradeRun = false;
  // The level reached.
  int upgradeLevel = 0;

  // Shows the pending level-up; does nothing (and calls nothing) unless one is pending, none is
  // running and the level is above 0. The continuation runs when the player has closed the
  // summary, unless a queued tutorial starts instead.
  void showUserUpgradeFun(CompleteFun completeFun = nullptr);
  // The same, with data handed to the continuation.
  void showUserUpgradeFun(CompleteDataFun completeFun, std::any completeData);

  // The summary on screen, or null.
  const std::shared_ptr<UserUpgradeInfoView>& infoView() const { return infoView_; }

  // Logout: a level-up of the leaving player is not shown to the next, and a show on screen goes
  // without running its continuation.
  void dispose();

 private:
  UserUpgradeProxy() = default;
  void startShow(CompleteFun finish);
  void endShow();

  CompleteFun finish_;
  std::shared_ptr<UserUpgradeInfoView> infoView_;
  LogoutReset logoutReset_{*this};
};

}  // namespace dorvane
