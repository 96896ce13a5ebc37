#pragma once
// The stamina shown between replies. Each reply that carries the player record restarts the count
// (initVit with the seconds already run of the current stamina interval): after the rest of that
// interval, one point every vitTime seconds of the server clock until the maximum. The count is a
// display estimate; the next player record replaces it with the server's value.
//
// It also asks the server to refresh stamina once in the 12 o'clock hour and once in the 18
// o'clock hour of the server's day (at most two requests a process), and starts purchases.

#include <cstdint>
#include <map>
#include <memory>

#include "application/model/LogoutReset.h"
#include "engine/signal/Connection.h"
#include "engine/time/Timer.h"

namespace dorvane {

class VitProxy {
 public:
  // Hours of the server's day read in the server's zone, never the device's.
  static constexpr int kDefaultZoneOffsetSeconds = 8 * 3600;
  static constexpr double kRefreshPeriodMs = 10000.0;

  static VitProxy& getInstance();
  VitProxy(const VitProxy&) = delete;
  VitProxy& operator=(const VitProxy&) = delete;
  ~VitProxy();

  // The server's zone, seconds east of UTC.
  int zoneOffsetSeconds = kDefaultZoneOffsetSeconds;

  // Restarts the count with the player record's currRemain; the first call of the process also
  // sets up the refresh timer.
  void initVit(double currRemain);
  // The per-second tick on the server clock.
  void changeVit(double time = 0);

  // Buys stamina; the caller has shown the price and the player confirmed it.
  void sendBuyVit();
  // Asks the server to refresh stamina.
  void sendSeLVit();

  // Logout: the leaving player's count and waits go; the refresh timer belongs to the process.
  void dispose();

  // The hour of the server's day at a server time.
  int serverHour(double seconds) const;

  // Seconds counted towards the next point.
  int count() const { return count_; }
  // 12 or 18.
  int nextRefreshHour() const { return nextHour_; }
  bool refreshTimerRunning() const { return refreshTimer_ && refreshTimer_->running(); }
  bool counting() const { return counting_; }
  // Waits started and not yet ended or cancelled.
  std::size_t pendingWaits() const { return waits_.size(); }
  // The length in seconds of the wait in the slot; 0 when the slot is empty.
  double slotWaitSeconds() const;

  // What the reply update handed over last, and how often (for tests of the update).
  int lastRemain() const { return lastRemain_; }
  int initCalls() const { return initCalls_; }
  int buyCalls() const { return buyCalls_; }
  // Refreshes the timer has asked for.
  int refreshCalls() const { return refreshCalls_; }

  // Forgets the refresh timer, as a new process would (tests of the refresh hours).
  void clearRefreshTimer();

 private:
  VitProxy() = default;

  void startWait(double seconds);
  void endWait(int handle);
  void startCounting();
  void stopCounting();
  void setUpRefreshTimer();
  void checkRefreshHour();

  struct Wait {
    double seconds = 0;
    std::unique_ptr<engine::Timer> timer;
    engine::Connection done;
  };

  int count_ = 0;
  // The handle of the wait in the slot; 0 when empty. Older waits stay in waits_ and still end.
  int slot_ = 0;
  int nextHandle_ = 1;
  std::map<int, Wait> waits_;
  bool counting_ = false;

  int nextHour_ = 12;
  bool refreshSetUp_ = false;
  bool refreshDone_ = false;
  std::unique_ptr<engine::Timer> refreshTimer_;
  engine::Connection refreshTick_;

  int lastRemain_ = 0;
  int initCalls_ = 0;
  int buyCalls_ = 0;
  int refreshCalls_ = 0;
  LogoutReset logoutReset_{*this};
};

}  // namespace dorvane
