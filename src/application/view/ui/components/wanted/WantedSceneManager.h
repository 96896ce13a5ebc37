#pragma once
// The wanted monsters scene: the poster of all wanted monsters, and the step view of one hunt,
// whose step backgrounds are gathered from their image ids before the view is built. The step
// view sets the bottom bar's return screen, so the line-up and the shop lead back to the hunt.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "application/view/ui/components/FeatureSceneManager.h"
#include "engine/display/Texture.h"

namespace dorvane {

class WantedSceneManager : public FeatureSceneManager {
 public:
  using TextureList = std::vector<std::shared_ptr<engine::Texture>>;
  using TextureListPtr = std::shared_ptr<TextureList>;

  WantedSceneManager(std::string name, std::weak_ptr<BaseMediator> host, std::optional<Payload> data = std::nullopt);

  void loadTextureComplete() override;

  // The one list of step textures, handed to each step view and emptied by the next step.
  const TextureListPtr& textureArr() const { return textureArr_; }

 private:
  void switchView(const Payload& p);
  void showStep(const Payload& p);
  void resolveStep(Payload data, std::size_t index, unsigned request);
  void openStep(const Payload& data);

  std::vector<long long> pathArr_;
  TextureListPtr textureArr_ = std::make_shared<TextureList>();
  std::optional<Payload> sobjData_;
  unsigned stepRequest_ = 0;
};

}  // namespace dorvane
