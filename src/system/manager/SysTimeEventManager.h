#pragma once
// The server clock: seconds since 1970 as the server sends them. Every reply that carries a time
// sets it; between replies a repeating 1000 ms timer on the engine clock advances it by one and
// calls the per-second functions with the new value. Countdowns, cool-downs and stamina read it instead of
// the device clock.
//
// A function is known by the key it was added with; one key may be listed more than once, and
// delFunction takes out its first listing only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/signal/Connection.h"
#include "engine/time/Timer.h"

namespace dorvane {

class SysTimeEventManager {
 public:
  using Key = const void*;
  using Function = std::function<void(double seconds)>;

  // The first call starts the timer.
  static SysTimeEventManager& getInstance();
  SysTimeEventManager(const SysTimeEventManager&) = delete;
  SysTimeEventManager& operator=(const SysTimeEventManager&) = delete;

  // The server time in seconds; the next tick adds one to whatever is written here.
  double systimeNum = 0;

  void addFunction(Key key, Function fn);
  void delFunction(Key key);
  void delAllFunction();
  // Listings that will be called at the next tick.
  std::size_t numFunctions() const;

  // The clock's date, year-month-day of the local calendar without leading zeros.
  std::string getDateStr() const;

 private:
  SysTimeEventManager();
  struct Slot {
    Key key;
    Function fn;
    bool active = true;
  };
  void tick();
  void compact();

  std::vector<std::shared_ptr<Slot>> slots_;
  int depth_ = 0;
  engine::Timer timer_{1000.0};
  engine::Connection tickListener_;
};

}  // namespace dorvane
