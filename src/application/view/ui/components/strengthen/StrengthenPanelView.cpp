/*
 * Fills a top bar and a panel for the screens that derive from this class. showParts has to come
 * first, because bindShared looks its controls up inside the two panels found there. holdPlayer
 * then routes later redraws of the player record to userInfo, which fills the bar and ends in the
 * screen's own showOwnInfo. clearPanel undoes what reaches outside the screen: the pulses
 * registered with UtilsAlpha and the redraw hook.
 */
#include "application/view/ui/components/strengthen/StrengthenPanelView.h"

#include <algorithm>

#include "application/event/GameSignals.h"
#include "application/model/AppModelList.h"
#include "application/utils/StaticFunctionClass.h"
#include "application/utils/effect/UtilsAlpha.h"
#include "application/view/ui/components/strengthen/StrengthenSupport.h"

namespace dorvane {

StrengthenPanelView::StrengthenPanelView(const std::string& name, std::weak_ptr<BaseMediator> host,
                                         const Payload& args, std::string screen)
    : PopupPanelView(name, std::move(host), args, std::move(screen), nullptr),
      returnFun_(args.fn<void()>("returnFun")),
      closeFun_(args.fn<void()>("close")) {}

bool StrengthenPanelView::showParts(const char* top, const char* panel) {
  top_ = ui_.needPart<TPanel>(top);
  panel_ = ui_.needPart<TPanel>(panel);
  if (!top_ || !panel_) return false;
  // Later children draw over earlier ones, so the bar must be added after the panel.
  addChild(panel_);
  addChild(top_);
  StaticFunctionClass::adaptive(*top_, 2);
  StaticFunctionClass::adaptive(*panel_, 2);
  return true;
}

void StrengthenPanelView::bindShared() {
  name_ = ui_.need<TText>(top_, "name_txt");
  silver_ = ui_.need<TText>(top_, "glod_txt");
  ingots_ = ui_.need<TText>(top_, "money_txt");
  vipPanel_ = ui_.need<TPanel>(panel_, "vipNum_panel");
  grey_ = ui_.need<TImage>(panel_, "huise_Image");
  return_ = ui_.need<TButton>(panel_, "return_btn");
}

void StrengthenPanelView::holdPlayer() {
  // The cast fixes the hook's type, and releaseRedraw finds it by that exact type, so clearPanel
  // has to name the same class. This can't run in the constructor, where shared_from_this has no
  // owner yet.
  StrengthenSupport::holdRedraw(std::static_pointer_cast<StrengthenPanelView>(shared_from_this()));
}

void StrengthenPanelView::userInfo() {
  // The redraw hook only checks that the view is alive, and a closed view may still be.
  if (closed_) return;
  const auto user = AppModelList::getInstance().cdataModel().userObject;
  if (name_) name_->setText(user ? user->uName : "");
  if (silver_) silver_->setText(std::to_string(user ? user->money2 : 0));
  if (ingots_) ingots_->setText(std::to_string(user ? user->money1 : 0));
  showOwnInfo();
}

void StrengthenPanelView::showVip() { vipNum_ = StrengthenSupport::showVip(vipPanel_, grey_); }

void StrengthenPanelView::pulse(const TTextPtr& t, bool on) {
  if (!t) return;
  // Membership in pulsing_ makes repeated calls harmless: a text isn't registered twice, and
  // stopping one that never pulsed leaves its alpha alone.
  const bool was = std::find(pulsing_.begin(), pulsing_.end(), t) != pulsing_.end();
  if (on && !was) {
    UtilsAlpha::getInstance().add(t);
    pulsing_.push_back(t);
  } else if (!on && was) {
    UtilsAlpha::getInstance().remove(t);
    std::erase(pulsing_, t);
    t->setAlpha(1);
  }
}

void StrengthenPanelView::goBack() {
  if (returnFun_) returnFun_();
  else GameSignals::scenesViewSignal.dispatch(Payload::named("scenes_main_view"));
}

void StrengthenPanelView::close() {
  if (closeFun_) closeFun_();
}

std::string StrengthenPanelView::text(const char* name) const {
  // A name found in both parts gives the panel's text.
  for (const auto& p : {panel_, top_})
    if (auto t = p ? p->sonDisplayAs<TText>(name) : nullptr) return t->text();
  return "";
}

bool StrengthenPanelView::shown(const char* name) const {
  auto o = panel_ ? panel_->sonDisplay(name) : nullptr;
  return o && o->visible();
}

void StrengthenPanelView::clearPanel() {
  for (const auto& t : pulsing_) UtilsAlpha::getInstance().remove(t);
  pulsing_.clear();
  StrengthenSupport::releaseRedraw(static_cast<const StrengthenPanelView*>(this));
}

}  // namespace dorvane
