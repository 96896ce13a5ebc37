/*
 * Decides which entries the upper menu gets, marks those with something waiting and routes taps to
 * their screens. The constructor fills entries_ from menuTable before buildRows, then showBadges
 * sets the marks from the activity values and the proxies' current state. touchFun looks up the
 * tapped button, takes its mark off and chooses by CEvent: a popup, the notice page, a proxy
 * request, or a scene opened through openActivity or openShop. Those two and the fund request
 * first clear the bottom bar's current entry; the popups leave it alone.
 */
#include "application/view/ui/components/mian/CentreUpMenuView.h"

#include "application/GameConfig.h"
#include "application/event/GameSignals.h"
#include "application/model/DailyLogProxy.h"
#include "application/model/FundProxy.h"
#include "application/model/GiftProxy.h"
#include "application/model/OpenServiceProxy.h"
#include "application/model/SigninProxy.h"
#include "application/model/StarProxy.h"
#include "application/view/BottomManager.h"
#include "application/view/ui/components/notice/NoticeManager.h"
#include "engine/data/Json.h"
#include "system/manager/SysTimeEventManager.h"

namespace dorvane {

namespace {

// Row 1 starts at one gap and row 2 at h + 2 * kRowGap, so the rows grow downwards.
float upperRowTop(int row, float h) { return static_cast<float>(row - 1) * h + HallMenuView::kRowGap * row; }

void popup(const std::string& name) { GameSignals::popupViewSignal.dispatch(Payload::named(name)); }

void clearBottomEntry() { BottomManager::getInstance().setBtnName(""); }

}  // namespace

CentreUpMenuView::CentreUpMenuView() {
  setName("CentreUpMenuView");
  entries_ = menuTable();
  buildRows(&upperRowTop);
  showBadges();
  keep(GameSignals::chatPromptSignal.add([this](int type) {
    // Without a second argument removeBtn puts the mark on; with false it takes it off.
    if (type == 8003) removeBtn("popup_gift_view");
  }));
}

bool CentreUpMenuView::activitySet(const nlohmann::json& activities, const char* key) {
  // contains must come first: operator[] on a const json cannot insert a missing key, and reading
  // one is undefined.
  if (!activities.is_object() || !activities.contains(key)) return false;
  const auto& v = activities[key];
  if (v.is_null()) return false;
  if (v.is_number()) return v.get<double>() != 0;
  // Strings are compared as text: "0" and "" are unset, while "00" counts as set.
  if (v.is_string()) {
    const auto& s = v.get_ref<const std::string&>();
    return !s.empty() && s != "0";
  }
  return true;
}

bool CentreUpMenuView::inWindow(double serverSeconds, double startMs, double endMs) {
  // A server time of 1000 becomes 1000000 ms, which is inside a window that starts at exactly
  // 1000000.
  const double now = serverSeconds * 1000;
  return now >= startMs && now <= endMs;
}

std::vector<HallMenuView::Entry> CentreUpMenuView::menuTable() {
  const GameConfig& c = GameConfig::getInstance();
  const auto& act = c.initActivity;
  const double now = SysTimeEventManager::getInstance().systimeNum;
  const auto& sys = c.initSystemInfo;
  std::vector<Entry> t;
  t.push_back({"leijiqiandao_btn", "popup_signin_view"});
  t.push_back({"gift_btn", "popup_gift_view"});
  if (activitySet(act, "1")) t.push_back({"kaifulibao_btn", "popup_dailylog_view"});
  // The two recharge entries exclude each other. The third value is the page that touchFun passes
  // to openActivity.
  if (activitySet(act, "3")) t.push_back({"shouchong_btn", "rechange_activity_view", 1001});
  else t.push_back({"chongzhi_btn", "rechange_list_view"});
  t.push_back({"activity_btn", "scenes_activity_view", 0});
  t.push_back({"drinking_btn", "dringk_activity_view", 1002});
  t.push_back({"level_btn", "level_activity_view", 1005});
  t.push_back({"notice_btn", "scenes_notice_view"});
  t.push_back({"growth_btn", "scenes_fund_view"});
  // Without system info neither limited offer is listed.
  if (sys && inWindow(now, sys->storeGoodsStartDateLong, sys->storeGoodsEndDateLong))
    t.push_back({"xianshi_btn", "smoke_list_view"});
  if (sys && inWindow(now, sys->storeEquStartDateLong, sys->storeEquEndDateLong))
    t.push_back({"xianshiEquip_btn", "smoke_equip_list_view"});
  t.push_back({"jifen_btn", "popup_integral_view"});
  return t;
}

void CentreUpMenuView::showBadges() {
  const auto& act = GameConfig::getInstance().initActivity;
  // The activitySet test also guards the const lookup of the key. A value that is set but not
  // positive, such as -1, keeps the entry without a mark.
  if (activitySet(act, "3")) removeBtn("rechange_activity_view", engine::asInt(act["3"], 0) > 0);
  if (activitySet(act, "1")) removeBtn("popup_dailylog_view", DailyLogProxy::getInstance().isDaily);
  auto& open = OpenServiceProxy::getInstance();
  removeBtn("scenes_activity_view", open.isTrue());
  removeBtn("popup_signin_view", SigninProxy::getInstance().signinLeng > 0);
  const auto level = open.getOpenId(OpenServiceProxy::kLevelPanel);
  // An activity for which the proxy returns nothing gets no mark.
  removeBtn("level_activity_view", level && level->isTrue);
  const auto drinking = open.getOpenId(OpenServiceProxy::kDrinkingPanel);
  removeBtn("dringk_activity_view", drinking && drinking->isTrue);
}

void CentreUpMenuView::touchFun(const std::string& buttonName) {
  const Entry* e = entry(buttonName);
  if (!e || e->status != 1) return;
  // Copied so that ev and the type stay valid even if a call below changes the table.
  const Entry tapped = *e;
  removeBtn(tapped.CEvent, false);
  const std::string& ev = tapped.CEvent;
  if (ev == "popup_signin_view" || ev == "popup_dailylog_view" || ev == "rechange_list_view" ||
      ev == "popup_integral_view") {
    popup(ev);
  } else if (ev == "popup_gift_view") {
    GiftProxy::getInstance().sendGetGift();
  } else if (ev == "rechange_activity_view" || ev == "dringk_activity_view" || ev == "level_activity_view" ||
             ev == "scenes_activity_view") {
    openActivity(tapped.type);
  } else if (ev == "scenes_notice_view") {
    // Over the hall, with no close function: closing the page leaves the player in the hall.
    NoticeManager::getInstance().openShow();
  } else if (ev == "scenes_fund_view") {
    clearBottomEntry();
    FundProxy::getInstance().sendGetFund();
  } else if (ev == "smoke_list_view" || ev == "smoke_equip_list_view") {
    openShop(ev);
  } else if (ev == "popup_star_view") {
    StarProxy::getInstance().sendGetStar();
  }
}

void CentreUpMenuView::openActivity(int page) {
  clearBottomEntry();
  // The page travels as data.name, for example 1001 for shouchong_btn and 0 for activity_btn.
  GameSignals::scenesViewSignal.dispatch(Payload::named("scenes_activity_view").with("data", {{"name", page}}));
}

// Here data.name is the tapped entry's event name, so one shop scene serves both offers.
void CentreUpMenuView::openShop(const std::string& offer) {
  clearBottomEntry();
  GameSignals::scenesViewSignal.dispatch(Payload::named("scenes_shop_view").with("data", {{"name", offer}}));
}

}  // namespace dorvane
