#pragma once
// The shop scene: loads per request. The shop list, the goods lists, the draw and the limited
// offers replace each other; the goods selection and the contents preview, asked for on a second
// signal, show above them and close themselves.

#include <optional>
#include <string>

#include "application/view/ui/components/FeatureSceneManager.h"

namespace dorvane {

class ShopSceneManager : public FeatureSceneManager {
 public:
  ShopSceneManager(std::string name, std::weak_ptr<BaseMediator> host, std::optional<Payload> data = std::nullopt);

  void loadTextureComplete() override;

  // The contents preview shown last; it may have closed itself.
  std::shared_ptr<BaseMediator> preview() const { return preview_.lock(); }

 private:
  void switchView(const Payload& p);
  // The shop list, the draw result and the preview; false for the views still to come.
  bool buildShopView(const std::string& name);

  std::optional<Payload> sobj_;
  std::weak_ptr<BaseMediator> preview_;
};

}  // namespace dorvane
