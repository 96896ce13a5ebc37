/*
 * Shows one mail with its sender, title, time and text, and lets the player close or delete it.
 * Showing it hands the mail's id to the proxy. Both ways out meet in popOut, which shrinks the
 * panel, runs delPanel and then calls the opener's "close" function; a deletion calls changeFun
 * first. leaving_ covers the time of the shrinking and closed_ the time after it, so that neither
 * exit runs twice.
 */
#include "application/view/ui/components/email/LookMailPopuoView.h"

#include "application/GameConfig.h"
#include "application/model/EmailProxy.h"
#include "application/utils/StaticFunctionClass.h"
#include "application/utils/effect/MaxOrMin.h"
#include "application/view/BottomManager.h"
#include "engine/anim/TweenEngine.h"
#include "engine/display/Quad.h"
#include "engine/event/Event.h"

namespace dorvane {

LookMailPopuoView::LookMailPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host, const Payload& args)
    : FeatureSubView(name, std::move(host), args),
      mail_(args.shared<MailObject>("mail")),
      changeFun_(args.fn<void()>("changeFun")),
      delFun_(args.fn<void()>("close")) {
  setName("LookMailPopuoView");
  added_ = addEventListener(engine::Event::ADDED_TO_STAGE, [this](engine::Event& e) {
    // Events from children are left out, and a view already built or closed is not built again.
    if (e.target() != this || built_ || closed_) return;
    build();
  });
}

void LookMailPopuoView::build() {
  built_ = true;
  added_.disconnect();
  const GameConfig& c = GameConfig::getInstance();
  auto mask = engine::Quad::create(static_cast<float>(c.stageWidth), static_cast<float>(c.stageHeight), 0x000000);
  mask->setAlpha(0.2f);
  addChild(mask);
  panel_ = ui_.needPart<TPanel>("lookmail_panel");
  if (!panel_) return;
  addChild(panel_);
  const double scale = StaticFunctionClass::adaptive(*panel_, 2);
  // Centres the panel by its scaled size: a stage 1000 wide and a panel of 600 at scale 0.5 give
  // (1000 - 300) / 2 = 350.
  panel_->setX((static_cast<float>(c.stageWidth) - panel_->wwidth * static_cast<float>(scale)) / 2);
  panel_->setY((static_cast<float>(c.stageHeight) - panel_->hheight * static_cast<float>(scale)) / 2);
  closeBtn_ = ui_.need<TButton>(panel_, "close_btn");
  deleteBtn_ = ui_.need<TButton>(panel_, "delete_btn");
  nameTxt_ = ui_.need<TText>(panel_, "name_txt");
  titleTxt_ = ui_.need<TText>(panel_, "title_txt");
  timeTxt_ = ui_.need<TText>(panel_, "time_txt");
  msgTxt_ = ui_.need<TText>(panel_, "msg_txt");
  if (mail_) {
    if (nameTxt_) nameTxt_->setText(mail_->senderText());
    if (titleTxt_) titleTxt_->setText(mail_->subject);
    if (timeTxt_) timeTxt_->setText(mail_->timeText());
    if (msgTxt_) {
      msgTxt_->setWordWrap(true);
      msgTxt_->setText("    " + mail_->message);
    }
    // The id is added first, so that commitData runs with it already held by the proxy.
    EmailProxy::getInstance().addMailId(mail_->umailId);
    EmailProxy::getInstance().commitData();
  }
  // delPanel gives the touch back, so the view must end through it.
  BottomManager::getInstance().setTouchable(false);
  if (closeBtn_) conns_.push_back(closeBtn_->triggeredSignal.add([this] { closeMail(); }));
  if (deleteBtn_) conns_.push_back(deleteBtn_->triggeredSignal.add([this] { deleteMail(); }));
  MaxOrMin::startMax(panel_, nullptr, static_cast<float>(scale));
}

// Looks the text up by the control's name; an unknown name or a missing control gives an empty
// string.
std::string LookMailPopuoView::shownText(const std::string& control) const {
  for (const auto& t : {nameTxt_, titleTxt_, timeTxt_, msgTxt_})
    if (t && t->name() == control) return t->text();
  return "";
}

void LookMailPopuoView::deleteMail() {
  if (!mail_ || closed_ || leaving_) return;
  std::weak_ptr<LookMailPopuoView> weak = std::static_pointer_cast<LookMailPopuoView>(shared_from_this());
  // Shared by both kinds of deletion. The proxy may call it late, so it holds the view weakly; if
  // the popup is already shrinking by then, changeFun_ still runs and popOut does nothing.
  std::function<void()> done = [weak] {
    auto self = weak.lock();
    if (!self) return;
    if (self->changeFun_) self->changeFun_();
    self->popOut();
  };
  // A mail with smailId 1 is removed through deleteOnlyMail and finished at once; for others the
  // popup stays until the proxy calls completeFun.
  if (mail_->smailId == 1) {
    EmailProxy::getInstance().deleteOnlyMail(mail_->umailId);
    done();
    return;
  }
  EmailProxy::getInstance().sendDeleteMail(Payload().with("umailId", mail_->umailId).withAny("completeFun", done));
}

void LookMailPopuoView::closeMail() { popOut(); }

void LookMailPopuoView::popOut() {
  if (closed_ || leaving_) return;
  // Stops a second tap on close or delete while the panel shrinks.
  leaving_ = true;
  std::weak_ptr<LookMailPopuoView> weak = std::static_pointer_cast<LookMailPopuoView>(shared_from_this());
  auto finish = [weak] {
    auto self = weak.lock();
    if (!self) return;
    // The view is torn down before the opener is told, so the opener finds it already closed; the
    // copy keeps the function independent of the view's state.
    auto delFun = self->delFun_;
    self->delPanel();
    if (delFun) delFun();
  };
  if (panel_) MaxOrMin::startMin(panel_, finish);
  else finish();
}

void LookMailPopuoView::delPanel() {
  if (closed_) return;
  closed_ = true;
  conns_.clear();
  added_.disconnect();
  // Touch was taken in build, so a view that was never built leaves the bottom bar as it is.
  if (built_) BottomManager::getInstance().setTouchable(true);
  // A pop-in or pop-out still running must not outlive the panel it moves.
  if (panel_) engine::TweenEngine::getInstance().killTweensOf(panel_.get());
  removeChildren(0, -1, true);
  panel_.reset();
}

}  // namespace dorvane
