#pragma once
// The debug console's mediator. The console comes with the debug console work; for now the
// mediator keeps its host sprite.

#include <memory>

#include "engine/display/Sprite.h"

namespace dorvane {

class DebugMediator {
 public:
  explicit DebugMediator(std::weak_ptr<engine::Sprite> host) : host_(std::move(host)) {}
  std::shared_ptr<engine::Sprite> host() const { return host_.lock(); }

 private:
  std::weak_ptr<engine::Sprite> host_;
};

}  // namespace dorvane
