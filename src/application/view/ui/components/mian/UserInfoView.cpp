/*
 * Shows the player record in a panel and offers the popups and the stamina purchase reached from
 * it. The first arrival on the stage runs build, which binds the controls, connects the taps and
 * sets up two refresh paths: the record's reBound callback and upDataUserInfoSignal both lead to
 * updateUserInfo. That method fills the texts and bars and starts the avatar load, which ends in
 * placeAvatar. A purchase runs from initVit through a prompt to confirmPurchase.
 */
#include "application/view/ui/components/mian/UserInfoView.h"

#include <algorithm>
#include <cstdio>

#include "application/GameConfig.h"
#include "application/event/GameSignals.h"
#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "application/model/VitProxy.h"
#include "application/utils/StaticFunctionClass.h"
#include "application/view/BottomManager.h"
#include "application/view/ui/common/WidgetSupport.h"
#include "engine/display/TouchEvent.h"
#include "engine/event/Event.h"
#include "system/utils/tcontrol/UIMediator.h"

namespace dorvane {

namespace {

// A control the bar cannot work without; a layout that lacks it is reported and the bar goes on
// without that control.
template <typename T>
std::shared_ptr<T> need(const TPanelPtr& panel, const std::string& name) {
  // A null panel yields null too, so a missing outer panel is followed by a report for each
  // control looked up in it.
  std::shared_ptr<T> found = panel ? panel->sonDisplayAs<T>(name) : nullptr;
  if (!found) std::fprintf(stderr, "[userInfo] layout lacks \"%s\"\n", name.c_str());
  return found;
}

void setText(const TTextPtr& field, const std::string& text) {
  if (field) field->setText(text);
}

std::shared_ptr<UserObject> player() { return AppModelList::getInstance().cdataModel().userObject; }

}  // namespace

UserInfoView::UserInfoView() {
  setName("UserInfoView");
  // Built when first shown: its controls take their layout places only on the stage.
  shown_ = addEventListener(engine::Event::ADDED_TO_STAGE, [this](engine::Event& e) {
    // Only the bar's own arrival counts, and a second arrival does not build again.
    if (e.target() != this || built_ || disposed_) return;
    build();
  });
}

void UserInfoView::build() {
  // Set before the panel is fetched, so a layout without it is reported once and not tried again.
  built_ = true;
  panel_ = UIMediator::getInstance().instanceUIAs<TPanel>("userInfo_panel");
  if (!panel_) {
    std::fprintf(stderr, "[userInfo] layout lacks \"userInfo_panel\"\n");
    return;
  }
  addChild(panel_);
  bindControls();
  listenTaps();
  if (auto user = player()) {
    // The record holds this callback and can outlive the bar; a strong pointer here would keep the
    // bar alive through the record. Assigning reBound replaces the callback that was there.
    std::weak_ptr<UserInfoView> weak = weakSelf();
    user->reBound = [weak] {
      if (auto self = weak.lock()) self->updateUserInfo();
    };
  }
  conns_.push_back(GameSignals::upDataUserInfoSignal.add([this] { updateUserInfo(); }));
  // Both refresh paths report later changes only, so the current values are put in here.
  updateUserInfo();
}

void UserInfoView::bindControls() {
  userPanel_ = need<TPanel>(panel_, "user_panel");
  moneyPanel_ = need<TPanel>(panel_, "money_panel");
  goldPanel_ = need<TPanel>(panel_, "gold_panel");
  nameTxt_ = need<TText>(panel_, "name_txt");
  expTxt_ = need<TText>(panel_, "exp_txt");
  expBar_ = need<TImage>(panel_, "exp_Image");
  vitTxt_ = need<TText>(panel_, "vit_txt");
  vitBar_ = need<TImage>(panel_, "vit_Image");
  vitBtn_ = need<TButton>(panel_, "vit_btn");
  // Looked up inside userPanel_, as vip_txt is inside vipPanel_, so the outer panels must be bound
  // first.
  vipPanel_ = need<TPanel>(userPanel_, "vip_panel");
  levelTxt_ = need<TText>(userPanel_, "level_txt");
  frame_ = need<TImage>(userPanel_, "kuang.png");
  vipTxt_ = need<TText>(vipPanel_, "vip_txt");
  goldTxt_ = need<TText>(moneyPanel_, "gold_txt");
  coinTxt_ = need<TText>(goldPanel_, "coin_txt");
}

void UserInfoView::listenTaps() {
  onTapEnd(moneyPanel_, [this] { openRecharge(); });
  onTapEnd(goldPanel_, [this] { openWealth(); });
  onTapEnd(userPanel_, [this] { openVip(); });
  if (vitBtn_) conns_.push_back(vitBtn_->triggeredSignal.add([this] { initVit(); }));
}

void UserInfoView::updateUserInfo() {
  if (disposed_ || !built_) return;
  auto user = player();
  if (!user) return;
  setText(goldTxt_, std::to_string(user->money1));
  setText(coinTxt_, std::to_string(user->money2));
  setText(nameTxt_, user->uName);
  setText(levelTxt_, std::to_string(user->level()));
  if (vipPanel_) vipPanel_->setVisible(user->rank() > 0);
  setText(vipTxt_, "vip " + std::to_string(user->rank()));
  showExperience(user->level(), user->exp);
  showStamina(user->currVit, user->vit);
  loadAvatar(user->icon);
}

void UserInfoView::showExperience(int level, int exp) {
  auto next = GameConfig::getInstance().getUserConfigObj(level + 1);
  // At the highest level the table has no next row: the bar shows full and nothing is needed.
  const int needed = next ? next->userExp : 0;
  const double fraction = StaticFunctionClass::getLevelExp(exp, level + 1);
  // The fraction is turned back into points and truncated: 0.25 of 400 shows 100/400. With no next
  // row the text is 0/0.
  const int current = std::max(0, static_cast<int>(fraction * needed));
  setText(expTxt_, std::to_string(current) + "/" + std::to_string(needed));
  // The mask is given a share and not points; a negative share is raised to 0.
  if (expBar_) expBar_->setMaskWidth(static_cast<float>(std::max(0.0, fraction)));
}

void UserInfoView::showStamina(int currVit, int vit) {
  setText(vitTxt_, std::to_string(currVit) + "/" + std::to_string(vit));
  // A maximum of 0 counts as an empty bar, which avoids dividing by it; 30 of 120 gives 0.25.
  const double fraction = vit > 0 ? static_cast<double>(currVit) / vit : 0;
  if (vitBar_) vitBar_->setMaskWidth(static_cast<float>(std::max(0.0, fraction)));
}

void UserInfoView::loadAvatar(int icon) {
  if (icon <= 0) return;
  std::weak_ptr<UserInfoView> weak = weakSelf();
  WidgetSupport::loadIcon(icon, [weak](const std::shared_ptr<engine::Texture>& texture) {
    // The picture may arrive after delPanel while something still holds the bar, so disposed_ is
    // checked besides the pointer.
    if (auto self = weak.lock(); self && !self->disposed_) self->placeAvatar(texture);
  });
}

void UserInfoView::placeAvatar(const std::shared_ptr<engine::Texture>& texture) {
  if (!texture || !frame_ || !userPanel_) return;
  if (!avatar_) {
    avatar_ = std::make_shared<engine::Image>(texture);
    avatar_->setName("avatar");
    avatar_->setTouchable(false);
  } else {
    // One image is kept and only its texture changes, so a refresh adds no second picture.
    avatar_->setTexture(texture);
  }
  // Under the frame, so the frame is drawn over the picture's edge.
  if (avatar_->parent() != userPanel_.get()) userPanel_->addChildAt(avatar_, userPanel_->getChildIndex(frame_.get()));
  // Inset by 2 on each side: a frame of 100 by 100 gives a picture of 96 by 96. The size is set
  // again after a texture change, as the new texture may differ in size.
  avatar_->setPosition(frame_->x() + 2, frame_->y() + 2);
  const float w = frame_->wwidth > 0 ? frame_->wwidth : frame_->width();
  const float h = frame_->hheight > 0 ? frame_->hheight : frame_->height();
  avatar_->setWidth(std::max(0.0f, w - 4));
  avatar_->setHeight(std::max(0.0f, h - 4));
}

void UserInfoView::initVit() {
  auto user = player();
  if (!user) return;
  if (user->currVit >= user->vit) {
    StaticFunctionClass::promptMsg("您的体力已达到上限！", 2, "ok");
    return;
  }
  offeredPrice_ = StaticFunctionClass::getVitPrice(user->buyVitNum);
  const auto& system = GameConfig::getInstance().initSystemInfo;
  const int amount = system ? system->vitBuyAdd : 0;
  const std::string text = "<font color='#ffffff'>购买[" + std::to_string(amount) +
                           "点体力]需要花费</font><font color='#F371FF'>" + std::to_string(offeredPrice_) +
                           "</font><font color='#ffffff'>个元宝！</font>";
  // The price travels with the prompt: the bar may be gone by the time the player confirms.
  const int price = offeredPrice_;
  StaticFunctionClass::promptMsg(
      text, 2, "oknore", [price] { confirmPurchase(price); },
      nullptr, [] { GameSignals::popupViewSignal.dispatch(Payload::named(kRechargeView)); }, true);
}

void UserInfoView::confirmPurchase(int price) {
  // The record is read again, as the balance may have changed while the prompt was open. Exactly
  // the price is enough: 40 against 40 sends the purchase, 39 leads to the recharge prompt.
  auto user = player();
  if (!user) return;
  if (user->money1 < price) {
    StaticFunctionClass::promptMsg("元宝不足，是否再去购买点？", 2, "nore", nullptr, nullptr,
                                   [] { GameSignals::popupViewSignal.dispatch(Payload::named(kRechargeView)); });
    return;
  }
  VitProxy::getInstance().sendBuyVit();
}

void UserInfoView::delPanel() {
  if (disposed_) return;
  // Set before anything is taken down. The record's reBound stays installed and from here on stops
  // at the disposed_ check.
  disposed_ = true;
  conns_.clear();
  shown_.disconnect();
  removeChildren(0, -1, true);
  panel_.reset();
  avatar_.reset();
}

std::weak_ptr<UserInfoView> UserInfoView::weakSelf() {
  // shared_from_this needs a shared owner, which does not exist yet in the constructor; build runs
  // later, on the stage.
  return std::static_pointer_cast<UserInfoView>(shared_from_this());
}

void UserInfoView::onTapEnd(const engine::DisplayObjectPtr& area, std::function<void()> action) {
  if (!area) return;
  // The listener belongs to the area itself, so it holds a plain pointer; a shared one would make
  // the area keep itself alive.
  engine::DisplayObject* target = area.get();
  conns_.push_back(area->addEventListener(engine::Event::TOUCH, [target, action = std::move(action)](engine::Event& e) {
    const engine::Touch* touch = static_cast<engine::TouchEvent&>(e).getTouch(target, engine::TouchPhase::Ended);
    if (!touch) return;
    const engine::Point p = touch->getLocation(*target);
    // A finger dragged off the area before it lifts does not count as a tap.
    if (target->getBounds(target).contains(p.x, p.y)) action();
  }));
}

void UserInfoView::openRecharge() { GameSignals::popupViewSignal.dispatch(Payload::named(kRechargeView)); }

void UserInfoView::openWealth() {
  // Cleared, so the bottom bar's hall button leads back from the activity hall.
  BottomManager::getInstance().setBtnName("");
  GameSignals::scenesViewSignal.dispatch(Payload::named("scenes_activity_view").with("data", {{"name", 1006}}));
}

void UserInfoView::openVip() { GameSignals::popupViewSignal.dispatch(Payload::named("popup_vip_view")); }

}  // namespace dorvane
