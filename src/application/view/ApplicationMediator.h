#pragma once
// The layer stack: fifteen layers, bottom to top, each with one job. Parts open scenes and popups
// by name and raise the overlay signals; they never build these layers' views themselves.

#include <memory>

#include "application/view/AppBgManager.h"
#include "application/view/AwardManager.h"
#include "application/view/ChangeManager.h"
#include "application/view/GuideManager.h"
#include "application/view/InfoViewManager.h"
#include "application/view/PopupViewManager.h"
#include "application/view/PromptManager.h"
#include "application/view/SceneManager.h"
#include "application/view/TransitionsManager.h"
#include "application/view/TutorialManager.h"
#include "engine/display/Sprite.h"
#include "engine/signal/Connection.h"

namespace dorvane {

class ApplicationMediator : public engine::Sprite {
 public:
  static std::shared_ptr<ApplicationMediator> create();

  // Builds the layers and becomes the configuration's appView.
  void init();
  // Applies the saved switches and opens the login screen.
  void initMain();
  bool inited() const { return inited_; }

  std::shared_ptr<AppBgManager> bgView;
  std::shared_ptr<SceneManager> sceneView;
  std::shared_ptr<PopupViewManager> popView;
  std::shared_ptr<InfoViewManager> infoView;
  std::shared_ptr<AwardManager> awardView;
  std::shared_ptr<GuideManager> guideView;
  std::shared_ptr<TutorialManager> tutorialView;
  engine::SpritePtr actionView;
  engine::SpritePtr loadingView;
  std::shared_ptr<PromptManager> promptView;
  std::shared_ptr<TransitionsManager> transitionsView;
  const engine::SpritePtr& topBand() const { return topBand_; }

 private:
  void buildTopBand(const std::string& name);
  void applySavedSwitches();

  bool inited_ = false;
  engine::SpritePtr topBand_;
  std::shared_ptr<ChangeManager> changeView_;
  engine::Connection top_;
};

}  // namespace dorvane
