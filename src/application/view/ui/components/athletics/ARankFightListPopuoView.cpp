/*
 * Lets the player pick a ranked rival and start a fight, or pay to get past the two limits on
 * doing so. build() subscribes to the refresh event and requests the list; updataInfo() then
 * copies the rivals, fills the rows and, on its first run, starts the clock. The clock keeps
 * isTimeEnd_ and laveTime_ current, and the fight and clear taps decide by them. A paid action
 * goes through a prompt, then canPay(), then the request to the proxy.
 */
#include "application/view/ui/components/athletics/ARankFightListPopuoView.h"

#include <cmath>

#include "application/event/GameSignals.h"
#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "application/model/FightProxy.h"
#include "application/utils/StaticFunctionClass.h"
#include "application/view/ui/components/athletics/APVPRivalListItemView.h"
#include "application/vo/object/FightTypeObject.h"
#include "system/manager/SysTimeEventManager.h"
#include "system/utils/tools/DateTools.h"

namespace dorvane {

namespace {

constexpr float kRowPitch = 150;
// The side buttons below the list, in design points.
constexpr float kButtonsY = 825;
constexpr float kButtonsX[] = {20, 170, 320};

void showNumber(const TTextPtr& text, int value) {
  if (text) text->engine::Label::setText(std::to_string(value));
}

void openRecharge() { GameSignals::popupViewSignal.dispatch(Payload::named("rechange_list_view")); }

// A confirmed price is tested against the ingots held; short, the recharge offer instead.
bool canPay(int price) {
  // A missing user object counts as too few ingots and leads to the recharge offer as well.
  const auto& user = AppModelList::getInstance().cdataModel().userObject;
  if (user && user->money1 >= price) return true;
  StaticFunctionClass::promptMsg(ARankFightListPopuoView::kShortOfIngots, 2, "okno", openRecharge);
  return false;
}

}  // namespace

ARankFightListPopuoView::ARankFightListPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host,
                                                 const Payload& args)
    : AthleticsListPopuoView(name, std::move(host), args, "ARankFightListPopuoView", "athleticsRankFight") {}

// The clock is registered by the first updataInfo(), so while isFirst_ is still true there is
// nothing to remove.
ARankFightListPopuoView::~ARankFightListPopuoView() {
  // A view dropped without its delPanel() must not leave its clock behind.
  if (!isFirst_ && !closed_) SysTimeEventManager::getInstance().delFunction(this);
}

// The price climbs by 20 with each purchase: 20 when none was bought before, 40 after one, 100
// after four.
int ARankFightListPopuoView::buyPrice(int bought) { return static_cast<int>((bought + 1) * 20); }

// A tenth of an ingot for each minute left, plus one, with the fraction cut off. 350 seconds give
// 1.58 and so 1; the full 600 seconds give exactly 2.
int ARankFightListPopuoView::clearPrice(double secondsLeft) {
  return static_cast<int>(secondsLeft / 60 * 0.1 + 1);
}

void ARankFightListPopuoView::build() {
  refreshOn("updata_rank_pk_fight_list", [this] { updataInfo(); });
  listPanel_ = ui_.needPart<TPanel>("rankFightView_panel");
  fighting_ = ui_.needPart<TButton>("fighting_btn");
  fightRank_ = ui_.needPart<TButton>("fightRank_btn");
  fightReport_ = ui_.needPart<TButton>("fightReport_btn");
  coolPanel_ = ui_.needPart<TPanel>("rPKCoolingtime_panel");
  myRankPanel_ = ui_.needPart<TPanel>("myRankAndTimes_panel");
  for (const auto& part : std::vector<engine::DisplayObjectPtr>{listPanel_, coolPanel_, myRankPanel_, fighting_,
                                                                 fightRank_, fightReport_})
    if (part) addChild(part);
  // Placed once they are on the stage, where the layout's own place has been taken.
  const TButtonPtr side[] = {fighting_, fightRank_, fightReport_};
  // The index pairs side with kButtonsX, so both arrays must keep the same order and length.
  for (int i = 0; i < 3; ++i)
    if (side[i]) side[i]->setPosition(kButtonsX[i], kButtonsY);
  buildList(
      listPanel_, "rankFight_list", kRowPitch,
      [](pugi::xml_node row) { return std::make_shared<APVPRivalListItemView>(row); },
      [this](int index) { chooseRival(index); });
  // Must follow the needPart() calls above, because it searches inside coolPanel_ and
  // myRankPanel_.
  bindControls();
  // Sent last, so that the refresh handler, the list and the text fields are in place when the
  // answer comes.
  RankPKProxy::getInstance().sendSelectRankPvp();
}

void ARankFightListPopuoView::bindControls() {
  time_ = ui_.need<TText>(coolPanel_, "time_txt");
  minus_ = ui_.need<TButton>(coolPanel_, "minus_btn");
  rankNum_ = ui_.need<TText>(myRankPanel_, "rankNum_txt");
  times_ = ui_.need<TText>(myRankPanel_, "times_txt");
  rankMinus_ = ui_.need<TButton>(myRankPanel_, "rankMinus_btn");
  const std::vector<std::pair<TButtonPtr, void (ARankFightListPopuoView::*)()>> taps = {
      {fighting_, &ARankFightListPopuoView::startPVPFight},   {fightRank_, &ARankFightListPopuoView::openRanking},
      {fightReport_, &ARankFightListPopuoView::openReports},  {minus_, &ARankFightListPopuoView::clearedCoolingTime},
      {rankMinus_, &ARankFightListPopuoView::buyRankNum}};
  // The init capture copies action, because a structured binding cannot be captured by its plain
  // name before C++20. The connections are kept in conns_.
  for (const auto& [button, action] : taps)
    if (button) conns_.push_back(button->triggeredSignal.add([this, action = action] { (this->*action)(); }));
}

// Runs on each refresh event. A missing or empty rival array leaves the old rows and the choice as
// they are, while the rank, the challenges left and the first start of the clock are still
// handled.
void ARankFightListPopuoView::updataInfo() {
  if (closed_) return;
  RankPKProxy& proxy = RankPKProxy::getInstance();
  if (proxy.rankPKFightArr && !proxy.rankPKFightArr->empty() && list_ && list_->listPanel) {
    rivals_ = *proxy.rankPKFightArr;
    std::vector<nlohmann::json> rows;
    // A null rival still gets a row, so that row i and rivals_[i] stay the same entry for
    // chooseRival().
    for (const auto& r : rivals_) rows.push_back(r ? APVPRivalListItemView::rivalRow(*r) : nlohmann::json());
    // A new collection: from the top, nothing selected, so the rival is chosen again.
    currentRival_.reset();
    showRows(std::move(rows));
  }
  showNumber(rankNum_, proxy.rankPKMyRank);
  showNumber(times_, proxy.rankPKNum);
  // Later updates stop here, which keeps the clock from being registered twice; a changed
  // rankPKTime is picked up by its next call.
  if (!isFirst_) return;
  isFirst_ = false;
  auto& clock = SysTimeEventManager::getInstance();
  // The callback captures this, so it has to be removed under the same key before the view is
  // gone.
  clock.addFunction(this, [this](double now) { showTimeFun(now); });
  // Called once by hand so that the time and isTimeEnd_ are right at once, without waiting for the
  // clock.
  showTimeFun(clock.systimeNum);
}

// Works from the server time and rankPKTime, not by counting down, so a late or skipped call
// causes no drift. With rankPKTime 1000, a now of 1250 leaves 350 seconds, and from 1600 on the
// cool-down is over.
void ARankFightListPopuoView::showTimeFun(double now) {
  if (closed_) return;
  const double elapsed = now - RankPKProxy::getInstance().rankPKTime;
  if (elapsed >= maxTimeLong) {
    laveTime_ = 0;
    isTimeEnd_ = true;
    if (time_) time_->engine::Label::setText("00:00");
    return;
  }
  laveTime_ = maxTimeLong - elapsed;
  isTimeEnd_ = false;
  // laveTime_ is in seconds, while the formatter is given milliseconds.
  if (time_) time_->engine::Label::setText(DateTools::getHourMinutesTime(laveTime_ * 1000));
}

// An index outside the list, such as -1, clears the choice, so startPVPFight() asks for a rival
// again.
void ARankFightListPopuoView::chooseRival(int index) {
  if (closed_ || rivals_.empty()) return;
  currentRival_ = index >= 0 && index < static_cast<int>(rivals_.size()) ? rivals_[index] : nullptr;
}

// The checks run in the order rival, challenges left, cool-down, and the first that fails is the
// one message shown. The challenges left are read from the proxy at the tap, not from the text on
// the panel.
void ARankFightListPopuoView::startPVPFight() {
  if (closed_) return;
  const int left = RankPKProxy::getInstance().rankPKNum;
  if (!currentRival_) {
    StaticFunctionClass::promptMsg(kNoRival, 1, "ok");
    return;
  }
  if (left <= 0) {
    StaticFunctionClass::promptMsg(kNoChallenge, 1, "ok");
    return;
  }
  if (!isTimeEnd_) {
    StaticFunctionClass::promptMsg(kCooling, 1, "ok");
    return;
  }
  FightTypeObject fight;
  fight.name = "排名赛";
  fight.type = 3;
  fight.startType = 2;
  // The rank goes along with the id, as it stood when the list was last filled.
  fight.data = Payload().with("rivalId", currentRival_->uId).with("rivalRank", currentRival_->rank);
  keepUntilNextFrame();
  FightProxy::getInstance().startOneFight(fight);
}

void ARankFightListPopuoView::buyRankNum() {
  if (closed_) return;
  // Worked out anew at each tap from the proxy's purchase count: with two bought, the prompt names
  // 60.
  buyTimeMoney_ = buyPrice(RankPKProxy::getInstance().rankPKBuyNum);
  const std::string text = "<font color='#ffffff'>增加一次挑战机会，需要花费</font><font color='#FFCC00'>" +
                           std::to_string(buyTimeMoney_) + "</font><font color='#ffffff'>元宝。</font>";
  // The price travels with the prompt: the confirmation tests the price that was shown.
  const int price = buyTimeMoney_;
  StaticFunctionClass::promptMsg(
      text, 2, "oknore",
      [price] {
        // The ingots are tested on confirmation, not when the prompt opens. The lambda holds the
        // price and not this, so it does not depend on the view still being there.
        if (canPay(price)) RankPKProxy::getInstance().sendAddRankFightNum(Payload().with("num", 1));
      },
      nullptr, openRecharge, true);
}

// Does nothing once the cool-down is over. The price comes from laveTime_ as the clock last set
// it, and stays fixed while the prompt is open even though the time runs on.
void ARankFightListPopuoView::clearedCoolingTime() {
  if (closed_ || isTimeEnd_) return;
  clearCoolMoney_ = clearPrice(laveTime_);
  const std::string text = "<font color='#ffffff'>是否消耗</font><font color='#FFCC00'>" +
                           std::to_string(clearCoolMoney_) + "</font><font color='#ffffff'>元宝清零冷却时间?</font>";
  const int price = clearCoolMoney_;
  StaticFunctionClass::promptMsg(
      text, 2, "oknore",
      [price] {
        if (canPay(price)) RankPKProxy::getInstance().sendClearRankFightTime();
      },
      nullptr, openRecharge, true);
}

void ARankFightListPopuoView::openRanking() {
  if (closed_) return;
  // The hold comes ahead of delPanel(), since this handler is still running on the view being
  // closed. The ranking is asked for only after that.
  keepUntilNextFrame();
  delPanel();
  GameSignals::athleticsViewSignal.dispatch(Payload::named("athletics_rank_pk_rank_view"));
}

void ARankFightListPopuoView::openReports() {
  if (closed_) return;
  keepUntilNextFrame();
  delPanel();
  GameSignals::athleticsViewSignal.dispatch(Payload::named("athletics_rank_pk_report_view"));
}

// Uses the key given to addFunction(), and is called even if no update ever registered the clock.
void ARankFightListPopuoView::closing() { SysTimeEventManager::getInstance().delFunction(this); }

}  // namespace dorvane
