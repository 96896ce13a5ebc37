/*
 * Runs the level-up show from request to continuation. Both public overloads check the same state
 * and reduce the caller's callback to one stored function; startShow then builds the views, and
 * the summary's callback leads to endShow, which resets the state before handing control on.
 */
#include "application/model/UserUpgradeProxy.h"

#include "application/GameConfig.h"
#include "application/model/TutorialProxy.h"
#include "application/view/ApplicationMediator.h"
#include "application/view/ui/common/upgrade/UserUpgradeAction.h"
#include "application/view/ui/common/upgrade/UserUpgradeInfoView.h"
#include "engine/anim/TweenEngine.h"
#include "engine/display/DisplayTweens.h"

namespace dorvane {

UserUpgradeProxy& UserUpgradeProxy::getInstance() {
  static UserUpgradeProxy instance;
  return instance;
}

void UserUpgradeProxy::showUserUpgradeFun(CompleteFun completeFun) {
  if (!isHadUserUpgrade || isUserUpgradeRun || upgradeLevel <= 0) return;
  startShow(std::move(completeFun));
}

void UserUpgradeProxy::showUserUpgradeFun(CompleteDataFun completeFun, std::any completeData) {
  if (!isHadUserUpgrade || isUserUpgradeRun || upgradeLevel <= 0) return;
  CompleteFun finish;
  if (completeFun)
    finish = [fun = std::move(completeFun), data = std::move(completeData)] { fun(data); };
  startShow(std::move(finish));
}

void UserUpgradeProxy::startShow(CompleteFun finish) {
  finish_ = std::move(finish);
  isUserUpgradeRun = true;
  auto app = GameConfig::getInstance().appView.lock();
  if (!app || !app->actionView) {
    // Nothing to show it in: end at once so that the caller's flow goes on.
    endShow();
    return;
  }
  infoView_ = std::make_shared<UserUpgradeInfoView>([this] { endShow(); });
  infoView_->setAlpha(0);
  app->actionView->addChild(infoView_);
  app->actionView->addChild(std::make_shared<UserUpgradeAction>(upgradeLevel));
  namespace tw = engine::tweens;
  engine::TweenOptions options;
  options.delay = 0.4;
  engine::TweenEngine::getInstance().to(infoView_.get(), 0.3, {tw::to(tw::alpha(infoView_), 1)}, options);
}

void UserUpgradeProxy::endShow() {
  if (infoView_) {
    // The tween was given a raw pointer, and the summary may close within its 0.4 s delay or 0.3 s
    // fade, so it is stopped before the view is released.
    engine::TweenEngine::getInstance().killTweensOf(infoView_.get());
    infoView_->removeFromParent();
    infoView_.reset();
  }
  isHadUserUpgrade = false;
  isUserUpgradeRun = false;
  upgradeLevel = 0;
  // Moved to a local after the flags are reset, so a continuation that requests another show can
  // store its own callback without losing it here.
  CompleteFun finish = std::move(finish_);
  finish_ = nullptr;
  auto run = [finish] {
    if (finish) finish();
  };
  // startTutorial refuses while one runs, yet delayStartNewTutorial removes each id before trying
  // it; calling it now would empty the queue with nothing started.
  if (TutorialProxy::getInstance().isRun) {
    run();
    return;
  }
  TutorialProxy::getInstance().delayStartNewTutorial(0, run);
}

void UserUpgradeProxy::dispose() {
  if (infoView_) {
    engine::TweenEngine::getInstance().killTweensOf(infoView_.get());
    infoView_->delPanel();
    infoView_->removeFromParent();
    infoView_.reset();
  }
  finish_ = nullptr;
  isHadUserUpgrade = false;
  isUserUpgradeRun = false;
  upgradeLevel = 0;
}

}  // namespace dorvane
