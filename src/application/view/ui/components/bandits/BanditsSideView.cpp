/*
 * Gives the bandit screens a cool-down display and three side buttons. A derived screen calls
 * bindCoolDown while it builds and starts the countdown itself; initCommon then routes the buttons
 * to goBack, fight and sideAction. The buttons sit on one shared panel, so their connections are
 * kept apart in side_ and renewed on each call. Fights go out through sendFight, and clearPanel
 * ends both the connections and the countdown.
 */
#include "application/view/ui/components/bandits/BanditsSideView.h"

#include "application/model/BanditsProxy.h"
#include "application/utils/StaticFunctionClass.h"
#include "application/view/ui/common/CommonButtonView.h"
#include "engine/data/Json.h"

namespace dorvane {

namespace {

constexpr float kSideRight = 758;
constexpr float kReturnTop = 92, kFightTop = 300, kSideTop = 400;

}  // namespace

BanditsSideView::BanditsSideView(const std::string& name, std::weak_ptr<BaseMediator> host, const Payload& args,
                                 std::string screen, const char* sideButton)
    : PopupPanelView(name, std::move(host), args, std::move(screen), nullptr),
      args_(args),
      delFun_(args.fn<void()>("close")),
      coolDown_(BanditsCountdown::Kind::CoolDown,
                [this](const std::string& t) {
                  if (time_) time_->engine::Label::setText(t);
                }),
      sideButton_(sideButton) {}

// Has to run before the cool-down starts: until time_ is set the countdown's text is dropped, and
// a count of 0 is shown only once.
void BanditsSideView::bindCoolDown(const TPanelPtr& in) {
  time_ = ui_.need<TText>(in, "time_txt");
  timeBtn_ = ui_.need<TButton>(in, "time_btn");
  if (timeBtn_) conns_.push_back(timeBtn_->triggeredSignal.add([this] { clearCoolDown(); }));
}

void BanditsSideView::initCommon() {
  auto host = parent();
  const auto& side = CommonButtonView::getInstance();
  if (host) host->addChild(side);
  side->delSprite();
  // initCommon can run again for the same screen; emptying the old connections keeps one press
  // from acting twice.
  side_.clear();
  auto back = side->showCommon({"return2_btn", kSideRight, kReturnTop});
  auto fightBtn = side->showCommon({"fighting_btn", kSideRight, kFightTop});
  auto own = side->showCommon({sideButton_, kSideRight, kSideTop});
  if (back) side_.push_back(back->triggeredSignal.add([this] { goBack(); }));
  if (fightBtn) side_.push_back(fightBtn->triggeredSignal.add([this] { fight(); }));
  if (own) side_.push_back(own->triggeredSignal.add([this] { sideAction(); }));
}

// True means the fight must not go on and the player has been told why. States other than 1 and 2
// pass without a message.
bool BanditsSideView::refused(int state) {
  if (state == 1) StaticFunctionClass::promptMsg(kCaughtText);
  else if (state == 2) StaticFunctionClass::promptMsg(kFledText);
  return state == 1 || state == 2;
}

void BanditsSideView::sendFight(const nlohmann::json& bandit, int type, Payload data) const {
  // The count is read at sending, so the data carries the cool-down left at that moment, not the
  // one the screen opened with.
  data.with("time", coolDown_.count());
  BanditsProxy::getInstance().sendFight(Payload()
                                            .with("banditId", engine::readInt(bandit, "banditId", 0))
                                            .with("type", type)
                                            .withAny("data", std::move(data)));
}

void BanditsSideView::clearCoolDown() {
  if (!closed_) coolDown_.askToClear();
}

// Only passes the request on to the "close" callback; without one nothing happens.
void BanditsSideView::close() {
  if (delFun_) delFun_();
}

void BanditsSideView::clearPanel() {
  // The shared side panel outlives this screen, so its buttons must not keep calling into it.
  side_.clear();
  // Only this screen's countdowns end; the clock's other callbacks keep running.
  coolDown_.stop();
}

}  // namespace dorvane
