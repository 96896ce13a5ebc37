#pragma once
// The host that a feature scene builds for a sub-view whose screen comes later: an empty host
// under the view's class name, carrying the view's arguments (the close callback under "close"),
// and counting the calls the scene makes on the view, so the scene's side of the contract holds
// before the view exists.

#include <string>

#include "application/view/EmptyScreenHost.h"

namespace dorvane {

class SubViewHost : public EmptyScreenHost {
 public:
  SubViewHost(std::string className, std::string name, std::weak_ptr<BaseMediator> host, Payload args);

  // The view wires its side controls.
  void initCommon() { ++initCommons_; }
  // The level activity fits its list to the space above the bottom bar.
  void initLevel() { ++initLevels_; }
  // Runs the close callback the scene handed over, as the view would.
  void close() const;
  // Writes the class name across the host at that height, so a screen shows which view it holds.
  void showLabel(float y);

  // The short class name.
  std::string shortName() const;
  const Payload& args() const { return *getData; }
  int initCommonCount() const { return initCommons_; }
  int initLevelCount() const { return initLevels_; }

 private:
  int initCommons_ = 0;
  int initLevels_ = 0;
};

}  // namespace dorvane
