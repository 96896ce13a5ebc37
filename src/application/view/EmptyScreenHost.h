#pragma once
// The stand-in for a routed class whose screen is not built yet: it carries its registry name
// and the data it was given, and as a scene it is ready at once, so routing to it works. It never
// traps the player: it writes its class name on the screen and has a control that leads away. A
// scene's control opens the main hall (its bar may be hidden, as the fight's is); any other
// stand-in's (a popup, a window, a sub-view) closes it: the "close" function of its data when the
// host gave one, else the host closes it.

#include <string>

#include "application/view/BaseMediator.h"

namespace dorvane {

class EmptyScreenHost : public BaseMediator {
 public:
  EmptyScreenHost(std::string className, bool isScene, std::string name, std::weak_ptr<BaseMediator> host,
                  std::optional<Payload> data);

  const std::string& className() const { return className_; }
  // The class name without its package: what the stand-in writes on the screen.
  std::string shortName() const;
  bool isScene() const { return isScene_; }
  int delPanelCount() const { return delPanels_; }
  void delPanel() override;
  // What the close control does.
  void close();

  static constexpr const char* kLabelName = "standInLabel";
  static constexpr const char* kCloseName = "standInClose_btn";

 private:
  void buildLook();

  std::string className_;
  bool isScene_;
  int delPanels_ = 0;
  engine::Connection closeTap_;
};

}  // namespace dorvane
