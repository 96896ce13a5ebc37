/*
 * Builds the arena screen when it reaches the stage and keeps at most one tab pane at a time.
 * Selecting the challenge or ranking tab sends a request through RankPKProxy; the list signal runs
 * updataInfo, which reads the proxy's values and passes the refresh to the current pane. The first
 * refresh also starts the clock, whose ticks keep isTimeEnd_ current for startPVPFight and
 * clearCoolDown. Once delPanel has set closed_, late ticks, signals and taps change nothing on the
 * screen.
 */
#include "application/view/ui/components/pvpRank/PvpRankPopuoView.h"

#include <string>

#include "application/GameConfig.h"
#include "application/event/GameSignals.h"
#include "application/event/tutorial/TutorialEventManager.h"
#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "application/model/FightProxy.h"
#include "application/utils/StaticFunctionClass.h"
#include "application/view/ui/components/pvpRank/PvpPkAwardListPopuoView.h"
#include "application/view/ui/components/pvpRank/PvpPkFightListPopuoView.h"
#include "application/view/ui/components/pvpRank/PvpPkRankListPopuoView.h"
#include "application/vo/object/FightTypeObject.h"
#include "application/vo/object/SystemObject.h"
#include "engine/data/Json.h"
#include "engine/event/Event.h"
#include "system/manager/SysTimeEventManager.h"
#include "system/utils/tools/DateTools.h"

namespace dorvane {

namespace {

void setPlain(const TTextPtr& text, long long value) {
  if (text) text->engine::Label::setText(std::to_string(value));
}

void show(const engine::DisplayObjectPtr& object, bool visible) {
  if (object) object->setVisible(visible);
}

std::string costText(const char* before, int price, const char* after) {
  return std::string("<font color='#ffffff'>") + before + "</font><font color='#FFCC00'>" + std::to_string(price) +
         "</font><font color='#ffffff'>" + after + "</font>";
}

// Takes a pointer to member so that both prices share the null test; a price reads 0 while no
// system info is loaded.
int systemValue(int SystemObject::*field) {
  const auto& sys = GameConfig::getInstance().initSystemInfo;
  return sys ? (*sys).*field : 0;
}

int ingotsHeld() {
  const auto& user = AppModelList::getInstance().cdataModel().userObject;
  return user ? user->money1 : 0;
}

}  // namespace

PvpRankPopuoView::PvpRankPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host, const Payload& args)
    : FeatureSubView(name, std::move(host), args), page_(engine::readInt(args.plain(), "page", 0)) {
  setName("PvpRankPopuoView");
  added_ = addEventListener(engine::Event::ADDED_TO_STAGE, [this](engine::Event& e) {
    // The target test drops events that come from a child, and built_ keeps a second arrival on
    // the stage from building the screen twice.
    if (e.target() != this || built_ || closed_) return;
    build();
  });
}

PvpRankPopuoView::~PvpRankPopuoView() {
  // Covers a screen destroyed without delPanel: the clock's entry is keyed by this and its
  // function captures this.
  if (ticking_) SysTimeEventManager::getInstance().delFunction(this);
}

void PvpRankPopuoView::build() {
  built_ = true;
  added_.disconnect();
  conns_.push_back(GameSignals::athleticsViewSignal.add([this](const Payload& p) {
    if (p.name() == "updata_rank_pk_fight_list") updataInfo();
  }));
  isFirst_ = true;
  isTimeEnd_ = false;
  panel_ = ui_.needPart<TPanel>("pvpPkArena_panel");
  if (panel_) {
    addChild(panel_);
    scaleNum_ = StaticFunctionClass::adaptive(*panel_, 2);
  }
  bindControls();
  if (const auto& user = AppModelList::getInstance().cdataModel().userObject) {
    // The hook stays installed after the screen closes; a closed screen is left alone.
    std::weak_ptr<engine::DisplayObject> weak = shared_from_this();
    // The user object keeps this function, so a strong pointer in it would hold the screen alive
    // as long as the user.
    user->reBound = [weak] {
      if (auto self = std::static_pointer_cast<PvpRankPopuoView>(weak.lock())) self->userInfo();
    };
  }
  userInfo();
  if (tabBar_) {
    // The handler goes in before the index is set, so a selection reported by that call reaches
    // selectTab. A page the bar does not have, such as 5 of 3 tabs, falls back to 0.
    tabBar_->downFun = [this](int p) { selectTab(p); };
    tabBar_->move = 0;
    tabBar_->setSelectedIndex(page_ >= 0 && page_ < tabBar_->numTabs() ? page_ : 0);
  } else {
    selectTab(page_);
  }
  if (addBtn_) conns_.push_back(addBtn_->triggeredSignal.add([this] { buyChallenge(); }));
  if (endBtn_) conns_.push_back(endBtn_->triggeredSignal.add([this] { clearCoolDown(); }));
  TutorialEventManager::getInstance().WaitEventActionCallback("tutorial9", 1);
}

void PvpRankPopuoView::bindControls() {
  top_ = ui_.need<TPanel>(panel_, "pvpPkTop_panel");
  fightPanel_ = ui_.need<TPanel>(panel_, "pvpPkFight_panel");
  rankPanel_ = ui_.need<TPanel>(panel_, "pvpPkRank_panel");
  changePanel_ = ui_.need<TPanel>(panel_, "pvpPkChange_panel");
  tabBar_ = ui_.need<TTabBar>(top_, "pvpPk_TabBar");
  goldTxt_ = ui_.need<TText>(top_, "gold_txt");
  coinTxt_ = ui_.need<TText>(top_, "coin_txt");
  topInfo_ = ui_.need<TPanel>(top_, "topInfo_panel");
  rankTxt_ = ui_.need<TText>(topInfo_, "rank_txt");
  pkTimeTxt_ = ui_.need<TText>(topInfo_, "pkTime_txt");
  lengTimeTxt_ = ui_.need<TText>(topInfo_, "lengTime_txt");
  addBtn_ = ui_.need<TButton>(topInfo_, "addPKTime_btn");
  endBtn_ = ui_.need<TButton>(topInfo_, "endLeng_btn");
  shengwPanel_ = ui_.need<TPanel>(top_, "currentShengw_panel");
  shengwTxt_ = ui_.need<TText>(shengwPanel_, "shengw_txt");
}

void PvpRankPopuoView::userInfo() {
  if (closed_) return;
  const auto& user = AppModelList::getInstance().cdataModel().userObject;
  if (!user) return;
  setPlain(goldTxt_, user->money1);
  setPlain(coinTxt_, user->money2);
  setPlain(shengwTxt_, user->money3);
}

void PvpRankPopuoView::selectTab(int page) {
  if (closed_) return;
  // Everything a tab can show is hidden first, so each branch below names only what it needs. A
  // page outside 0 to 2 leaves all of it hidden and no pane built.
  for (const auto& p : {fightPanel_, rankPanel_, changePanel_, topInfo_, shengwPanel_}) show(p, false);
  releasePane();
  page_ = page;
  auto& proxy = RankPKProxy::getInstance();
  if (page == 0) {
    show(fightPanel_, true);
    show(topInfo_, true);
    // The rows keep this callback and live on a panel below the screen, so a strong pointer would
    // close an ownership cycle.
    std::weak_ptr<PvpRankPopuoView> weak = std::static_pointer_cast<PvpRankPopuoView>(shared_from_this());
    fightPane_ = std::make_shared<PvpPkFightListPopuoView>(fightPanel_, scaleNum_, [weak](const RankPKProxy::RivalPtr& r) {
      if (auto self = weak.lock()) self->startPVPFight(r);
    });
    proxy.sendSelectRankPvp();
  } else if (page == 1) {
    show(rankPanel_, true);
    show(topInfo_, true);
    rankPane_ = std::make_shared<PvpPkRankListPopuoView>(rankPanel_, scaleNum_);
    proxy.sendSelectRankPvp();
  } else if (page == 2) {
    show(changePanel_, true);
    show(shengwPanel_, true);
    awardPane_ = std::make_shared<PvpPkAwardListPopuoView>(changePanel_, shengwTxt_);
  }
}

void PvpRankPopuoView::releasePane() {
  // The panes are marked released before the pointers go, so one still held elsewhere ignores
  // later refreshes.
  if (fightPane_) fightPane_->delPanel();
  if (rankPane_) rankPane_->delPanel();
  if (awardPane_) awardPane_->delPanel();
  fightPane_.reset();
  rankPane_.reset();
  awardPane_.reset();
}

void PvpRankPopuoView::updataInfo() {
  if (closed_) return;
  const auto& proxy = RankPKProxy::getInstance();
  setPlain(rankTxt_, proxy.rankPKMyRank);
  setPlain(pkTimeTxt_, proxy.rankPKNum);
  // The clock starts with the first refresh, not in build, and the direct tick fills the countdown
  // at once instead of at the next beat. Until then isTimeEnd_ is false and a fight is refused.
  if (isFirst_) {
    isFirst_ = false;
    ticking_ = true;
    auto& clock = SysTimeEventManager::getInstance();
    clock.addFunction(this, [this](double t) { tick(t); });
    tick(clock.systimeNum);
  }
  if (fightPane_) fightPane_->updataInfo();
  if (rankPane_) rankPane_->updataInfo();
  if (awardPane_) awardPane_->updataInfo();
}

void PvpRankPopuoView::tick(double t) {
  if (closed_) return;
  // With t at 1000 and rankPKTime at 760, 240 seconds have passed and 360 remain, handed on as
  // 360000 milliseconds. At exactly 600 the cool-down is over. A later rankPKTime makes the next
  // tick clear isTimeEnd_ again.
  const double elapsed = t - RankPKProxy::getInstance().rankPKTime;
  if (elapsed >= kMaxTimeLong) {
    isTimeEnd_ = true;
    if (lengTimeTxt_) lengTimeTxt_->setText("00:00");
    return;
  }
  isTimeEnd_ = false;
  const double remaining = kMaxTimeLong - elapsed;
  if (lengTimeTxt_) lengTimeTxt_->setText(DateTools::getHourMinutesTime(remaining * 1000));
}

void PvpRankPopuoView::buyChallenge() {
  if (closed_) return;
  // The price is read once and captured by value, so the amount tested on OK is the amount the
  // prompt named.
  const int price = systemValue(&SystemObject::rankMatchNumMoneyRate);
  buyTimeMoney_ = price;
  StaticFunctionClass::promptMsg(
      costText("增加一次挑战机会，需要花费", price, "元宝。"), 2, "oknore",
      [price] {
        // Tested when OK is tapped, against the ingots held then.
        if (ingotsHeld() < price) {
          StaticFunctionClass::promptMsg(kNoIngots, 2, "okno", openRecharge);
          return;
        }
        RankPKProxy::getInstance().sendAddRankFightNum(Payload().with("num", 1));
      },
      nullptr, openRecharge, true);
}

void PvpRankPopuoView::clearCoolDown() {
  // Nothing is asked once the cool-down has ended, so no ingots are offered for it.
  if (closed_ || isTimeEnd_) return;
  const int price = systemValue(&SystemObject::rankClearCDCost);
  clearCoolMoney_ = price;
  StaticFunctionClass::promptMsg(
      costText("是否消耗", price, "元宝清零冷却时间?"), 2, "oknore",
      [price] {
        // Holding exactly the price is enough; only less leads to the recharge prompt.
        if (ingotsHeld() < price) {
          StaticFunctionClass::promptMsg(kNoIngots, 2, "okno", openRecharge);
          return;
        }
        RankPKProxy::getInstance().sendClearRankFightTime();
      },
      nullptr, openRecharge, true);
}

// Static, because the prompts keep it as a callback and may run it after the screen is gone.
void PvpRankPopuoView::openRecharge() {
  GameSignals::popupViewSignal.dispatch(Payload::named("rechange_list_view"));
}

void PvpRankPopuoView::startPVPFight(const RankPKProxy::RivalPtr& rival) {
  // The tutorial step is reported before any test, so it counts even when the fight is refused.
  TutorialEventManager::getInstance().WaitEventActionCallback("tutorial9", 2);
  if (closed_) return;
  const auto& proxy = RankPKProxy::getInstance();
  if (proxy.rankPKNum > 0 && isTimeEnd_ && rival) {
    FightTypeObject fight;
    fight.name = "排名赛";
    fight.type = 3;
    fight.startType = 2;
    fight.data = Payload().with("rivalId", rival->uId).with("rivalRank", rival->rank);
    FightProxy::getInstance().startOneFight(fight);
    return;
  }
  // The first failing condition picks the message: with no challenges left and the cool-down still
  // running, the player reads kNoChallenge.
  const char* text = !rival ? kNoRival : proxy.rankPKNum <= 0 ? kNoChallenge : kCooling;
  StaticFunctionClass::promptMsg(text, 1, "ok");
}

void PvpRankPopuoView::delPanel() {
  if (closed_) return;
  // Set before the teardown, so anything that calls back into the screen during the steps below
  // returns early.
  closed_ = true;
  if (ticking_) SysTimeEventManager::getInstance().delFunction(this);
  ticking_ = false;
  conns_.clear();
  added_.disconnect();
  // The bar's handler captures this and could outlast the screen if the bar is held elsewhere.
  if (tabBar_) tabBar_->downFun = nullptr;
  releasePane();
  removeChildren(0, -1, true);
  panel_.reset();
}

}  // namespace dorvane
