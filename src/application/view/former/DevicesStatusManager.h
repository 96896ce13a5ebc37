#pragma once
// Holds the device listeners of the pre-game layer: the back key (the exit prompt, or the
// channel's own exit), activation and deactivation (sound off in the background and back from the
// saved settings on return; DownJoy paused and resumed), and the reachability monitor, whose
// changes only go to the trace output. It shows nothing.

#include <memory>

#include "engine/display/Sprite.h"
#include "engine/signal/Connection.h"

namespace dorvane {

class DevicesStatusManager : public engine::Sprite {
 public:
  static constexpr const char* EXIT_TEXT = "你确定要退出游戏吗？";

  static std::shared_ptr<DevicesStatusManager> create();
  DevicesStatusManager();

  // Shows the exit prompt; its confirmation ends the process.
  void exitGameFun();

  void backKey();
  void activate();
  void deactivate();

 private:
  void addedToStage();
  static void closeGame();

  engine::Connection added_;
  engine::Connection back_;
  engine::Connection activate_;
  engine::Connection deactivate_;
  engine::Connection network_;
};

}  // namespace dorvane
