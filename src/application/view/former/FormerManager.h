#pragma once
// The pre-game layer, on the overlay above the GPU display list for the whole run. When it reaches
// the stage it runs the opening (on UC builds once the channel SDK is ready): the game's logo,
// faded out after two seconds, then on DownJoy and Baidu builds the channel's own logo; the end of
// the opening raises openingEndSignal once, which starts the start-up pipeline. It also holds the
// busy spinner, the device listeners and, until the layer stack exists, the prompts of the start.
// It takes no touches, except while such a prompt is on show.

#include <memory>

#include "engine/display/Sprite.h"
#include "engine/signal/Connection.h"

namespace dorvane {

class BaiDuLogo;
class DevicesStatusManager;
class DownJoyLogo;
class LoadingManager;
class LogoUi;
class StartupPromptView;

class FormerManager : public engine::Sprite {
 public:
  // The opening logo waits this long, then fades for kFadeSeconds.
  static constexpr double kHoldSeconds = 2.0;
  static constexpr double kFadeSeconds = 0.5;

  static std::shared_ptr<FormerManager> create();
  FormerManager();

  bool openingStarted() const { return openingStarted_; }
  bool openingEnded() const { return ended_; }

  const std::shared_ptr<DevicesStatusManager>& devicesStatus() const { return devices_; }
  const std::shared_ptr<LoadingManager>& loadingManager() const { return loading_; }
  const std::shared_ptr<LogoUi>& logo() const { return logo_; }
  const std::shared_ptr<DownJoyLogo>& downJoyLogo() const { return downJoyLogo_; }
  const std::shared_ptr<BaiDuLogo>& baiDuLogo() const { return baiDuLogo_; }
  const std::shared_ptr<StartupPromptView>& startupPrompts() const { return prompts_; }

 private:
  void addedToStage();
  void startOpening();
  void openingFaded();

  std::shared_ptr<DevicesStatusManager> devices_;
  std::shared_ptr<LoadingManager> loading_;
  std::shared_ptr<LogoUi> logo_;
  std::shared_ptr<DownJoyLogo> downJoyLogo_;
  std::shared_ptr<BaiDuLogo> baiDuLogo_;
  std::shared_ptr<StartupPromptView> prompts_;
  bool added_ = false;
  bool openingStarted_ = false;
  bool ended_ = false;
  engine::Connection addedListener_;
  engine::Connection endListener_;
};

}  // namespace dorvane
