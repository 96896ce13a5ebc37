#pragma once
// The main hall: background, the drifting particle effect, player bar, upper and lower menus and
// the chat window (one per hall, brought to the top when asked for again). Closing the hall takes
// its effect off the animation clock.

#include <memory>
#include <string>

#include "application/view/BaseMediator.h"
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
  int chatOpens() const { return chatOpens_; }
  const GameAssetManager::TextureListPtr& textureGroup() const { return loadIDArr; }

 private:
  void switchView(const Payload& p);
  void buildEffect();
  BaseMediatorPtr hostFor(const std::string& className);
  void openChat();

  std::string bgName_ = "mainBg";
  engine::SpritePtr effectView_;
  std::shared_ptr<engine::ParticleSystem> particle_;
  std::shared_ptr<engine::IAnimatable> effectClock_;
  BaseMediatorPtr userInfoView_, centreUpMenuView_, centreDownMenuView_;
  BaseMediatorPtr chatView_;
  int chatOpens_ = 0;
  engine::Connection signalConn_;
};

}  // namespace dorvane
