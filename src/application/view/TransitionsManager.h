#pragma once
// The transitions layer: a full-screen yellow flash.

#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/signal/Connection.h"

namespace dorvane {

class TransitionsManager : public engine::Sprite {
 public:
  TransitionsManager();
  void showView();
  const std::shared_ptr<engine::Quad>& flash() const { return flash_; }

 private:
  std::shared_ptr<engine::Quad> flash_;
  engine::Connection request_;
};

}  // namespace dorvane
