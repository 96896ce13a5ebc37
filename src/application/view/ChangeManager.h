#pragma once
// The change layer: the cover shown while one scene replaces another. It takes every touch that
// reaches the top of the stack, and stays inert until the server list has first loaded.

#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/signal/Connection.h"

namespace dorvane {

class ChangeManager : public engine::Sprite {
 public:
  ChangeManager();
  void change(bool value);

 private:
  std::shared_ptr<engine::Quad> shield_;
  engine::Connection request_;
};

}  // namespace dorvane
