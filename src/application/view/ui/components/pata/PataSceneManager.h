#pragma once
// The climbing tower scene: one view, the tower at the player's current level.

#include <optional>
#include <string>

#include "application/view/ui/components/FeatureSceneManager.h"

namespace dorvane {

class PataSceneManager : public FeatureSceneManager {
 public:
  PataSceneManager(std::string name, std::weak_ptr<BaseMediator> host, std::optional<Payload> data = std::nullopt);

  void loadTextureComplete() override;

 private:
  void switchView(const Payload& p);
};

}  // namespace dorvane
