#pragma once
// The main hall: background, the drifting particle effect, the player status bar, the banner
// under it, the upper menu under the banner, the bottom bar with the lower menu on it, and the
// chat window (one per hall, brought to the top when asked for again). Closing the hall takes its
// effect off the animation clock and lets go of the banner, which lives on.

#include <memory>
#include <string>

#include "application/view/BaseMediator.h"
#include "application/view/ui/components/mian/CentreDownMenuView.h"
#include "application/view/ui/components/mian/CentreUpMenuView.h"
#include "application/view/ui/components/mian/UserInfoView.h"
#include "engine/anim/IAnimatable.h"
#include "engine/particles/ParticleSystem.h"

namespace dorvane {

class MainSceneManager : public BaseMediator {
 public:
  MainSceneManager(std::string name, std::weak_ptr<BaseMediator> host, std::optional<Payload> data = std::nullopt);

  void loadTextureComplete() override;
  void delPanel() override;

  const std::shared_ptr<engine::ParticleSystem>& effect() const { return particle_; }
  // What advances the effect on the animation clock; null when the hall has no effect.
  const std::shared_ptr<engine::IAnimatable>& effectClock() const { return effectClock_; }
  const BaseMediatorPtr& chatView() const { return chatView_; }
  const UserInfoViewPtr& userInfoView() const { return userInfoView_; }
  const std::shared_ptr<CentreUpMenuView>& centreUpMenuView() const { return centreUpMenuView_; }
  const std::shared_ptr<CentreDownMenuView>& centreDownMenuView() const { return centreDownMenuView_; }
  int chatOpens() const { return chatOpens_; }
  const GameAssetManager::TextureListPtr& textureGroup() const { return loadIDArr; }

 private:
  void switchView(const Payload& p);
  void buildEffect();
  void openChat();
  void showChat();
  BaseMediatorPtr chatWindow();

  std::string bgName_ = "mainBg";
  engine::SpritePtr effectView_;
  std::shared_ptr<engine::ParticleSystem> particle_;
  std::shared_ptr<engine::IAnimatable> effectClock_;
  UserInfoViewPtr userInfoView_;
  std::shared_ptr<CentreUpMenuView> centreUpMenuView_;
  std::shared_ptr<CentreDownMenuView> centreDownMenuView_;
  BaseMediatorPtr chatView_;
  int chatOpens_ = 0;
  engine::Connection signalConn_;
};

}  // namespace dorvane
