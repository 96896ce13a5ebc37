/*
 * Counts down on the shared time manager, with one registration for each running instance. start
 * shows the first text and registers, tick moves the count on, and stop takes the registration
 * off. For a cool-down, askToClear leads through a question and an ingot test to the proxy's
 * purchase request, whose answer comes back into start as the new count.
 */
#include "application/view/ui/components/bandits/BanditsCountdown.h"

#include <algorithm>

#include "application/GameConfig.h"
#include "application/event/GameSignals.h"
#include "application/model/AppModelList.h"
#include "application/model/BanditsProxy.h"
#include "application/model/CDataModel.h"
#include "application/utils/StaticFunctionClass.h"
#include "system/manager/SysTimeEventManager.h"
#include "system/utils/tools/DateTools.h"

namespace dorvane {

namespace {

void openRecharge() { GameSignals::popupViewSignal.dispatch(Payload::named("rechange_list_view")); }

}  // namespace

BanditsCountdown::BanditsCountdown(Kind kind, ShowFun show, std::function<void()> ended)
    : kind_(kind), show_(std::move(show)), ended_(std::move(ended)) {}

// A purchase answer can arrive after destruction; the flag keeps it from calling start. The
// clock's callback holds this object's address, so it has to be removed here too.
BanditsCountdown::~BanditsCountdown() {
  *alive_ = false;
  stop();
}

void BanditsCountdown::show(int seconds) {
  if (!show_) return;
  const bool hours = kind_ == Kind::Escape;
  show_(DateTools::getHourMinutesTime(static_cast<double>(seconds) * 1000, true, !hours));
}

void BanditsCountdown::start(int seconds) {
  stop();
  count_ = std::max(0, seconds);
  show(count_);
  if (count_ <= 0) return;
  // With start(3), 3 is shown and 2 is kept; the next three ticks show 2, 1 and 0, and the last
  // one stops.
  if (kind_ == Kind::CoolDown) --count_;
  running_ = true;
  SysTimeEventManager::getInstance().addFunction(this, [this](double) { tick(); });
}

void BanditsCountdown::tick() {
  if (kind_ == Kind::CoolDown) {
    show(count_);
    if (count_ <= 0) stop();
    else --count_;
    return;
  }
  // With start(3), an escape shows 2 and 1 on the first two ticks and ends on the third without
  // showing 0.
  --count_;
  if (count_ > 0) {
    show(count_);
    return;
  }
  count_ = 0;
  // Stopping comes before the callback: a callback that starts the countdown again would otherwise
  // lose its new registration.
  stop();
  if (ended_) ended_();
}

void BanditsCountdown::stop() {
  if (!running_) return;
  running_ = false;
  SysTimeEventManager::getInstance().delFunction(this);
}

// The price grows by the minute and its fraction is cut off: at rate 2 and base 10, a count of 100
// gives 3.33 + 10, so 13. Without system info it is 0.
int BanditsCountdown::clearPrice(int count) {
  const auto& system = GameConfig::getInstance().initSystemInfo;
  const double rate = system ? system->fightMoneyRate : 0;
  const int base = system ? system->fightMoneyBase : 0;
  return static_cast<int>(static_cast<double>(count) / 60.0 * rate + base);
}

void BanditsCountdown::askToClear() {
  if (count_ <= 0) {
    StaticFunctionClass::promptMsg(kCoolDownOverText, 2);
    return;
  }
  // The price is fixed when the question is asked, and the ingot test at OK uses that same number
  // while the count goes on falling.
  const int price = clearPrice(count_);
  std::string text = "<font color='#ffffff'>是否消耗</font><font color='#FFCC00'>";
  text.append(std::to_string(price)).append("</font>").append("<font color='#ffffff'>元宝清零冷却时间?</font>");
  std::weak_ptr<bool> alive = alive_;
  StaticFunctionClass::promptMsg(
      text, 2, "oknore",
      [this, alive, price] {
        const auto& user = AppModelList::getInstance().cdataModel().userObject;
        if (!user || user->money1 < price) {
          StaticFunctionClass::promptMsg(kShortOfIngots, 2, "okno", openRecharge);
          return;
        }
        BanditsProxy::getInstance().sendBuyCD(Payload().withAny("completeFun", std::function<void(int)>([this, alive](int cd) {
          if (auto a = alive.lock(); a && *a) start(cd);
        })));
      },
      nullptr, openRecharge, true);
}

}  // namespace dorvane
