// The stamina count and the refresh hours, on a clock that steps whole seconds: the waits, the
// per-second tick of the server clock and the 10 s refresh timer all run on it.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>

#include "application/GameConfig.h"
#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "application/model/VitProxy.h"
#include "application/utils/connection/ConnectionQueue.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "engine/time/TimerManager.h"
#include "system/manager/SysTimeEventManager.h"

namespace dorvane {
namespace {

constexpr int kVitTime = 600;

// Midnight of a day in UTC+8, as Unix seconds.
constexpr std::int64_t kServerMidnight = 1700006400 - 8 * 3600;

std::int64_t serverTimeAt(int hour, int minute) { return kServerMidnight + hour * 3600 + minute * 60; }

class VitCount : public ::testing::Test {
 protected:
  void SetUp() override {
    // Created before any wait, so its tick comes first in a frame.
    SysTimeEventManager::getInstance();
    setStep(1.0);
    AppModelList::getInstance().cdataModel().bowOut();
    auto& config = GameConfig::getInstance();
    config.tid.clear();
    auto rules = std::make_shared<SystemObject>();
    rules->vitTime = kVitTime;
    config.initSystemInfo = rules;
    user().vit = 30;
    user().currVit = 10;
    vit().dispose();
    vit().clearRefreshTimer();
  }
  void TearDown() override {
    vit().dispose();
    vit().clearRefreshTimer();
    ConnectionQueue::getInstance().cancelAll();
  }

  static void setStep(double seconds) {
    engine::Time::getInstance().setClock(std::make_unique<engine::FixedStepClock>(seconds));
    engine::TimerManager::getInstance().advance(engine::Time::getInstance().now());
  }
  static VitProxy& vit() { return VitProxy::getInstance(); }
  static UserObject& user() { return *AppModelList::getInstance().cdataModel().userObject; }

  // Runs the clock on; `each` is asked after every step.
  void advance(int steps, const std::function<void(int step)>& each = nullptr) {
    auto& time = engine::Time::getInstance();
    for (int i = 1; i <= steps; ++i) {
      time.beginFrame();
      engine::TimerManager::getInstance().advance(time.now());
      if (each) each(i);
    }
  }
  // The seconds after now at which stamina rises, within `horizon`.
  std::vector<int> pointTimes(int horizon) {
    std::vector<int> out;
    int last = user().currVit;
    advance(horizon, [&](int t) {
      if (user().currVit != last) out.push_back(t);
      last = user().currVit;
    });
    return out;
  }
};

TEST_F(VitCount, TheFirstPointComesAfterTheRestOfTheIntervalAndAFullInterval) {
  struct Case {
    double remain;
    std::vector<int> points;
  };
  const Case cases[] = {
      {100, {1100, 1700}},  // a wait of 500 s, then 600 s per point
      {0, {600, 1200}},     // no wait
      {-5, {600, 1200}},    // no wait either
      {700, {700, 1300}},   // past the interval: a wait of |600 - 700| = 100 s
  };
  for (const auto& c : cases) {
    SetUp();
    vit().initVit(c.remain);
    EXPECT_EQ(pointTimes(1700), c.points) << "currRemain " << c.remain;
    EXPECT_EQ(vit().lastRemain(), static_cast<int>(c.remain));
  }
}

TEST_F(VitCount, AWaitThatLeftTheSlotStillEndsAndRestartsTheCount) {
  // Two calls 10 s apart: the first wait ends at 500 and cancels the second.
  vit().initVit(100);
  advance(10);
  vit().initVit(100);
  EXPECT_EQ(pointTimes(1200), (std::vector<int>{1090}));  // 1100 s after the first call
  EXPECT_EQ(vit().pendingWaits(), 0u);

  // Three calls: the first ends at 500 and cancels the third; the second, no longer in the slot,
  // ends at 510 and sets the count back to 0, so the point comes at 1110.
  SetUp();
  vit().initVit(100);
  advance(10);
  vit().initVit(100);
  advance(10);
  vit().initVit(100);
  EXPECT_EQ(pointTimes(1200), (std::vector<int>{1090}));  // 1110 s after the first call
  EXPECT_EQ(vit().pendingWaits(), 0u);
}

TEST_F(VitCount, CountingStopsAtTheMaximumAndKeepsItsCount) {
  user().currVit = 28;
  vit().initVit(0);
  EXPECT_EQ(pointTimes(1300), (std::vector<int>{600, 1200}));
  EXPECT_EQ(user().currVit, 30);
  EXPECT_FALSE(vit().counting());
  EXPECT_EQ(vit().count(), 0);

  // Stamina reaches the maximum in the middle of an interval: the tick removes itself and the
  // seconds it had counted stay.
  SetUp();
  user().currVit = 28;
  vit().initVit(0);
  advance(640);
  EXPECT_EQ(user().currVit, 29);
  EXPECT_EQ(vit().count(), 40);
  user().currVit = 30;
  advance(5);
  EXPECT_FALSE(vit().counting());
  EXPECT_EQ(vit().count(), 40);
}

TEST_F(VitCount, RestartingTheCountListsTheTickOnce) {
  auto& clock = SysTimeEventManager::getInstance();
  const std::size_t before = clock.numFunctions();
  vit().initVit(0);
  vit().initVit(0);
  vit().initVit(-1);
  EXPECT_EQ(clock.numFunctions(), before + 1);
  vit().dispose();
  EXPECT_EQ(clock.numFunctions(), before);
}

TEST_F(VitCount, ALogoutDropsTheWaitsAndTheCount) {
  vit().initVit(100);
  advance(400);
  vit().dispose();
  EXPECT_EQ(vit().pendingWaits(), 0u);
  EXPECT_EQ(pointTimes(2000), std::vector<int>{});
}

TEST_F(VitCount, ServerHoursAreReadInTheServerZone) {
  EXPECT_EQ(vit().serverHour(static_cast<double>(serverTimeAt(0, 0))), 0);
  EXPECT_EQ(vit().serverHour(static_cast<double>(serverTimeAt(11, 59))), 11);
  EXPECT_EQ(vit().serverHour(static_cast<double>(serverTimeAt(18, 0))), 18);
  // 04:00 UTC is noon in UTC+8, whatever the device's zone.
  EXPECT_EQ(vit().serverHour(1700020800.0), 12);
}

// First player record at a given server time: when the refreshes are asked for.
TEST_F(VitCount, RefreshesAreAskedOnceInTheNoonAndTheEveningHour) {
  struct Case {
    const char* label;
    int hour;
    int minute;
    // Server hours (from the day of the first record, 24 and up the next day) of the asks.
    std::vector<int> askHours;
    bool timer;
  };
  const Case cases[] = {
      {"11:30", 11, 30, {12, 18}, true},
      {"12:20", 12, 20, {18}, true},
      {"18:30", 18, 30, {36, 42}, true},
      {"20:15", 20, 15, {}, false},
  };
  for (const auto& c : cases) {
    SetUp();
    // 10 s steps: the refresh timer fires each step and the server clock counts ten seconds.
    setStep(10.0);
    GameConfig::getInstance().tid = "token";
    SysTimeEventManager::getInstance().systimeNum = static_cast<double>(serverTimeAt(c.hour, c.minute));
    user().currVit = user().vit;
    vit().initVit(0);
    EXPECT_EQ(vit().refreshTimerRunning(), c.timer) << c.label;
    std::vector<int> asked;
    int calls = vit().refreshCalls();
    // Two days in 10 s steps.
    advance(2 * 86400 / 10, [&](int) {
      if (vit().refreshCalls() == calls) return;
      calls = vit().refreshCalls();
      const auto now = static_cast<std::int64_t>(SysTimeEventManager::getInstance().systimeNum);
      asked.push_back(static_cast<int>((now - kServerMidnight) / 3600));
    });
    EXPECT_EQ(asked, c.askHours) << c.label;
    EXPECT_FALSE(vit().refreshTimerRunning()) << c.label;
    ConnectionQueue::getInstance().cancelAll();
  }
}

TEST_F(VitCount, OnlyTheFirstRecordOfTheProcessSetsUpTheRefresh) {
  setStep(10.0);
  GameConfig::getInstance().tid = "token";
  SysTimeEventManager::getInstance().systimeNum = static_cast<double>(serverTimeAt(20, 30));
  vit().initVit(0);
  EXPECT_FALSE(vit().refreshTimerRunning());
  // A later record before noon does not bring the timer back.
  SysTimeEventManager::getInstance().systimeNum = static_cast<double>(serverTimeAt(11, 0) + 86400);
  vit().initVit(0);
  const int calls = vit().refreshCalls();
  advance(2 * 3600 / 10);
  EXPECT_EQ(vit().refreshCalls(), calls);
}

TEST_F(VitCount, NoRefreshIsAskedWhileNobodyIsSignedIn) {
  setStep(10.0);
  SysTimeEventManager::getInstance().systimeNum = static_cast<double>(serverTimeAt(11, 59));
  vit().initVit(0);
  const int calls = vit().refreshCalls();
  advance(3600 / 10);
  // The noon hour came and went: the ask was made and dropped, and is not made again.
  EXPECT_EQ(vit().refreshCalls(), calls + 1);
  EXPECT_EQ(vit().nextRefreshHour(), 18);
  EXPECT_EQ(ConnectionQueue::getInstance().waitingCount(), 0u);
  EXPECT_FALSE(GameConfig::getInstance().isRequestServer);
}

}  // namespace
}  // namespace dorvane
