#pragma once
// The host that a feature scene builds for a sub-view whose screen comes later: an empty host
// under the view's class name, carrying the view's arguments (the close callback under "close"),
// and counting the calls the scene makes on the view, so the scene's side of the contract holds
// before the view exists.

#include <string>

#include "application/view/ui/components/FeatureSubView.h"

namespace dorvane {

class SubViewHost : public FeatureSubView {
 public:
  SubViewHost(std::string className, std::string name, std::weak_ptr<BaseMediator> host, Payload args);

  void initCommon() override { ++initCommons_; }
  void initLevel() override { ++initLevels_; }
  // Runs the close callback the scene handed over, as the view would.
  void close() override;
  void delPanel() override;
  std::string shortName() const override;

  // Writes the class name across the host at that height, so a screen shows which view it holds.
  void showLabel(float y);
  // The label, when the view is a stand-in; a real view draws itself.
  static void labelIfHost(const FeatureSubViewPtr& view, float y);

  // The registry name: package path and class name joined by dots.
  const std::string& className() const { return className_; }
  int initCommonCount() const { return initCommons_; }
  int initLevelCount() const { return initLevels_; }
  int delPanelCount() const { return delPanels_; }

 private:
  std::string className_;
  int initCommons_ = 0;
  int initLevels_ = 0;
  int delPanels_ = 0;
};

}  // namespace dorvane
