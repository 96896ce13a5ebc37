#pragma once
// The settings scene: full views replace each other; the avatar and help-text views are overlays
// over a dimming quad, and a second overlay closes the first. Each name adds its textures and
// loads the group again; the remembered name is shown after the load.

#include <memory>
#include <optional>
#include <string>

#include "application/view/BaseMediator.h"
#include "engine/display/Quad.h"

namespace dorvane {

class SettingSceneManager : public BaseMediator {
 public:
  SettingSceneManager(std::string name, std::weak_ptr<BaseMediator> host, std::optional<Payload> data = std::nullopt);

  void loadTextureComplete() override;
  void delPanel() override;
  // Closes the overlay on display, with its dimming quad.
  void delShowView();

  const std::string& viewClass() const { return viewClass_; }
  const std::string& overlayClass() const { return overlayClass_; }
  const BaseMediatorPtr& showView() const { return showView_; }
  int dimCount() const;
  const GameAssetManager::TextureListPtr& textureGroup() const { return loadIDArr; }

 private:
  void switchView(const Payload& p);
  void addTexture(const std::string& name);
  void showFull(const std::string& className);
  void showOverlay(const std::string& className);
  BaseMediatorPtr hostFor(const std::string& className, std::optional<Payload> data = std::nullopt);

  std::string bgName_ = "loginBg";
  std::optional<Payload> sobj_;
  BaseMediatorPtr showView_;
  std::shared_ptr<engine::Quad> dim_;
  std::string viewClass_;
  std::string overlayClass_;
  engine::Connection signalConn_;
  engine::Connection addedConn_;
};

}  // namespace dorvane
