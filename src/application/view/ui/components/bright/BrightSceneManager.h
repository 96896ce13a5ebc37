#pragma once
// The story map scene: the map scroller under everything, the heads-up panel on it once the
// current map's background is laid out, and the stage, sweep and fame-reward popups in one
// overlay slot. The plot-dialogue switch hands the point to the guide layer.

#include <memory>
#include <optional>
#include <string>

#include "application/view/ui/components/FeatureSceneManager.h"
#include "application/view/ui/components/bright/TolltageListPopuoView.h"

namespace dorvane {

class BrightSceneManager : public FeatureSceneManager {
 public:
  BrightSceneManager(std::string name, std::weak_ptr<BaseMediator> host, std::optional<Payload> data = std::nullopt);

  void loadTextureComplete() override;
  void delPanel() override;
  // Closes the popup in the overlay slot, while it shows.
  void delShowView() { closeOverlay(); }
  // The plot-dialogue switch: false hands the point to the guide layer's plot dialogue.
  void visibleBottom(bool value, int pointId);

  int pointId() const;
  const std::shared_ptr<TolltageListPopuoView>& tolltageView() const { return tolltageView_; }

 private:
  void start();
  void showFirstMap();
  void switchView(const Payload& p);
  void showBottomMenu();

  std::optional<Payload> sobj_;
  std::shared_ptr<TolltageListPopuoView> tolltageView_;
};

}  // namespace dorvane
