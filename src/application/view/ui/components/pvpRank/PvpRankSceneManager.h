#pragma once
// The rank arena scene: opens on the sub-view the open payload names, else on the arena's
// first page.

#include <optional>
#include <string>

#include "application/view/ui/components/FeatureSceneManager.h"

namespace dorvane {

class PvpRankSceneManager : public FeatureSceneManager {
 public:
  PvpRankSceneManager(std::string name, std::weak_ptr<BaseMediator> host, std::optional<Payload> data = std::nullopt);

  void loadTextureComplete() override;
  void delPanel() override;

 private:
  void switchView(const Payload& p);

  json gotoData_;
};

}  // namespace dorvane
