#pragma once
// The bandits scene: the bandit list or the bandit just met; after every request the view on
// display wires its side controls again.

#include <optional>
#include <string>

#include "application/view/ui/components/FeatureSceneManager.h"

namespace dorvane {

class BanditsSceneManager : public FeatureSceneManager {
 public:
  BanditsSceneManager(std::string name, std::weak_ptr<BaseMediator> host, std::optional<Payload> data = std::nullopt);

  void loadTextureComplete() override;

 private:
  void switchView(const Payload& p);
};

}  // namespace dorvane
