#pragma once
// The layer stack root. The fifteen layers and their managers come with the layer stack work;
// for now init marks the stack as built and initMain requests the login screen.

#include <memory>

#include "engine/display/Sprite.h"

namespace dorvane {

class ApplicationMediator : public engine::Sprite {
 public:
  static std::shared_ptr<ApplicationMediator> create();

  // Builds the layers and becomes the configuration's appView.
  void init();
  // Reads the saved switches and opens the login screen.
  void initMain();
  bool inited() const { return inited_; }

 private:
  bool inited_ = false;
};

}  // namespace dorvane
