#pragma once
// The backpack scene: loads per request. The list opens on the tab the open payload names; the
// sell screen replaces it, and the sell selection shows above the sell screen.

#include <optional>
#include <string>

#include "application/view/ui/components/FeatureSceneManager.h"

namespace dorvane {

class BackpackSceneManager : public FeatureSceneManager {
 public:
  BackpackSceneManager(std::string name, std::weak_ptr<BaseMediator> host, std::optional<Payload> data = std::nullopt);

  void loadTextureComplete() override;

 private:
  void switchView(const Payload& p);

  std::optional<Payload> sobj_;
};

}  // namespace dorvane
