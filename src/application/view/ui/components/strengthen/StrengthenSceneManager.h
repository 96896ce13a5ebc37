#pragma once
// The strengthening scene: loads per request. The hero and equipment strengthening views, the
// material list and the breakthrough view replace each other; the open payload is the first.

#include <optional>
#include <string>

#include "application/view/ui/components/FeatureSceneManager.h"

namespace dorvane {

class StrengthenSceneManager : public FeatureSceneManager {
 public:
  StrengthenSceneManager(std::string name, std::weak_ptr<BaseMediator> host,
                         std::optional<Payload> data = std::nullopt);

  void loadTextureComplete() override;

 private:
  void switchView(const Payload& p);

  std::optional<Payload> sobj_;
};

}  // namespace dorvane
