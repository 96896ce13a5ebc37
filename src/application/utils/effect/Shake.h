#pragma once
// The battle's screen shake: registered sprites jitter about their rest positions on a 30 ms
// timer and are put back when it ends.

#include <memory>
#include <vector>

#include "engine/display/DisplayObject.h"
#include "engine/signal/Connection.h"
#include "engine/time/Timer.h"

namespace dorvane {

class Shake {
 public:
  static Shake& instance();
  Shake(const Shake&) = delete;
  Shake& operator=(const Shake&) = delete;

  void addItem(const engine::DisplayObjectPtr& sprite);
  // Mode 1 moves x and y, 2 y only, 3 y only dying away in the last third. Ignored while running.
  void start(int mode, double seconds = 2);
  void stop();
  void clear();

  bool runing = false;
  int tickLimit() const { return limit_; }

 private:
  Shake() = default;
  void tick();
  float jitter(float now, float rest);

  struct Item {
    std::weak_ptr<engine::DisplayObject> sprite;
    float restX = 0, restY = 0;
  };
  std::vector<Item> items_;
  bool recorded_ = false;
  std::unique_ptr<engine::Timer> timer_;
  engine::Connection tickConn_;
  int limit_ = 0;
  int ticks_ = 0;
  float spread_ = 0;
  float cap_ = 10;
  int mode_ = 0;
  bool busy_ = false;
};

}  // namespace dorvane
