#pragma once
// The activity hall: a tab bar of the listed activities, a separator under it, and one panel
// per activity below, placed in the space between the tabs and the bottom bar.

#include <optional>
#include <string>

#include "application/view/ui/components/FeatureSceneManager.h"
#include "engine/display/Image.h"

namespace dorvane {

class ActivitySceneManager : public FeatureSceneManager {
 public:
  struct Placement {
    double separatorY;
    double panelY;
  };

  ActivitySceneManager(std::string name, std::weak_ptr<BaseMediator> host, std::optional<Payload> data = std::nullopt);

  void loadTextureComplete() override;

  // Where the separator and a panel go: centred in the room left under the tabs when there is
  // room, the level activity always right under the tabs.
  static Placement place(double lenH, double tabHeight, double panelHeight, double separatorY, bool levelPanel);

  double lenH() const { return lenH_; }
  const FeatureSubViewPtr& tabBar() const { return activityView_; }
  const engine::DisplayObjectPtr& separator() const { return bian_Image_; }
  // The panel on display, or null.
  FeatureSubViewPtr panel() const { return view(); }

 private:
  void switchView(const Payload& p);
  void buildTabs();
  void showPanel();

  std::optional<Payload> sobj_;
  double lenH_ = 0;
  FeatureSubViewPtr activityView_;
  engine::DisplayObjectPtr bian_Image_;
};

}  // namespace dorvane
