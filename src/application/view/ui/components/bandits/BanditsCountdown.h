#pragma once
// A countdown of the bandit screens on the server clock. A cool-down shows mm:ss: the count is
// shown, then lowered by one, so between two ticks it is one less than the time on screen, and it
// stops once 00:00 is shown. An escape shows hh:mm:ss and ends, with its callback, at the tick at
// which the count passes zero, so 00:00:01 is the last time shown. Each countdown is its own
// callback on the clock and removes only that one.

#include <functional>
#include <memory>
#include <string>

namespace dorvane {

class BanditsCountdown {
 public:
  enum class Kind { CoolDown, Escape };
  using ShowFun = std::function<void(const std::string& text)>;

  static constexpr const char* kCoolDownOverText = "冷却时间已结束";
  static constexpr const char* kShortOfIngots = "元宝不足，是否充值？";

  BanditsCountdown(Kind kind, ShowFun show, std::function<void()> ended = nullptr);
  ~BanditsCountdown();
  BanditsCountdown(const BanditsCountdown&) = delete;
  BanditsCountdown& operator=(const BanditsCountdown&) = delete;

  // A new start replaces a running one.
  void start(int seconds);
  void stop();
  int count() const { return count_; }
  bool running() const { return running_; }

  // Ingots to clear a cool-down of that count, with the server's rate and base.
  static int clearPrice(int count);
  // The clear button of a cool-down: the price asked, the ingots tested at OK, then "buyCD"; the
  // count becomes 0 when it is bought.
  void askToClear();

 private:
  void tick();
  void show(int seconds);

  Kind kind_;
  ShowFun show_;
  std::function<void()> ended_;
  int count_ = 0;
  bool running_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace dorvane
