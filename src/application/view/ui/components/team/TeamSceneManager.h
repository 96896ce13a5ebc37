#pragma once
// The line-up scene: loads its textures first, then shows the line-up list with the line that
// the open payload names in focus; the hero and equipment choosers replace it. It keeps the
// screen the player came from, so its way back leads there.

#include <optional>
#include <string>

#include "application/view/ui/components/FeatureSceneManager.h"

namespace dorvane {

class TeamSceneManager : public FeatureSceneManager {
 public:
  TeamSceneManager(std::string name, std::weak_ptr<BaseMediator> host, std::optional<Payload> data = std::nullopt);

  void loadTextureComplete() override;
  // The return control: from the list to the screen the player came from (else the main hall),
  // from a chooser back to the list.
  void goBack();
  void delPanel() override;

  int backIndex() const { return backIndex_; }
  const std::string& backName() const { return backName_; }
  const std::string& viewName() const { return viewName_; }

 private:
  void switchView(const Payload& p);

  int backIndex_ = 0;
  std::string backName_;
  std::optional<json> backData_;
  std::string viewName_;
  bool left_ = false;
};

}  // namespace dorvane
