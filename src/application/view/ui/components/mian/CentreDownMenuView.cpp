#include "application/view/ui/components/mian/CentreDownMenuView.h"

#include "application/event/GameSignals.h"
#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "application/model/EmailProxy.h"
#include "application/utils/StaticFunctionClass.h"
#include "application/view/BottomManager.h"

namespace dorvane {

namespace {

// The single row stands 10 points above the menu's origin, the top of the bottom bar.
float lowerRowTop(int row, float h) { return -static_cast<float>(row) * (h + HallMenuView::kRowGap); }

}  // namespace

CentreDownMenuView::CentreDownMenuView() {
  setName("CentreDownMenuView");
  entries_ = menuTable();
  buildRows(&lowerRowTop);
  for (const auto& b : buttons_) b->hAlign("right", -5);
  removeBtn("scenes_email_view", EmailProxy::getInstance().isEmail);
  keep(GameSignals::chatPromptSignal.add([this](int type) {
    if (type != 8002) return;
    EmailProxy::getInstance().isEmail = true;
    removeBtn("scenes_email_view");
  }));
}

std::vector<HallMenuView::Entry> CentreDownMenuView::menuTable() {
  return {{"chat_btn", "chat_view"},
          {"mainSocial_btn", "scenes_friend_view"},
          {"mail_btn", "scenes_email_view"},
          {"yabiao_btn", "scenes_pata_view"},
          {"mianMenu_btn", "scenes_setting_view"}};
}

void CentreDownMenuView::touchFun(const std::string& buttonName) {
  const Entry* e = entry(buttonName);
  if (!e || e->status != 1) return;
  const std::string ev = e->CEvent;
  // The mail mark itself stays: only the mail screen clears it.
  removeBtn(ev, false);
  // Chat opens over the hall, which stays the bar's current entry. Cleared before the screen is
  // asked for, so a screen that makes itself the current entry keeps that.
  if (ev != "chat_view") BottomManager::getInstance().setBtnName("");
  if (ev == "chat_view") {
    GameSignals::mainViewSignal.dispatch(Payload::named(ev));
  } else if (ev == "scenes_pata_view") {
    auto user = AppModelList::getInstance().cdataModel().userObject;
    if (user && user->level() >= kTowerLevel) GameSignals::scenesViewSignal.dispatch(Payload::named(ev));
    else StaticFunctionClass::promptMsg("此功能需要12级才能开放！", 1, "ok");
  } else {
    GameSignals::scenesViewSignal.dispatch(Payload::named(ev));
  }
}

}  // namespace dorvane
