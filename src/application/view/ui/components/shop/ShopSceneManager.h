#pragma once
// The shop scene: loads per request. The shop list, the goods lists, the draw and the limited
// offers replace each other; the goods selection and the award preview, asked for on a second
// signal, show above them and close themselves.

#include <optional>
#include <string>

#include "application/view/ui/components/FeatureSceneManager.h"

namespace dorvane {

class ShopSceneManager : public FeatureSceneManager {
 public:
  ShopSceneManager(std::string name, std::weak_ptr<BaseMediator> host, std::optional<Payload> data = std::nullopt);

  void loadTextureComplete() override;

 private:
  void switchView(const Payload& p);

  std::optional<Payload> sobj_;
};

}  // namespace dorvane
