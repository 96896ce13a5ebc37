#pragma once
// The athletics scene: a hub and eight lists (free fights, rank fights with their ranking and
// reports, escorts, robbing, acceptance and escort reports), one at a time. Its return control
// leads from each list to the one it was reached from, and from the hub to the main hall.

#include <optional>
#include <string>

#include "application/view/ui/components/FeatureSceneManager.h"
#include "system/utils/tcontrol/TButton.h"

namespace dorvane {

class AthleticsSceneManager : public FeatureSceneManager {
 public:
  AthleticsSceneManager(std::string name, std::weak_ptr<BaseMediator> host, std::optional<Payload> data = std::nullopt);

  void loadTextureComplete() override;
  void delPanel() override;
  // Puts the side controls on top and wires the return control.
  void initCommon();
  // What a tap on the return control does.
  void returnBack();

  const std::string& viewName() const { return viewName_; }
  const TButtonPtr& returnButton() const { return return2_btn_; }

 private:
  void switchView(const Payload& p);

  json gotoData_;
  std::string viewName_ = "AthleticsNavigateView";
  TButtonPtr return2_btn_;
  engine::Connection returnTap_;
};

}  // namespace dorvane
