#pragma once
// The growth fund scene: loads per request; one view, the fund list.

#include <optional>
#include <string>

#include "application/view/ui/components/FeatureSceneManager.h"

namespace dorvane {

class FundSceneManager : public FeatureSceneManager {
 public:
  FundSceneManager(std::string name, std::weak_ptr<BaseMediator> host, std::optional<Payload> data = std::nullopt);

  void loadTextureComplete() override;

 private:
  void switchView(const Payload& p);

  std::optional<Payload> sobj_;
};

}  // namespace dorvane
