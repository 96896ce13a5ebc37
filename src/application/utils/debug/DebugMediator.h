#pragma once
// The debug console on the overlay: a toggle button in the top right corner and a panel of log
// lines with a statement line (DebugStatement: open a screen by name, start a fight). It listens
// to the debug signal from construction; until onRegister builds the button and the panel, every
// request is ignored.

#include <memory>

#include "application/event/Payload.h"
#include "application/utils/debug/DebugCallBtn.h"
#include "application/utils/debug/DebugMainUI.h"
#include "engine/display/Sprite.h"
#include "engine/signal/Connection.h"

namespace dorvane {

class DebugMediator {
 public:
  explicit DebugMediator(std::weak_ptr<engine::Sprite> host);
  ~DebugMediator();
  DebugMediator(const DebugMediator&) = delete;
  DebugMediator& operator=(const DebugMediator&) = delete;

  std::shared_ptr<engine::Sprite> host() const { return host_.lock(); }

  void onRegister();
  void showOrHideDebugMainUI();
  // The panel off the stage and the button gone; the listener stays.
  void onRemove();

  const DebugMainUIPtr& mainUI() const { return mainUI_; }
  DebugCallBtn* callBtn() const { return callBtn_.get(); }

 private:
  void onDebug(const Payload& payload);

  std::weak_ptr<engine::Sprite> host_;
  std::unique_ptr<DebugCallBtn> callBtn_;
  DebugMainUIPtr mainUI_;
  engine::Connection signal_;
};

}  // namespace dorvane
