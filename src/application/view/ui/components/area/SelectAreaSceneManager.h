#pragma once
// The server-area scene: the server list and role creation. Each view name adds the textures that
// view needs and loads the group again (names already loaded complete at once); the view named
// by the last payload is shown after the load.

#include <memory>
#include <optional>
#include <string>

#include "application/view/BaseMediator.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"

namespace dorvane {

class SelectAreaSceneManager : public BaseMediator {
 public:
  SelectAreaSceneManager(std::string name, std::weak_ptr<BaseMediator> host,
                         std::optional<Payload> data = std::nullopt);

  void loadTextureComplete() override;
  void delPanel() override;

  const std::string& viewClass() const { return viewClass_; }
  bool hasBackground() const { return bg_ != nullptr; }
  const GameAssetManager::TextureListPtr& textureGroup() const { return loadIDArr; }

 private:
  void switchView(const Payload& p);
  void addTexture(const std::string& name);
  void showView(const std::string& className);
  void putUpBackground();
  void takeDownBackground();
  void clearBgLayer(const std::string& show = "");

  std::string bgName_ = "loginsBg";
  std::optional<Payload> sobj_;
  engine::ImagePtr bg_;
  std::shared_ptr<engine::Quad> dim_;
  std::string viewClass_;
  engine::Connection signalConn_;
  engine::Connection addedConn_;
};

}  // namespace dorvane
